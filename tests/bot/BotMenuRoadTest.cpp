// The bot's whole road from a fresh store: menu, level selection, gun and character pages,
// the level, its outcome, "NEXT" back to level selection, all by taps on the real buttons.

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/BotFingers.h"
#include "app/BotMenuRoad.h"
#include "app/BotRun.h"
#include "app/Driver.h"
#include "app/GameApp.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "state/StaticVariables.h"

namespace zs::test {
namespace {

constexpr float kFrame = 1.0f / 30;

// The game starts on its loading scene, which opens the menu a few seconds in.
void UntilMenu(GameApp& app) {
    for (int i = 0; i < 600 && app.engine().activeScene().name != "0_Menu"; ++i) app.engine().Step(kFrame);
}

TEST(BotMenuRoad, FromAFreshStoreThroughLevelThreeAndBackToLevelSelection) {
    GameApp app(GameAppOptions{.seed = 1});
    Log::SetEcho(std::getenv("ZS_TEST_LOG") != nullptr);
    std::string error;
    ASSERT_TRUE(app.Start(error)) << error;
    UntilMenu(app);
    Engine& e = app.engine();
    ASSERT_EQ(e.activeScene().name, "0_Menu");
    Driver driver(app, kFrame);
    BotRun run(app, [&] { driver.StepFrame(); }, {.throughMenu = true});
    // A level ends on a look at its outcome screen with no frame after it; the bot's next
    // touch must still come on the next frame, not one later per level played (a lag
    // that grew with each menu visit until the bot's aim swung past every zombie).
    int lateTouches = 0;
    const auto results = run.PlayLevels(1, 3, [&](const BotLevelResult&) {
        BotFingers probe(*app.scriptedInput());
        probe.Hold(Finger::Look, {4, 4}, true);
        probe.Flush();
        driver.StepFrame();
        if (Input::touchCount() != 1) ++lateTouches;
        for (int i = 0; i < 2; ++i) {  // one edge a frame: lifted on the frame after
            probe.LiftAll();
            probe.Flush();
            driver.StepFrame();
        }
    });
    ASSERT_EQ(results.size(), 3u);
    for (const BotLevelResult& r : results) EXPECT_TRUE(r.won) << r.Line();
    EXPECT_EQ(lateTouches, 0);
    EXPECT_EQ(e.activeScene().name, "F_Railway");
    EXPECT_EQ(StaticVariables::_iUnlockedlevels, 4);
    const int coins = StaticVariables::_iTotalCoins;
    EXPECT_GT(coins + 0, 0);

    auto reply = nlohmann::json::parse(driver.Handle(R"({"cmd":"press","object":"LevelScreens/Levelcompleteset/Panel/Btn_Next"})"));
    ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
    for (int i = 0; i < 120 && e.activeScene().name != "0_Menu"; ++i) driver.StepFrame();
    ASSERT_EQ(e.activeScene().name, "0_Menu");
    for (int i = 0; i < 30; ++i) driver.StepFrame();
    const GameObject* ls = e.FindAny("MenuCanvas/LevelSelection");
    ASSERT_TRUE(ls && ls->activeInHierarchy());
    const GameObject* lock4 = e.FindAny("MenuCanvas/LevelSelection/Strip/Viewport/Content/Level_04/Lock");
    const GameObject* lock5 = e.FindAny("MenuCanvas/LevelSelection/Strip/Viewport/Content/Level_05/Lock");
    EXPECT_FALSE(lock4->activeInHierarchy());
    EXPECT_TRUE(lock5->activeInHierarchy());
}

TEST(BotMenuRoad, DragsAFarLevelIntoViewAndOpensItsMap) {
    Log::SetEcho(false);
    GameApp app(GameAppOptions{.seed = 1});
    std::string error;
    ASSERT_TRUE(app.Start(error)) << error;
    StaticVariables::_iUnlockedlevels = 20;
    UntilMenu(app);
    ASSERT_EQ(app.engine().activeScene().name, "0_Menu");
    BotMenuRoad road(app, [&] { app.engine().Step(kFrame); });
    for (int level : {16, 20}) {
        if (app.engine().activeScene().name != "0_Menu") {
            ASSERT_TRUE(app.engine().LoadScene("0_Menu"));
            app.engine().Step(kFrame);
        }
        ASSERT_TRUE(road.PlayTo(level)) << level;
        EXPECT_EQ(app.engine().activeScene().name, StaticVariables::SceneOfLevel(level));
        EXPECT_EQ(StaticVariables::_iSelectedLevel, level);
    }
}

TEST(BotMenuRoad, ALockedLevelIsRefused) {
    Log::SetEcho(false);
    GameApp app(GameAppOptions{.seed = 1});
    std::string error;
    ASSERT_TRUE(app.Start(error)) << error;
    UntilMenu(app);
    ASSERT_EQ(app.engine().activeScene().name, "0_Menu");
    BotMenuRoad road(app, [&] { app.engine().Step(kFrame); });
    EXPECT_FALSE(road.PlayTo(2));
    EXPECT_EQ(app.engine().activeScene().name, "0_Menu");
}

}  // namespace
}  // namespace zs::test
