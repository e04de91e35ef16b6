#include "scenes/LevelNodes.h"

#include <cstdio>
#include <functional>

namespace zs {
namespace {

using nlohmann::json;

FieldValue Value(json v, const std::string& file) { return FieldValue{std::move(v), file}; }

SceneNode* FindWithComponent(const SceneNodes& nodes, const char* type) {
    for (const auto& n : nodes) {
        if (n->FindComponent(type)) return n.get();
        if (SceneNode* below = FindWithComponent(n->children, type)) return below;
    }
    return nullptr;
}

void AddLevel(SceneNode& levels, const LevelSpec& spec) {
    SceneNode& level = levels.AddChild(LevelNodes::LevelName(spec.number));
    level.file = spec.file;
    level.active = false;
    level.given |= SceneNode::kActive;
    const std::string base = level.Path();

    ComponentSpec info{"LevelInfo", spec.file, {}, {}};
    info.fields["m_LevelType"] = Value(static_cast<int>(spec.type), spec.file);
    info.fields["_fLvlTime"] = Value(spec.time, spec.file);
    info.fields["_iTargetCount"] = Value(spec.target, spec.file);

    SceneNode& start = level.AddChild("Start");
    start.position = spec.start;
    start.rotation = Vec3{0, spec.startYaw, 0};

    json waves = json::array();
    for (std::size_t w = 0; w < spec.waves.size(); ++w) {
        SceneNode& wave = level.AddChild("Wave_" + std::to_string(w + 1));
        wave.active = false;
        SceneNode& spawns = wave.AddChild("Spawns");
        waves.push_back(spawns.Path());
        for (std::size_t s = 0; s < spec.waves[w].spawns.size(); ++s) {
            const LevelSpec::Spawn& z = spec.waves[w].spawns[s];
            SceneNode& point = spawns.AddChild("Spawn_" + std::to_string(s + 1));
            point.position = z.position;
            ComponentSpec cz{"CreateZombie", spec.file, {}, {}};
            cz.fields["_gZombietoCreate"] = Value(z.zombie, spec.file);
            cz.fields["_fDelaytoCreate"] = Value(z.delay, spec.file);
            cz.fields["Is_SplZmb"] = Value(z.special, spec.file);
            point.components.push_back(std::move(cz));
        }
    }
    json areas = json::array();
    if (!spec.areas.empty()) {
        SceneNode& root = level.AddChild("Areas");
        for (std::size_t a = 0; a < spec.areas.size(); ++a) {
            SceneNode& area = root.AddChild("Area_" + std::to_string(a + 1));
            area.position = spec.areas[a].center;
            area.layer = LevelNodes::kIgnoredByRays;
            ComponentSpec box{"BoxCollider", spec.file, {}, {}};
            box.fields["size"] = Value(json::array({spec.areas[a].size.x, spec.areas[a].size.y, spec.areas[a].size.z}),
                                       spec.file);
            box.fields["isTrigger"] = Value(true, spec.file);
            area.components.push_back(std::move(box));
            areas.push_back(area.Path());
        }
    }
    if (!waves.empty()) info.refs["m_Waves"] = RefSpec{waves, nullptr, spec.file};
    if (!areas.empty()) info.refs["_gInsPos"] = RefSpec{areas, nullptr, spec.file};
    level.components.push_back(std::move(info));
}

}  // namespace

std::string LevelNodes::LevelName(int number) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Level_%02d", number);
    return buf;
}

void LevelNodes::Add(SceneDocument& doc, const std::vector<LevelSpec>& levels, ContentErrors& errors) {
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
    doc.roots.push_back(std::move(root));

    json list(kLevelCount, nullptr), starts(kLevelCount, nullptr);
    for (const LevelSpec& spec : levels) {
        if (spec.number < 1 || spec.number > kLevelCount) continue;  // the level file reported it
        if (!list[spec.number - 1].is_null()) {
            errors.Add(spec.file, LevelName(spec.number), "level", "level " + std::to_string(spec.number) +
                                                                  " is given twice in this map");
            continue;
        }
        AddLevel(levelsNode, spec);
        list[spec.number - 1] = "Levels/" + LevelName(spec.number);
        starts[spec.number - 1] = "Levels/" + LevelName(spec.number) + "/Start";
    }
    ComponentSpec* gm = manager->FindComponent("GameManager");
    gm->refs["mlist_Levels"] = RefSpec{list, nullptr, doc.file};
    gm->refs["mlist_LevelPos"] = RefSpec{starts, nullptr, doc.file};
}

}  // namespace zs
