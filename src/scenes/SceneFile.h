#pragma once
// A scene file: {"scene": name, "places": {...}, "objects": [nodes]}.

#include <filesystem>
#include <string>

#include "scenes/ContentErrors.h"
#include "scenes/SceneDocument.h"
#include "scenes/TemplateLibrary.h"

namespace zs {

class SceneFile {
public:
    /// Reads and expands the file; faults go to `errors` (the document is then partial).
    static SceneDocument Read(const std::filesystem::path& path, const std::string& shown,
                              const TemplateLibrary& templates, ContentErrors& errors);
    static SceneDocument Parse(const nlohmann::json& doc, const std::string& shown,
                               const TemplateLibrary& templates, ContentErrors& errors);
};

}  // namespace zs
