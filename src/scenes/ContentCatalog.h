#pragma once
// The scenes made from content (content/scenes/catalog.json): name, build index,
// map file and the levels the map hosts. Registers each with the engine; a load reads the
// map and level files afresh, checks everything, then builds.
//
//   {"templates": "templates", "materials": "materials.json", "sprites": "ui/sprites.json",
//    "scenes": [{"name": "F_PoliceOfc", "index": 2, "map": "maps/police_office.json",
//                "levels": [1, 4, 7]}]}

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scenes/ContentErrors.h"
#include "scenes/LevelPlan.h"
#include "scenes/LevelScreenData.h"
#include "scenes/SceneDocument.h"
#include "scenes/TemplateLibrary.h"

namespace zs {

class Engine;

class ContentCatalog {
public:
    struct Entry {
        std::string name;
        int index = -1;
        std::string map;          // relative to the content folder
        std::vector<int> levels;  // read from levels/level_NN.json
    };

    /// Reads the catalog and the template folder; faults go to `errors`.
    ContentCatalog(std::filesystem::path contentRoot, ContentErrors& errors);

    /// The content folder: $ZS_CONTENT_DIR, else the nearest "content" folder with a catalog
    /// up from the working directory or the program.
    static std::filesystem::path DefaultContentRoot();

    const std::vector<Entry>& scenes() const { return scenes_; }
    const Entry* Find(std::string_view name) const;
    const TemplateLibrary& templates() const { return *templates_; }
    const std::filesystem::path& contentRoot() const { return root_; }

    /// Registers the scenes with `engine` and the templates with the engine's Templates.
    /// Each scene's load fails on the catalog's own faults and on any template's.
    void Register(Engine& engine) const;
    /// Every template expanded and checked (SceneLoader::CheckTemplates), once per catalog;
    /// the faults are added to `errors` at every call. The templates must be registered.
    void CheckTemplates(ContentErrors& errors) const;
    /// The map and its levels as one document, not yet checked against component types.
    SceneDocument Compose(const Entry& entry, ContentErrors& errors) const;
    /// Reads one level of `entry`'s map.
    std::optional<LevelPlan> ReadLevel(const Entry& entry, const SceneDocument& map, int number,
                                       ContentErrors& errors) const;
    static std::string LevelFileName(int number);  // "levels/level_07.json"

private:
    void Read(ContentErrors& errors);
    /// Reward and objective of every level, for the screens: `hosted` as read, the others
    /// from their files.
    std::vector<LevelScreenData::Level> ScreenData(const std::vector<LevelPlan>& hosted) const;

    std::filesystem::path root_;
    std::vector<Entry> scenes_;
    std::shared_ptr<TemplateLibrary> templates_;
    std::vector<ContentIssue> ownIssues_;  // what reading the catalog and the templates found
    /// CheckTemplates' verdict, shared by the copies the scene loads hold.
    std::shared_ptr<std::optional<std::vector<ContentIssue>>> templateIssues_;
};

}  // namespace zs
