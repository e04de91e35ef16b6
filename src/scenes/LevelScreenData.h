#pragma once
// The in-game screens read each level's base reward and objective text by level number
// (UIcontrol's LevelRewardvalues and str_Objectives). The level files are their one
// source: a map whose screens have a UIcontrol gets both lists, one entry per level 1..20,
// from "reward" and "objective" of every level file.

#include <string>
#include <vector>

#include "scenes/ContentErrors.h"
#include "scenes/SceneDocument.h"

namespace zs {

class LevelScreenData {
public:
    struct Level {
        int reward = 0;
        std::string objective;
    };

    /// `levels[n - 1]` describes level n. Nothing happens when the map has no UIcontrol.
    static void Fill(SceneDocument& doc, const std::vector<Level>& levels, ContentErrors& errors);
};

}  // namespace zs
