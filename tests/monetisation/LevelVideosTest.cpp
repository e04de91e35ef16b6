// The level screens' rewarded videos with the whole framework: the app starts in the
// loading scene, the launch action asks for the first video, the player goes into a
// shipped level scene (the framework comes along), and the revive, double-reward and
// skip buttons get their videos and their rewards once.
#include <gtest/gtest.h>

#include "gameplay/GameManager.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/UIcontrol.h"
#include "monetisation/AdsKit.h"
#include "state/StaticVariables.h"

namespace zs {
namespace {

using adskit::AdsKit;

struct LevelKit : AdsKit {
    LevelKit() {
        Seconds(7);  // menu at 3 s, launch action at 6 s: the first video is loaded
        EXPECT_EQ(Count("Admob_RWD_Loaded"), 1);
        StaticVariables::_iSelectedLevel = 1;
        EXPECT_TRUE(app->engine().LoadScene(StaticVariables::SceneOfLevel(1)));
        Frames(3);
        EXPECT_NE(AdManager::instance.get(), nullptr) << "the framework survives the level's load";
    }
    UIcontrol& ui() { return *UIcontrol::Obj.get(); }
};

TEST(LevelVideos, TheReviveVideoBringsTheDeadPlayerBackWithHalfHealthOnce) {
    LevelKit kit;
    ASSERT_NE(UIcontrol::Obj.get(), nullptr);
    ASSERT_NE(Playercontrol::Obj.get(), nullptr);
    GameManager::_instance->m_GameState = GameManager::e_GameState::GamePlay;
    Playercontrol::Obj->Health = 0;
    Playercontrol::Obj->Isdead = true;
    kit.net->settings().videoSeconds = 8;  // longer than the offer's 5 s
    kit.ui().ShowResuemPage();
    kit.ui().Watchvideobuttonclicked();
    EXPECT_EQ(kit.Count("Admob_RWD_Show"), 1);
    kit.Seconds(6.5);  // the offer's 5 s stand still under the video
    EXPECT_EQ(GameManager::_instance->m_GameState, GameManager::e_GameState::Revive);
    kit.Seconds(2.5);
    EXPECT_FALSE(kit.ui().Levelcompleteset->activeSelf()) << "the level was never failed";
    EXPECT_EQ(GameManager::_instance->m_GameState, GameManager::e_GameState::GamePlay);
    EXPECT_EQ(Playercontrol::Obj->Health, 50);
    EXPECT_EQ(kit.Count("RewardVideo_Lvl_1_WatchtoContinue_Finish"), 1);
    EXPECT_EQ(kit.Count("Admob_RWD_Request"), 2) << "the next video is on its way";
}

TEST(LevelVideos, DoubleRewardPaysTheLevelRewardOnceAndSkipUnlocksTheNextLevel) {
    LevelKit kit;
    const int coins = StaticVariables::_iTotalCoins;
    kit.ui().Call_2XRew();
    kit.Seconds(7);
    const int paid = StaticVariables::_iTotalCoins - coins;
    EXPECT_GT(paid, 0);
    EXPECT_EQ(kit.Count("RewardVideo_1_LC_2X_Finish"), 1);
    kit.Seconds(2);  // the next video loads
    EXPECT_EQ(StaticVariables::_iTotalCoins, coins + paid) << "paid once";
    ASSERT_EQ(kit.Count("Admob_RWD_Loaded"), 2);
    StaticVariables::_iUnlockedlevels = 1;
    kit.ui().Call_SkipLevel();
    kit.Seconds(7);
    EXPECT_EQ(kit.Count("RewardVideo_1_LF_SkipLevel_Finish"), 1);
    EXPECT_EQ(static_cast<int>(StaticVariables::_iUnlockedlevels), 2);
}

}  // namespace
}  // namespace zs
