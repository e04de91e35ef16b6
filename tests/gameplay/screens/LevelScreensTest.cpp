// The screens as shipped: a level scene loaded from content with its screens, played
// through real taps on the HUD and the pages.

#include <gtest/gtest.h>

#include "ShippedLevelKit.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/UIcontrol.h"
#include "gameplay/ZombieController.h"
#include "platform/engine/Engine.h"
#include "state/StaticVariables.h"

namespace {

// Wraps the kit's level 1 for gtest, with the kit's calls under short names. A new level is built
// for each test, and SetUp stops the test if it failed to load.
class ShippedLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(level.ok()) << level.error;
        ASSERT_NE(UIcontrol::Obj.get(), nullptr);
    }
    void Run(float seconds) { level.Run(seconds); }
    zs::Vec2 CentreOf(const char* path) {
        const zs::Vec2 at = level.CentreOf(path);
        // Records a failure but lets the test go on, so a later tap may still be sent to (-1, -1).
        EXPECT_NE(at, zs::Vec2(-1, -1)) << path << " is not showing";
        return at;
    }
    void Touch(zs::TouchPhase phase, zs::Vec2 at) { level.Touch(phase, at); }
    void Tap(const char* path) { level.Tap(path); }

    shipped::ShippedLevel level{1};
    // Bound to the engine inside `level`, so `level` must stay declared above it.
    zs::Engine& engine = level.engine;
};

TEST_F(ShippedLevel, BannerThenPlayThenPauseByATap) {
    UIcontrol* ui = UIcontrol::Obj.get();
    Run(0.6f);
    zs::GameObject* banner = ui->_gObjective.get();
    EXPECT_NEAR(banner->transform().localScale().x, 1, 0.05f);
    EXPECT_EQ(ui->Text_Objective->text(),
              "Clear the lobby: kill every zombie");  // from level_01.json
    // The running level's info is not set until the banner is over.
    EXPECT_EQ(GameManager::_instance->scr_levelInfo.get(), nullptr);

    // 0.6 s have passed already, which makes 2.2 s in all.
    Run(1.6f);  // the banner's 2 s are over: the level runs
    ASSERT_NE(GameManager::_instance->scr_levelInfo.get(), nullptr);
    EXPECT_EQ(GameManager::_instance->m_GameState, GameManager::e_GameState::GamePlay);
    EXPECT_FALSE(ui->_gBtn_TimeBomb->activeSelf());  // level 1
    Run(6);
    EXPECT_FALSE(engine.FindObjectsOfType<ZombieController>().empty());
    EXPECT_NEAR(banner->transform().localScale().x, 0, 0.01f);

    Tap("LevelScreens/Allcontrols/Btn_Pause");
    EXPECT_TRUE(ui->Pauseset->activeSelf());
    // Frames still run at time scale 0, which is why the tap on Resume below can get through.
    EXPECT_EQ(zs::Time::timeScale(), 0);
    Tap("LevelScreens/Pauseset/Panel/Btn_Resume");
    EXPECT_FALSE(ui->Pauseset->activeSelf());
    EXPECT_EQ(zs::Time::timeScale(), 1);
}

// Firing follows the finger, not the button's area: it lasts while the finger is down and ends on
// a release anywhere.
TEST_F(ShippedLevel, FireButtonHeldFiresUntilReleased) {
    Run(2.2f);
    auto* player = Playercontrol::Obj.get();
    ASSERT_NE(player, nullptr);
    Touch(zs::TouchPhase::Began, CentreOf("LevelScreens/Allcontrols/Btn_Fire"));
    EXPECT_TRUE(player->IsFireing);
    Run(0.5f);
    EXPECT_TRUE(player->IsFireing);  // held
    Touch(zs::TouchPhase::Ended, {5, 5});  // released off the button
    EXPECT_FALSE(player->IsFireing);
}

TEST_F(ShippedLevel, RetryReloadsTheLevelAndNextOpensLevelSelection) {
    Run(2.2f);
    // A zs::Ref reads null once its object is destroyed, which is how the reload is detected
    // below.
    zs::Ref<UIcontrol> first = UIcontrol::Obj;
    Tap("LevelScreens/Allcontrols/Btn_Pause");
    Tap("LevelScreens/Pauseset/Panel/Btn_Retry");
    Run(0.1f);
    EXPECT_EQ(first.get(), nullptr);  // the scene was built again
    ASSERT_NE(UIcontrol::Obj.get(), nullptr);
    EXPECT_EQ(zs::Time::timeScale(), 1);
    EXPECT_EQ(engine.activeScene().name, "F_PoliceOfc");

    Run(2.2f);
    zs::Ref<UIcontrol> second = UIcontrol::Obj;
    // Set by hand in place of real kills: 500 + 4 * 50 shows as 700.
    UIcontrol::Noofenemieskilled = 4;
    second->ShowLevelComplete();
    Run(0.3f);
    EXPECT_EQ(second->Totalreward->text(),
              std::to_string(500 + 4 * 50));  // level 1's reward from its file
    EXPECT_EQ(second->Levelstatustitle->spriteName(), "title_complete");
    // Together with the 0.3 s above this makes 0.9 s; tapping earlier could miss the button while
    // the page grows.
    Run(0.6f);  // the page has scaled in
    // Cleared first, so finding it true afterwards proves that the button set it.
    StaticVariables::_bShowLS = false;
    Tap("LevelScreens/Levelcompleteset/Panel/Btn_Next");
    Run(0.5f);
    EXPECT_EQ(engine.activeScene().name, "0_Menu");
    EXPECT_TRUE(StaticVariables::_bShowLS);  // the menu opens on level selection
    // The flag is static and would carry over into later tests.
    StaticVariables::_bShowLS = false;
}

}  // namespace
