// The autoplay bot plays whole levels headless through touches only. A frame time of 1/30 s
// keeps the runs short under the sanitizers; the game stays deterministic at any fixed step.

#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/BotRun.h"
#include "app/Driver.h"
#include "app/GameApp.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace zs::test {
namespace {

constexpr float kFrame = 1.0f / 30;

std::unique_ptr<GameApp> StartLevel(int level, std::uint64_t seed = 1) {
    Log::SetEcho(false);
    GameAppOptions o;
    o.seed = seed;
    o.level = level;
    auto app = std::make_unique<GameApp>(o);
    std::string error;
    EXPECT_TRUE(app->Start(error)) << error;
    return app;
}

BotLevelResult Play(GameApp& app, int level) {
    BotRun run(app, [&app] { app.engine().Step(kFrame); });
    return run.PlayLevel(level);
}

class BotWinsLevel : public ::testing::TestWithParam<int> {};

TEST_P(BotWinsLevel, WithTheFirstCharacter) {
    const int level = GetParam();
    auto app = StartLevel(level);
    BotLevelResult r = Play(*app, level);
    EXPECT_TRUE(r.finished) << r.Line();
    EXPECT_TRUE(r.won) << r.Line();
    EXPECT_GT(r.kills, 0) << r.Line();
    EXPECT_GT(r.gameTime, 2.0) << "the level starts 2 s in: " << r.Line();
}

INSTANTIATE_TEST_SUITE_P(Levels, BotWinsLevel, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(BotRun, SameSeedSameGame) {
    // One game at a time: the instances and the generator are process-wide. Object ids
    // count on across games, so the result and the character's pose stand for the state.
    auto once = [] {
        auto app = StartLevel(2, 5);
        BotLevelResult r = Play(*app, 2);
        const GameObject* player = app->engine().FindWithTag("Player");
        Vec3 at = player ? player->transform().position() : Vec3(0);
        return std::make_tuple(r.Json().dump(), at.x, at.y, at.z);
    };
    const auto first = once();
    EXPECT_EQ(once(), first);
}

TEST(BotRun, NextOpensTheFollowingLevelOnItsMap) {
    auto app = StartLevel(1);
    BotRun run(*app, [&app] { app->engine().Step(kFrame); });
    auto results = run.PlayLevels(1, 2);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].level, 1);
    EXPECT_EQ(results[1].level, 2);
    EXPECT_TRUE(results[0].won) << results[0].Line();
    EXPECT_EQ(app->engine().activeScene().name, "F_Parking");
}

class BotDriver : public ::testing::Test {
protected:
    nlohmann::json Send(const nlohmann::json& request) { return nlohmann::json::parse(driver->Handle(request.dump())); }
    std::unique_ptr<GameApp> app = StartLevel(2);
    std::unique_ptr<Driver> driver = std::make_unique<Driver>(*app, kFrame);
};

TEST_F(BotDriver, GameStateConditionWaitsForTheLevelRun) {
    nlohmann::json r = Send({{"cmd", "until"}, {"gameState", "GamePlay"}, {"maxFrames", 10}});
    EXPECT_TRUE(r["ok"]) << r;
    r = Send({{"cmd", "until"}, {"gameState", "LC"}, {"maxFrames", 5}});
    EXPECT_FALSE(r["ok"]);
    EXPECT_NE(r["error"].get<std::string>().find("gameState \"LC\""), std::string::npos) << r;
    for (const nlohmann::json& bad : {nlohmann::json("Won"), nlohmann::json(9), nlohmann::json(true)}) {
        r = Send({{"cmd", "until"}, {"gameState", bad}});
        EXPECT_FALSE(r["ok"]) << bad;
        EXPECT_NE(r["error"].get<std::string>().find("GamePlay"), std::string::npos) << r;
    }
}

TEST_F(BotDriver, BotCommandPlaysToTheOutcomeAndTheStateFollows) {
    nlohmann::json r = Send({{"cmd", "bot"}});
    ASSERT_TRUE(r["ok"]) << r;
    ASSERT_EQ(r["results"].size(), 1u);
    EXPECT_EQ(r["results"][0]["level"], 2);
    EXPECT_EQ(r["results"][0]["result"], "won") << r;
    EXPECT_EQ(r["won"], 1);
    r = Send({{"cmd", "until"}, {"gameState", 3}, {"maxFrames", 0}});
    EXPECT_TRUE(r["ok"]) << r;
    r = Send({{"cmd", "bot"}, {"level", 21}});
    EXPECT_FALSE(r["ok"]);
}

}  // namespace
}  // namespace zs::test
