/*
 * Turns level plans into scene nodes: a "Levels" root with one node per level, holding its start,
 * waves, spawns and areas. Nodes refer to each other by path: AddLevel collects the paths of the
 * nodes it makes as refs of the LevelInfo, and Add lists levels and starts for the GameManager.
 * Add writes its paths out by hand, so they must change together with the node names.
 */
#include "scenes/LevelNodes.h"

#include <cstdio>
#include <functional>

namespace zs {
namespace {

using nlohmann::json;

FieldValue Value(json v, const std::string& file) { return FieldValue{std::move(v), file}; }

// Searches depth first, a node before its children, and returns the first match. Inactive nodes
// count too.
SceneNode* FindWithComponent(const SceneNodes& nodes, const char* type) {
    for (const auto& n : nodes) {
        if (n->FindComponent(type)) return n.get();
        if (SceneNode* below = FindWithComponent(n->children, type)) return below;
    }
    return nullptr;
}

void AddLevel(SceneNode& levels, const LevelPlan& recipe) {
    SceneNode& level = levels.AddChild(LevelNodes::LevelName(recipe.number));
    level.file = recipe.file;
    level.active = false;
    level.given |= SceneNode::kActive;
    const std::string base = level.Path();

    // Filled in along the way and attached at the very end, once the wave and area paths are
    // known.
    ComponentSpec info{"LevelInfo", recipe.file, {}, {}};
    info.fields["m_LevelType"] = Value(static_cast<int>(recipe.type), recipe.file);
    info.fields["_fLvlTime"] = Value(recipe.time, recipe.file);
    info.fields["_iTargetCount"] = Value(recipe.target, recipe.file);

    SceneNode& start = level.AddChild("Start");
    start.position = recipe.start;
    start.rotation = Vec3{0, recipe.startYaw, 0};

    json waves = json::array();
    for (std::size_t w = 0; w < recipe.waves.size(); ++w) {
        // Node names count from 1, while the level file's messages count from 0: waves[0] becomes
        // Wave_1.
        SceneNode& wave = level.AddChild("Wave_" + std::to_string(w + 1));
        wave.active = false;
        SceneNode& spawns = wave.AddChild("Spawns");
        // The ref leads to the Spawns child, not to the wave node above it.
        waves.push_back(spawns.Path());
        for (std::size_t s = 0; s < recipe.waves[w].spawns.size(); ++s) {
            const LevelPlan::Spawn& z = recipe.waves[w].spawns[s];
            SceneNode& point = spawns.AddChild("Spawn_" + std::to_string(s + 1));
            point.position = z.position;
            ComponentSpec cz{"CreateZombie", recipe.file, {}, {}};
            cz.fields["_gZombietoCreate"] = Value(z.zombie, recipe.file);
            cz.fields["_fDelaytoCreate"] = Value(z.delay, recipe.file);
            cz.fields["Is_SplZmb"] = Value(z.special, recipe.file);
            point.components.push_back(std::move(cz));
        }
    }
    json areas = json::array();
    if (!recipe.areas.empty()) {
        SceneNode& root = level.AddChild("Areas");
        for (std::size_t a = 0; a < recipe.areas.size(); ++a) {
            SceneNode& area = root.AddChild("Area_" + std::to_string(a + 1));
            area.position = recipe.areas[a].center;
            area.layer = LevelNodes::kIgnoredByRays;
            ComponentSpec box{"BoxCollider", recipe.file, {}, {}};
            box.fields["size"] = Value(json::array({recipe.areas[a].size.x, recipe.areas[a].size.y, recipe.areas[a].size.z}),
                                       recipe.file);
            box.fields["isTrigger"] = Value(true, recipe.file);
            area.components.push_back(std::move(box));
            areas.push_back(area.Path());
        }
    }
    // A level without waves or areas gets no such ref at all, rather than an empty list.
    if (!waves.empty()) info.refs["m_Waves"] = RefSpec{waves, nullptr, recipe.file};
    if (!areas.empty()) info.refs["_gInsPos"] = RefSpec{areas, nullptr, recipe.file};
    level.components.push_back(std::move(info));
}

}  // namespace

std::string LevelNodes::LevelName(int number) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Level_%02d", number);
    return buf;
}

void LevelNodes::Add(SceneDocument& doc, const std::vector<LevelPlan>& levels, ContentErrors& errors) {
    SceneNode* manager = FindWithComponent(doc.roots, "GameManager");
    if (!manager) {
        errors.Add(doc.file, "", "GameManager", "a map with levels needs an object with a GameManager");
        return;
    }
    auto root = std::make_unique<SceneNode>();
    root->name = "Levels";
    root->file = doc.file;
    root->given = SceneNode::kName;
    SceneNode& levelsNode = *root;
    // The roots are held by unique_ptr, so growing the list moves no node, and both `manager` and
    // `levelsNode` stay valid.
    doc.roots.push_back(std::move(root));

    // Parentheses matter: they make an array of kLevelCount nulls, where braces would make a list
    // of two values. Level n sits at n - 1, so level 7 puts "Levels/Level_07" at index 6, and
    // levels this map lacks stay null to keep the positions.
    json list(kLevelCount, nullptr), starts(kLevelCount, nullptr);
    for (const LevelPlan& recipe : levels) {
        if (recipe.number < 1 || recipe.number > kLevelCount) continue;  // the level file reported it
        // The first plan with a number wins; a second is reported and adds no nodes.
        if (!list[recipe.number - 1].is_null()) {
            errors.Add(recipe.file, LevelName(recipe.number), "level", "level " + std::to_string(recipe.number) +
                                                                  " is given twice in this map");
            continue;
        }
        AddLevel(levelsNode, recipe);
        list[recipe.number - 1] = "Levels/" + LevelName(recipe.number);
        starts[recipe.number - 1] = "Levels/" + LevelName(recipe.number) + "/Start";
    }
    // Cannot be null, since the manager was found by this very component.
    ComponentSpec* gm = manager->FindComponent("GameManager");
    gm->refs["mlist_Levels"] = RefSpec{list, nullptr, doc.file};
    gm->refs["mlist_LevelPos"] = RefSpec{starts, nullptr, doc.file};
}

}  // namespace zs
