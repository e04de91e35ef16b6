/*
 * Reads the list of scenes and the shared tables and templates they use, then registers one
 * builder per scene with the engine. The constructor reads only the catalogue, materials, meshes,
 * sprites and templates; a scene's map and level files are read by Compose when that scene is
 * loaded. Compose reads the map first, because the levels are parsed against its places, then adds
 * the level nodes and the screen data. Faults are collected in ContentErrors rather than stopping
 * at the first, and those found by the constructor are repeated at each scene load.
 */
#include "scenes/ContentCatalog.h"

#include "platform/content/ContentDir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "scenes/JsonFile.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelNodes.h"
#include "scenes/LevelScreenData.h"
#include "scenes/MaterialFile.h"
#include "scenes/MeshFile.h"
#include "scenes/SceneFile.h"
#include "scenes/SceneLoader.h"
#include "scenes/SpriteFile.h"

namespace zs {
namespace {

constexpr const char* kCatalogFile = "scenes/catalog.json";

}  // namespace

ContentCatalog::ContentCatalog(std::filesystem::path contentRoot, ContentErrors& errors)
    : root_(std::move(contentRoot)),
      templates_(std::make_shared<TemplateLibrary>()),
      templateIssues_(std::make_shared<std::optional<std::vector<ContentIssue>>>()) {
    // The caller's list may already hold issues from elsewhere. Only those added by Read are kept:
    // with 3 before and 5 after, the last two are copied.
    const std::size_t before = errors.issues().size();
    Read(errors);
    ownIssues_.assign(errors.issues().begin() + static_cast<std::ptrdiff_t>(before), errors.issues().end());
}

void ContentCatalog::Read(ContentErrors& errors) {
    auto doc = JsonFile::Read(root_ / kCatalogFile, kCatalogFile, errors);
    if (!doc) return;
    if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
        errors.Add(kCatalogFile, "", "scenes", "missing required key (a list of scenes)");
        return;
    }
    std::string templateDir = "templates";
    if (doc->contains("templates")) {
        // A value of the wrong type is reported, and the default folder is still loaded.
        if ((*doc)["templates"].is_string()) templateDir = (*doc)["templates"].get<std::string>();
        else errors.Add(kCatalogFile, "", "templates", "expected a folder name");
    }
    // Materials, meshes and sprites first: templates and maps name them.
    auto table = [&](const char* key, int (*load)(const std::filesystem::path&, const std::string&, ContentErrors&)) {
        // These tables are optional: a missing key is no error, a value that is not a string is.
        if (!doc->contains(key)) return;
        if ((*doc)[key].is_string()) {
            const std::string file = (*doc)[key].get<std::string>();
            load(root_ / file, file, errors);
        } else {
            errors.Add(kCatalogFile, "", key, "expected a file name");
        }
    };
    table("materials", &MaterialFile::Load);
    table("meshes", &MeshFile::Load);
    table("sprites", &SpriteFile::Load);
    templates_->LoadFolder(root_ / templateDir, root_, errors);

    const auto& list = (*doc)["scenes"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& s = list[i];
        // Names the entry by position, such as scenes[2], until its own name is known. An entry
        // without a name is dropped; one with other faults is reported and kept, so that later
        // checks still see it.
        const std::string at = "scenes[" + std::to_string(i) + "]";
        Entry e;
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            errors.Add(kCatalogFile, at, "name", "missing required key");
            continue;
        }
        e.name = s["name"].get<std::string>();
        if (!s.contains("index") || !s["index"].is_number_integer() || s["index"].get<int>() < 0)
            errors.Add(kCatalogFile, e.name, "index", "expected a build index, 0 or more");
        else e.index = s["index"].get<int>();
        if (!s.contains("map") || !s["map"].is_string()) errors.Add(kCatalogFile, e.name, "map", "missing required key");
        else e.map = s["map"].get<std::string>();
        if (s.contains("levels")) {
            if (!s["levels"].is_array()) errors.Add(kCatalogFile, e.name, "levels", "expected a list of level numbers");
            else
                for (const auto& n : s["levels"]) {
                    if (n.is_number_integer() && n.get<int>() >= 1 && n.get<int>() <= LevelNodes::kLevelCount)
                        e.levels.push_back(n.get<int>());
                    else errors.Add(kCatalogFile, e.name, "levels", "expected level numbers 1..20, got " + n.dump());
                }
        }
        // Compares with the entries before this one, so each clashing pair is reported once, under
        // the later entry. Duplicates are still stored, and Find returns the first of them.
        for (const Entry& other : scenes_) {
            if (other.name == e.name) errors.Add(kCatalogFile, e.name, "name", "scene listed twice");
            for (int n : e.levels)
                if (std::find(other.levels.begin(), other.levels.end(), n) != other.levels.end())
                    errors.Add(kCatalogFile, e.name, "levels",
                               "level " + std::to_string(n) + " is also listed under '" + other.name + "'");
            // An entry whose index was refused keeps the default of Entry; a negative index is
            // never reported as a clash.
            if (other.index == e.index && e.index >= 0)
                errors.Add(kCatalogFile, e.name, "index", "build index also used by '" + other.name + "'");
        }
        scenes_.push_back(std::move(e));
    }
}

std::filesystem::path ContentCatalog::DefaultContentRoot() { return zs::ContentDir(); }

