#pragma once
// The value syntax of the remote configuration documents, used by the reader and by the
// app's own version string so that both compare alike.
//
//   integer  optional sign, decimal digits, white space around allowed: " -12 "
//   list     integers joined by "_": "3_7_12"; one integer is a one-entry list; an empty
//            entry ("3__7", "", "3_") is malformed
//   decimal  optional sign, digits, optionally "." and digits: "1", "1.25", " 2.0 "
// Anything else (hex, exponents, "inf", out of range) is malformed: the parse returns
// false and leaves the output as it was.

#include <cstdint>
#include <string_view>
#include <vector>

namespace zs {

bool ParseConfigInt(std::string_view text, std::int32_t& out);
bool ParseConfigIntList(std::string_view text, std::vector<std::int32_t>& out);
bool ParseConfigDecimal(std::string_view text, float& out);

}  // namespace zs
