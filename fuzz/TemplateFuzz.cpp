// A template document ({"templates": {...}}) read as a file of the template folder is: it
// stands in for the shipped files whose templates it names, beside the other shipped
// files, and each of its templates is expanded into a scene and checked as a load would
// check it, then all of them together. Faults must be content errors, never a crash.

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/FuzzKit.h"
#include "scenes/ContentCatalog.h"
#include "scenes/JsonFile.h"
#include "scenes/SceneFile.h"
#include "scenes/SceneLoader.h"
#include "scenes/SceneValidator.h"
#include "scenes/TemplateLibrary.h"

namespace {

// The shipped template files as read.
const std::vector<std::pair<std::string, nlohmann::json>>& ShippedFiles() {
    static const auto files = [] {
        std::vector<std::pair<std::string, nlohmann::json>> out;
        const auto dir = zs::fuzz::ShippedContent().contentRoot() / "templates";
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            zs::ContentErrors errors;
            const std::string shown = "templates/" + e.path().filename().string();
            if (auto doc = zs::JsonFile::Read(e.path(), shown, errors)) out.emplace_back(shown, std::move(*doc));
        }
        return out;
    }();
    return files;
}

bool NamesAny(const nlohmann::json& doc, const nlohmann::json& input) {
    const auto& t = input["templates"];
    for (const auto& [name, _] : doc["templates"].items())
        if (t.contains(name)) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zs;
    fuzz::ShippedContent();  // materials and sprites are registered
    ContentErrors errors;
    const std::string file = "templates/fuzz.json";
    auto doc = JsonFile::Parse(fuzz::Text(data, size), file, errors);
    if (!doc) return 0;
    TemplateLibrary library;
    library.Add(*doc, file, errors);
    if (!errors.empty()) {
        fuzz::Say(errors);
        return 0;
    }
    std::vector<std::string> names = library.Names();
    for (const auto& [shown, shipped] : ShippedFiles())
        if (!NamesAny(shipped, *doc)) library.Add(shipped, shown, errors);
    for (const std::string& name : names) {
        nlohmann::json scene = {{"scene", "Fuzz"}, {"objects", {{{"template", name}}}}};
        ContentErrors sceneErrors;
        SceneDocument expanded = SceneFile::Parse(scene, "scenes/fuzz.json", library, sceneErrors);
        SceneValidator::Check(expanded.roots, sceneErrors);
        fuzz::Say(name + ": " + std::to_string(sceneErrors.issues().size()) + " error(s)");
    }
    // Every template at once, as a scene load checks them (index fields across templates).
    ContentErrors all;
    SceneLoader::CheckTemplates(library, all);
    fuzz::Say("all templates: " + std::to_string(all.issues().size()) + " error(s)");
    fuzz::Say(errors);
    fuzz::DrainLog();
    return 0;
}
