#pragma once
// Reading a content file as JSON; a missing or malformed file becomes a content issue
// naming the file (and the line, for syntax errors).

#include <filesystem>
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
};

}  // namespace zs
