/*
 * Turns the text of a configuration value into an integer, a list of integers or a decimal. Each
 * number is trimmed, has its sign split off and is then checked character by character. The list
 * parser hands every entry to the integer parser, so both follow the same rules. An output is
 * written only after the whole text has passed.
 */
#include "monetisation/ConfigValue.h"

#include <charconv>

namespace zs {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes no '+': strip it, keep '-'.
std::string_view SignedDigits(std::string_view s, bool& negative) {
    negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    return s;
}

}  // namespace

bool ParseConfigInt(std::string_view text, std::int32_t& out) {
    bool negative = false;
    std::string_view digits = SignedDigits(Trim(text), negative);
    if (digits.empty()) return false;
    for (char c : digits)
        if (!IsDigit(c)) return false;
    std::int64_t magnitude = 0;
    for (char c : digits) {
        magnitude = magnitude * 10 + (c - '0');
        // The limit is one past INT32_MAX so that -2147483648 gets through; a positive 2147483648
        // also passes here and is refused by the range check below. Stopping at once keeps a long
        // run of digits from overflowing the 64-bit magnitude.
        if (magnitude > std::int64_t{INT32_MAX} + 1) return false;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX || value < INT32_MIN) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

bool ParseConfigIntList(std::string_view text, std::vector<std::int32_t>& out) {
    std::vector<std::int32_t> values;
    for (;;) {
        const std::size_t cut = text.find('_');
        std::int32_t v = 0;
        // Without a further "_" cut is npos and substr takes the whole rest. After "3_" the rest
        // is empty, which ParseConfigInt refuses.
        if (!ParseConfigInt(text.substr(0, cut), v)) return false;
        values.push_back(v);
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }
    out = std::move(values);
    return true;
}

bool ParseConfigDecimal(std::string_view text, float& out) {
    bool negative = false;
    std::string_view body = SignedDigits(Trim(text), negative);
    std::size_t i = 0;
    while (i < body.size() && IsDigit(body[i])) ++i;
    if (i == 0) return false;
    if (i < body.size()) {
        if (body[i] != '.') return false;
        std::size_t j = i + 1;
        while (j < body.size() && IsDigit(body[j])) ++j;
        // Refuses a point with no digit after it ("1.") and anything behind the fraction ("1.2x").
        if (j == i + 1 || j != body.size()) return false;
    }
    float value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value,
                                           std::chars_format::fixed);
    if (ec != std::errc() || end != body.data() + body.size()) return false;
    out = negative ? -value : value;
    return true;
}

}  // namespace zs
