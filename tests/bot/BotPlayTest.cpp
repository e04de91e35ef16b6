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
#include "gameplay/Playercontrol.h"
#include "gameplay/WeaponManger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "state/StaticVariables.h"

namespace zs::test {
namespace {

constexpr float kFrame = 1.0f / 30;

// A failed start is reported but the app is still returned, because a function with a result can't
// use ASSERT. Character 0 makes no choice; level 1 then plays Char_01, as a test below checks.
std::unique_ptr<GameApp> StartLevel(int level, std::uint64_t seed = 1, int character = 0) {
    Log::SetEcho(false);
    GameAppOptions o;
    o.seed = seed;
    o.level = level;
    o.character = character;
    auto app = std::make_unique<GameApp>(o);
    std::string error;
    EXPECT_TRUE(app->Start(error)) << error;
    return app;
}

BotLevelResult Play(GameApp& app, int level, BotRunOptions options = {}) {
    // The run doesn't advance time itself: it calls this function for each frame, so the step
    // length is decided here.
    BotRun run(app, [&app] { app.engine().Step(kFrame); }, options);
    return run.PlayLevel(level);
}

// The character whose Playercontrol is the active one: N of Char_NN.
int PlayingCharacter() {
    // Gives 0 when no player is active or its object is named otherwise. "Char_07" gives 7, as
    // stoi reads the digits after the fifth character as decimal.
    const Playercontrol* pc = Playercontrol::Obj.get();
    if (!pc) return 0;
    const std::string& name = pc->gameObject().name();
    return name.rfind("Char_", 0) == 0 ? std::stoi(name.substr(5)) : 0;
}

struct LevelCharacterGun {
    int level, character, gun;
};

class BotWinsLevel : public ::testing::TestWithParam<LevelCharacterGun> {};

TEST_P(BotWinsLevel, WithTheShopsGun) {
    const auto [level, character, gun] = GetParam();
    auto app = StartLevel(level, 1, character);
    // Chosen as the gun page does; the level's map opens again to hand it over.
    StaticVariables::_iSelectedGun = gun;
    app->engine().Step(kFrame);
    BotLevelResult r = Play(*app, level, {.character = character});
    ASSERT_NE(WeaponManger::myScript.get(), nullptr);
    EXPECT_EQ(r.character, character);
    EXPECT_TRUE(r.finished) << r.Line();
    EXPECT_TRUE(r.won) << r.Line();
    EXPECT_GT(r.kills, 0) << r.Line();
    EXPECT_GT(r.gameTime, 2.0) << "the level starts 2 s in: " << r.Line();
}

// The first gun on the first maps, and a sniper (five rounds, about one a second).
INSTANTIATE_TEST_SUITE_P(Levels, BotWinsLevel,
                         ::testing::Values(LevelCharacterGun{1, 1, 1}, LevelCharacterGun{2, 1, 1},
                                           LevelCharacterGun{3, 1, 1}, LevelCharacterGun{1, 13, 18}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "Char" +
                                    std::to_string(info.param.character) + "Gun" + std::to_string(info.param.gun);
                         });

// The run picks the character as the character page does: owned and selected, and the
// level's map opened again so that its scene activates Char_NN, holding the selected gun.
TEST(BotRun, PlaysTheChosenCharacterWithTheSelectedGun) {
    auto app = StartLevel(1);
    ASSERT_EQ(PlayingCharacter(), 1);
    StaticVariables::_iSelectedGun = 18;  // a sniper, whoever holds it
    for (int character : {7, 14}) {
        SCOPED_TRACE("character " + std::to_string(character));
        BotLevelResult r = Play(*app, 1, {.maxLevelSeconds = 3, .character = character});
        EXPECT_EQ(r.character, character) << r.Line();
        EXPECT_EQ(StaticVariables::_iSelectedChar, character);
        EXPECT_TRUE(StaticVariables::IsCharOwned(character));
        EXPECT_EQ(PlayingCharacter(), character);
        const WeaponManger* gun = WeaponManger::myScript.get();
        ASSERT_NE(gun, nullptr);
        EXPECT_TRUE(gun->transform().IsChildOf(&Playercontrol::Obj->transform()));
        EXPECT_TRUE(gun->Is_Sniper);
    }
    EXPECT_EQ(static_cast<std::string>(StaticVariables::_sUnlockedChars), "10000010000001");
}

TEST(BotRun, SameSeedSameGame) {
    // One game at a time: the instances and the generator are process-wide. Object ids
    // count on across games, so the result and the character's pose stand for the state.
    auto once = [] {
        // The app is local to the lambda, so the first game is torn down before the second starts.
        // The returned tuple holds plain copies and stays valid after that.
        auto app = StartLevel(2, 5);
        BotLevelResult r = Play(*app, 2);
        const GameObject* player = app->engine().FindWithTag("Player");
        // A missing player counts as the origin, so the comparison still works if the level ends
        // without one.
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
    // The scene is that of level 2, which shows that the second level was opened on its own map.
    // Only the first is required to be won.
    EXPECT_EQ(app->engine().activeScene().name, "F_Parking");
}

class BotDriver : public ::testing::Test {
protected:
    nlohmann::json Send(const nlohmann::json& request) { return nlohmann::json::parse(driver->Handle(request.dump())); }
    std::unique_ptr<GameApp> app = StartLevel(2);
    // Built on *app, so it is declared after it: members are destroyed in reverse order, and the
    // driver goes first.
    std::unique_ptr<Driver> driver = std::make_unique<Driver>(*app, kFrame);
};

TEST_F(BotDriver, GameStateConditionWaitsForTheLevelRun) {
    nlohmann::json r = Send({{"cmd", "until"}, {"gameState", "GamePlay"}, {"maxFrames", 10}});
    EXPECT_TRUE(r["ok"]) << r;
    // This state can't be reached within 5 frames of play, so the wait must fail, and its error
    // names the condition that was not met.
    r = Send({{"cmd", "until"}, {"gameState", "LC"}, {"maxFrames", 5}});
    EXPECT_FALSE(r["ok"]);
    EXPECT_NE(r["error"].get<std::string>().find("gameState \"LC\""), std::string::npos) << r;
    // An unknown name, a number with no state and a value of the wrong type are all refused, with
    // an error that mentions a valid name.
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
    // The state may be given by number as well as by name. With maxFrames 0 no frame is stepped,
    // so the won level must already be in that state.
    r = Send({{"cmd", "until"}, {"gameState", 3}, {"maxFrames", 0}});
    EXPECT_TRUE(r["ok"]) << r;
    for (const nlohmann::json& bad : {nlohmann::json{{"cmd", "bot"}, {"level", 21}},
                                      nlohmann::json{{"cmd", "bot"}, {"character", 0}},
                                      nlohmann::json{{"cmd", "bot"}, {"level", 1}, {"character", 15}}}) {
        r = Send(bad);
        EXPECT_FALSE(r["ok"]) << bad;
    }
    // r still holds the reply to the last bad request, the one with character 15.
    EXPECT_NE(r["error"].get<std::string>().find("'character' must be an integer from 1 to 14, got 15"), std::string::npos) << r;
}

TEST_F(BotDriver, BotCommandPlaysTheGivenCharacter) {
    // No level is given, so the bot plays the one the fixture opened, level 2. The 3 s limit ends
    // it early, and the outcome is left unchecked.
    nlohmann::json r = Send({{"cmd", "bot"}, {"character", 4}, {"maxSeconds", 3}});
    ASSERT_TRUE(r["ok"]) << r;
    ASSERT_EQ(r["results"].size(), 1u);
    EXPECT_EQ(r["results"][0]["level"], 2);
    EXPECT_EQ(r["results"][0]["character"], 4);
    EXPECT_EQ(PlayingCharacter(), 4);
}

}  // namespace
}  // namespace zs::test
