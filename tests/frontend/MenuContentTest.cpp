// The shipped shop tables: one entry per item in every per-item array, CamPos one more,
// and prices a player clearing levels can reach.

#include "MenuTestKit.h"

#include <algorithm>
#include <fstream>

#include "platform/content/ContentDir.h"

namespace menu_test {
namespace {

class MenuContent : public MenuFixture {};

TEST_F(MenuContent, EveryPerItemArrayHasOneEntryPerItemAndCamPosOneMore) {
    Open();
    UpgradeManager& s = Shop();
    EXPECT_EQ(s.GunCount(), StaticVariables::kGunCount);
    EXPECT_EQ(s.CharCount(), StaticVariables::kCharCount);
    const std::size_t guns = s.mg_Guns.size(), chars = s.mg_Characters.size();
    for (auto [name, size] : {std::pair{"ms_GunNames", s.ms_GunNames.size()}, {"mi_GunCost", s.mi_GunCost.size()},
                              {"WatchVideoCount_Gun", s.WatchVideoCount_Gun.size()},
                              {"AccuracyValues", s.AccuracyValues.size()}, {"DamageValues", s.DamageValues.size()},
                              {"ReloadSpeedValue", s.ReloadSpeedValue.size()}})
        EXPECT_EQ(size, guns) << name;
    for (auto [name, size] : {std::pair{"ms_CharacterNames", s.ms_CharacterNames.size()},
                              {"mi_CharacterCost", s.mi_CharacterCost.size()},
                              {"WatchVideoCount_Char", s.WatchVideoCount_Char.size()}})
        EXPECT_EQ(size, chars) << name;
    EXPECT_EQ(s.CamPos.size(), guns + 1);
    for (auto& r : s.CamPos) EXPECT_TRUE(r);
    for (auto& r : s.mg_Guns) EXPECT_TRUE(r && r->transform().childCount() > 0);
    for (auto& r : s.mg_Characters) EXPECT_TRUE(r && r->transform().childCount() > 0);
    for (std::size_t i = 0; i < guns; ++i) {
        SCOPED_TRACE(s.ms_GunNames[i]);
        EXPECT_FALSE(s.ms_GunNames[i].empty());
        for (int v : {s.AccuracyValues[i], s.DamageValues[i], s.ReloadSpeedValue[i]}) EXPECT_TRUE(v >= 1 && v <= 100);
        // Sold for coins or for videos, never for both or for nothing (but the first, owned).
        if (i > 0) EXPECT_NE(s.mi_GunCost[i] > 0, s.WatchVideoCount_Gun[i] > 0);
    }
    EXPECT_EQ(s.mi_GunCost[0] + s.WatchVideoCount_Gun[0], 0);
    EXPECT_EQ(s.mi_CharacterCost[0] + s.WatchVideoCount_Char[0], 0);
}

TEST_F(MenuContent, ClearingLevelsPaysForTheCoinItems) {
    Open();
    // What first clears pay before kills: the level's base reward, levels 1 to 19 (the
    // last level unlocks nothing, so it pays nothing).
    std::vector<int> paid;
    int total = 0;
    for (int n = 1; n < StaticVariables::_iTotalLevels; ++n) {
        char file[64];
        std::snprintf(file, sizeof file, "levels/level_%02d.json", n);
        std::ifstream in(zs::ContentPath(file));
        total += nlohmann::json::parse(in).value("reward", 0);
        paid.push_back(total);
    }
    auto coinPrices = [](const std::vector<int>& cost) {
        std::vector<int> out;
        for (int c : cost)
            if (c > 0) out.push_back(c);
        return out;
    };
    for (const auto& prices : {coinPrices(Shop().mi_GunCost), coinPrices(Shop().mi_CharacterCost)}) {
        ASSERT_FALSE(prices.empty());
        EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end())) << "prices rise with the item";
        EXPECT_LE(prices.front(), paid[1]) << "the first coin item is in reach after two levels";
        EXPECT_LE(prices.back(), total) << "the dearest is in reach of a player who clears every level";
    }
}

}  // namespace
}  // namespace menu_test
