// The bot's whole road from a fresh store: menu, level selection, gun and character pages,
// the level, its outcome, "NEXT" back to level selection, all by taps on the real buttons.

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/BotMenuRoad.h"
#include "app/BotRun.h"
#include "app/Driver.h"
#include "app/GameApp.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "state/StaticVariables.h"

namespace zs::test {
namespace {

constexpr float kFrame = 1.0f / 30;

TEST(BotMenuRoad, FromAFreshStoreThroughLevelThreeAndBackToLevelSelection) {
    GameApp app(GameAppOptions{.seed = 1});
    Log::SetEcho(std::getenv("ZS_TEST_LOG") != nullptr);
    std::string error;
    ASSERT_TRUE(app.Start(error)) << error;
    Engine& e = app.engine();
    ASSERT_EQ(e.activeScene().name, "0_Menu");
    Driver driver(app, kFrame);
    BotRun run(app, [&] { driver.StepFrame(); }, {.throughMenu = true});
    const auto results = run.PlayLevels(1, 3);
    ASSERT_EQ(results.size(), 3u);
    for (const BotLevelResult& r : results) EXPECT_TRUE(r.won) << r.Line();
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
    ASSERT_TRUE(app.engine().LoadScene("0_Menu"));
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
    BotMenuRoad road(app, [&] { app.engine().Step(kFrame); });
    EXPECT_FALSE(road.PlayTo(2));
    EXPECT_EQ(app.engine().activeScene().name, "0_Menu");
}

}  // namespace
}  // namespace zs::test