// The pointer leads into scenes_ and lasts no longer than this catalogue object.
const ContentCatalog::Entry* ContentCatalog::Find(std::string_view name) const {
    for (const Entry& e : scenes_)
        if (e.name == name) return &e;
    return nullptr;
}

std::string ContentCatalog::LevelFileName(int number) {
    char buf[32];
    // Pads to two digits: 7 gives levels/level_07.json. The buffer has room for any 32-bit number,
    // sign included.
    std::snprintf(buf, sizeof buf, "levels/level_%02d.json", number);
    return buf;
}

std::optional<LevelPlan> ContentCatalog::ReadLevel(const Entry& entry, const SceneDocument& map, int number,
                                                 ContentErrors& errors) const {
    const std::string file = LevelFileName(number);
    auto doc = JsonFile::Read(root_ / file, file, errors);
    if (!doc) return std::nullopt;
    // A level may name a template from the content folder or one registered with Templates.
    auto exists = [this](const std::string& t) { return templates_->Find(t) || Templates::Find(t); };
    auto level = LevelFile::Parse(*doc, file, map.places, exists, errors);
    if (!level) return std::nullopt;
    // A wrong number or map name is reported, but the plan is still returned with the values from
    // its file.
    if (level->number != number)
        errors.Add(file, "", "level", "the file holds level " + std::to_string(level->number) + ", not " +
                                          std::to_string(number));
    if (level->map != entry.name)
        errors.Add(file, "", "map", "level " + std::to_string(number) + " is listed for '" + entry.name +
                                        "' but names '" + level->map + "'");
    return level;
}

SceneDocument ContentCatalog::Compose(const Entry& entry, ContentErrors& errors) const {
    SceneDocument doc = SceneFile::Read(root_ / entry.map, entry.map, *templates_, errors);
    if (!doc.name.empty() && doc.name != entry.name)
        errors.Add(entry.map, "", "scene", "the file is for scene '" + doc.name + "', listed as '" + entry.name + "'");
    // A scene without levels gets neither level nodes nor screen data.
    if (entry.levels.empty()) return doc;
    std::vector<LevelPlan> levels;
    // A level that cannot be read is left out after its errors are added; the others still go in.
    for (int n : entry.levels)
        if (auto level = ReadLevel(entry, doc, n, errors)) levels.push_back(std::move(*level));
    LevelNodes::Add(doc, levels, errors);
    LevelScreenData::Fill(doc, ScreenData(levels), errors);
    return doc;
}

// Gives one record for each level of the game, level n at index n − 1, whichever map hosts it.
// Hosted levels use the plans already parsed; the rest take just two values from their files.
std::vector<LevelScreenData::Level> ContentCatalog::ScreenData(const std::vector<LevelPlan>& hosted) const {
    std::vector<LevelScreenData::Level> out(LevelNodes::kLevelCount);
    for (int n = 1; n <= LevelNodes::kLevelCount; ++n) {
        LevelScreenData::Level& l = out[n - 1];
        auto it = std::find_if(hosted.begin(), hosted.end(), [n](const LevelPlan& p) { return p.number == n; });
        if (it != hosted.end()) {
            l = {it->reward, it->objective};
            continue;
        }
        // Another map's level: that map's load checks the file, so its faults are not ours.
        ContentErrors theirs;
        // A hosted level that failed to parse also comes here, since it is not in the hosted list;
        // its faults were already reported by ReadLevel. Where the file or a value is missing or
        // of the wrong type, the defaults stay.
        auto doc = JsonFile::Read(root_ / LevelFileName(n), LevelFileName(n), theirs);
        if (!doc || !doc->is_object()) continue;
        if (auto r = doc->find("reward"); r != doc->end() && r->is_number_integer()) l.reward = r->get<int>();
        if (auto o = doc->find("objective"); o != doc->end() && o->is_string()) l.objective = o->get<std::string>();
    }
    return out;
}

void ContentCatalog::Register(Engine& engine) const {
    SceneLoader::RegisterTemplates(templates_);
    for (const Entry& e : scenes_) {
        // The builder holds its own copy of the catalogue and of the name, so it can run after
        // this object is gone. The copies share the templates and their cached issues through
        // shared pointers.
        engine.RegisterScene(e.name, e.index, [catalog = *this, name = e.name](Engine& eng) {
            ContentErrors errors;
            for (const ContentIssue& i : catalog.ownIssues_) errors.Add(i.file, i.entry, i.field, i.message);
            catalog.CheckTemplates(errors);
            // Find cannot return null here: the name was taken from an entry that the copy also
            // holds.
            SceneDocument doc = catalog.Compose(*catalog.Find(name), errors);
            SceneLoader::Build(eng, doc, errors);
        });
    }
}

}  // namespace zs

namespace zs {

void ContentCatalog::CheckTemplates(ContentErrors& errors) const {
    // An unset optional means not checked yet, an empty list means checked without issues. The
    // first scene load does the check; later loads of any scene, working on copies of the
    // catalogue, reuse the result through the shared pointer and only add the issues to their own
    // list.
    if (!templateIssues_->has_value()) {
        ContentErrors found;
        SceneLoader::CheckTemplates(*templates_, found);
        *templateIssues_ = found.issues();
    }
    for (const ContentIssue& i : **templateIssues_) errors.Add(i.file, i.entry, i.field, i.message);
}

}  // namespace zs
