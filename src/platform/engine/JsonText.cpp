/*
 * Turns JSON text into a document or a short error message. Parse calls the library only after the
 * depth scan returns 0, and catches the library's exceptions. Quote shortens the library's message
 * and the values that QuoteValue dumps.
 */
#include "platform/engine/JsonText.h"

#include <fmt/format.h>

namespace zs {

std::size_t JsonText::TooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character too, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Offset 0 is reported as 1, since 0 means shallow enough.
            if (++depth > limit) return i == 0 ? 1 : i;
        } else if (c == ']' || c == '}') {
            // Stray closers cannot push depth below zero and hide later nesting.
            if (depth > 0) --depth;
        }
    }
    return 0;
}

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string& error) {
    if (std::size_t at = TooDeepAt(text)) {
        error = fmt::format("nested deeper than {} levels (at character {})", kMaxDepth, at);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and numbers out of range alike (the library throws the latter as
        // out_of_range, not parse_error). Its message can quote a long token.
        error = Quote(std::string_view(e.what()), 2 * kQuoteChars);
        return std::nullopt;
    }
}

std::string JsonText::Quote(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // With limit 4 and a two-byte character at offsets 3 and 4, cut moves back to 3.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
    return fmt::format("{}... ({} characters)", text.substr(0, cut), text.size());
}

std::string JsonText::QuoteValue(const nlohmann::json& value, std::size_t limit) {
    // The replace handler keeps dump from throwing on invalid UTF-8.
    const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return Quote(std::string_view(text), limit);
}

}  // namespace zs
