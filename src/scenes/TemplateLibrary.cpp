/*
 * Fills a map from template name to JSON node and looks names up in it. LoadFolder passes each
 * document it can read to Add, which stores the node unexpanded together with the file it came
 * from. The first use of a name wins across all documents; a later one is reported and dropped, so
 * load order decides which is kept.
 */
#include "scenes/TemplateLibrary.h"

#include <algorithm>

#include "scenes/JsonFile.h"

namespace zs {

void TemplateLibrary::LoadFolder(const std::filesystem::path& dir, const std::filesystem::path& contentRoot,
                                 ContentErrors& errors) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // A folder that cannot be opened gives an end iterator: the loop above runs zero times and
    // only `ec` tells this from an empty folder.
    if (ec) {
        errors.Add(dir.string(), "", "", "cannot read the template folder: " + ec.message());
        return;
    }
    std::sort(files.begin(), files.end());  // the same order, so the same first error, everywhere
    for (const auto& f : files) {
        std::string shown = std::filesystem::relative(f, contentRoot, ec).generic_string();
        if (auto doc = JsonFile::Read(f, shown, errors)) Add(*doc, shown, errors);
    }
}

void TemplateLibrary::Add(const nlohmann::json& document, const std::string& file, ContentErrors& errors) {
    if (!document.is_object() || !document.contains("templates") || !document["templates"].is_object()) {
        errors.Add(file, "", "templates", "missing required key (an object of named templates)");
        return;
    }
    for (const auto& [name, node] : document["templates"].items()) {
        if (auto it = entries_.find(name); it != entries_.end()) {
            errors.Add(file, name, "", "template name already used in " + it->second.file);
            continue;
        }
        entries_.emplace(name, Entry{node, file});
    }
}

// The pointer stays valid while more templates are added, since a std::map does not move its
// entries.
const TemplateLibrary::Entry* TemplateLibrary::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : entries_) out.push_back(name);
    return out;
}

}  // namespace zs
