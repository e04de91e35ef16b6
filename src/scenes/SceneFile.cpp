/*
 * Turns scene JSON into a SceneDocument, collecting faults in `errors` as it goes. Read loads the
 * file and hands it to Parse, which checks the top-level keys itself and leaves the object list to
 * NodeParser. Both return a document even on failure, so a caller has to look at `errors` to know
 * whether it is complete.
 */
#include "scenes/SceneFile.h"

#include "scenes/JsonFile.h"
#include "scenes/NodeParser.h"

namespace zs {

SceneDocument SceneFile::Read(const std::filesystem::path& path, const std::string& shown,
                              const TemplateLibrary& templates, ContentErrors& errors) {
    auto doc = JsonFile::Read(path, shown, errors);
    if (!doc) {
        SceneDocument empty;
        empty.file = shown;
        return empty;
    }
    return Parse(*doc, shown, templates, errors);
}

SceneDocument SceneFile::Parse(const nlohmann::json& doc, const std::string& shown,
                               const TemplateLibrary& templates, ContentErrors& errors) {
    SceneDocument out;
    out.file = shown;
    if (!doc.is_object()) {
        errors.Add(shown, "", "", "expected an object with \"objects\"");
        return out;
    }
    // An unknown key is reported but does not stop the parse; "comment" is accepted and ignored.
    for (const auto& [key, _] : doc.items())
        if (key != "scene" && key != "places" && key != "objects" && key != "comment")
            errors.Add(shown, "", key, "unknown key");
    if (doc.contains("scene")) {
        if (doc["scene"].is_string()) out.name = doc["scene"].get<std::string>();
        else errors.Add(shown, "", "scene", "expected the scene's name");
    }
    if (doc.contains("places")) {
        if (doc["places"].is_object()) out.places = doc["places"];
        else errors.Add(shown, "", "places", "expected an object");
    }
    // The early return still carries any name and places read above.
    if (!doc.contains("objects")) {
        errors.Add(shown, "", "objects", "missing required key");
        return out;
    }
    NodeParser(templates, errors).ParseList(doc["objects"], shown, "objects", nullptr, out.roots);
    return out;
}

}  // namespace zs
