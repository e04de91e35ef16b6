/*
 * Searches the scene tree depth first for the first node that carries a UIcontrol, then stores two
 * parallel lists in that component, rewards and objectives, both in the order of `levels`.
 */
#include "scenes/LevelScreenData.h"

namespace zs {
namespace {

SceneNode* FindScreens(const SceneNodes& nodes) {
    for (const auto& n : nodes) {
        if (n->FindComponent("UIcontrol")) return n.get();
        if (SceneNode* below = FindScreens(n->children)) return below;
    }
    return nullptr;
}

}  // namespace

void LevelScreenData::Fill(SceneDocument& doc, const std::vector<Level>& levels,
                           ContentErrors& errors) {
    SceneNode* screens = FindScreens(doc.roots);
    if (!screens) return;
    ComponentSpec* ui = screens->FindComponent("UIcontrol");
    nlohmann::json rewards = nlohmann::json::array(), objectives = nlohmann::json::array();
    for (const Level& l : levels) {
        rewards.push_back(l.reward);
        objectives.push_back(l.objective);
    }
    for (auto [field, list] :
         {std::pair{"LevelRewardvalues", &rewards}, {"str_Objectives", &objectives}}) {
        // A value given by the content is reported against the file that wrote it and then
        // replaced all the same, so both lists end up with exactly one entry per element of
        // `levels`.
        if (auto given = ui->fields.find(field); given != ui->fields.end())
            errors.Add(
                given->second.file, screens->Path(), std::string("UIcontrol.") + field,
                "comes from the level files (\"reward\", \"objective\"): do not give it here");
        ui->fields[field] = FieldValue{*list, doc.file};
    }
}

}  // namespace zs
