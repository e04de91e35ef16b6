#pragma once
// Reading JSON text from outside (driver lines, recordings, content files) and quoting it
// in messages. Parse refuses, with a message, what the JSON library would otherwise turn
// into an abort or a stack overflow: a number beyond the double range, and nesting deeper
// than kMaxDepth (checked by a flat scan before any recursive walk).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zs {

class JsonText {
public:
    static constexpr int kMaxDepth = 256;
    /// Messages quote at most this many characters of the text or value they are about.
    static constexpr std::size_t kQuoteChars = 200;

    /// The document, or nullopt with `error` saying what is wrong (and where, for syntax).
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);
    /// 0 when `text` nests at most `limit` arrays and objects, else the offset where it
    /// goes deeper. Strings are skipped; the text need not be valid JSON.
    static std::size_t TooDeepAt(std::string_view text, int limit = kMaxDepth);
    /// At most `limit` characters of `text`; a cut one ends in "... (N characters)".
    static std::string Quote(std::string_view text, std::size_t limit = kQuoteChars);
    /// A value's JSON text, quoted so.
    static std::string QuoteValue(const nlohmann::json& value, std::size_t limit = kQuoteChars);
};

}  // namespace zs
