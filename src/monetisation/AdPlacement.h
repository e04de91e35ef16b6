#pragma once
// The advert placement vocabulary every screen speaks to the ad manager.

#include <functional>

enum class PageType {
    Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LCPage = 4, LFPage = 5, Pause = 6,
    Settings = 7, Store = 8, Loading = 9
};

enum class Actiontype {
    Launch_Ad = 0, Menu_Play = 1, LvlSelection_Play = 2, Upgrade_Play = 3, Lvl_Win = 4,
    Lvl_Fail = 5, Pause_Home = 6, Pause_Click = 7, LC_Next = 8
};

/// Called once after a rewarded video: true when it was watched to its reward.
using RewardVideoCallback = std::function<void(bool rewarded)>;

/// The publishers whose storage holds the promotion documents.
enum class e_publisher { Orchardine = 0, Pellucor = 1, Marrowind = 2, Vestibar = 3 };

/// The game's category: it names the promotion document ("PromotionXmls/Action.xml").
enum class GameCategory { Driving = 0, Simulation = 1, Action = 2, Racing = 3, Casual = 4, Tapping = 5, Match3 = 6, Other = 7 };
