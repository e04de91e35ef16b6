#pragma once
// Templates written as content: named object trees in the scene file format, read from
// every file of a folder ({"templates": {"Desk": {...}, ...}}). A scene node names one with
// {"template": "Desk"}; the loader also registers each with the engine's Templates so game
// code can clone it by name.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/ContentErrors.h"

namespace zs {

class TemplateLibrary {
public:
    struct Entry {
        nlohmann::json node;
        std::string file;
    };

    /// Reads every *.json of `dir` (file names shown relative to `contentRoot`).
    void LoadFolder(const std::filesystem::path& dir, const std::filesystem::path& contentRoot,
                    ContentErrors& errors);
    /// Adds the templates of one document; `file` is its name in messages.
    void Add(const nlohmann::json& document, const std::string& file, ContentErrors& errors);

    const Entry* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace zs
