#pragma once
// Reading a content file as JSON; a missing or malformed file becomes a content issue
// naming the file (and the line, for syntax errors).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/ContentErrors.h"

namespace zs {

class JsonFile {
public:
    /// `shown` is the name used in messages (the path relative to the content folder).
    static std::optional<nlohmann::json> Read(const std::filesystem::path& path,
                                              const std::string& shown, ContentErrors& errors);
    /// The same for text already read.
    static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& shown,
                                               ContentErrors& errors);
    /// A table file {key: {name: {...}}}: calls `each` for every entry that is an object;
    /// the other faults go to `errors`. Returns how many calls returned true.
    static int ReadTable(const std::filesystem::path& path, const std::string& shown, const char* key,
                         ContentErrors& errors,
                         const std::function<bool(const std::string& name, const nlohmann::json& entry)>& each);
};

}  // namespace zs
