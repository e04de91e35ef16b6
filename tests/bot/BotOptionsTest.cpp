// The driver's bot for a script that plays along: it stops when a condition holds, or
// leaves the level's pop-ups to the script. Level 2 as shipped opens the barrel help.

#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/GameApp.h"
#include "gameplay/UIcontrol.h"
#include "platform/engine/Log.h"

namespace zs::test {
namespace {

// Runs the bot on level 2 through the driver's JSON commands and reads from each reply why the run
// ended. Every test gets its own GameApp and a Driver that steps 1/30 s a frame, so 30 frames make
// one second. A reply carries `ok`, an `error` text on refusal, and `results`, whose entry names
// the cause of an early end in `stopped`.
class BotOptions : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        GameAppOptions o;
        o.level = 2;
        app = std::make_unique<GameApp>(o);
        std::string error;
        // A failure here leaves SetUp before the driver exists; gtest then skips the test body, so
        // Send never meets a null driver.
        ASSERT_TRUE(app->Start(error)) << error;
        driver = std::make_unique<Driver>(*app, 1.0f / 30);
    }
    nlohmann::json Send(const nlohmann::json& request) { return nlohmann::json::parse(driver->Handle(request.dump())); }
    std::unique_ptr<GameApp> app;
    // Declared after `app` so that it is destroyed first: it was built on a reference to that app.
    std::unique_ptr<Driver> driver;
};

TEST_F(BotOptions, LeavesPopupsToTheScript) {
    nlohmann::json r = Send({{"cmd", "bot"}, {"leavePopups", true}, {"maxSeconds", 30}});
    ASSERT_TRUE(r["ok"]) << r;
    EXPECT_EQ(r["results"][0]["stopped"], "popup") << r;
    ASSERT_TRUE(UIcontrol::Obj);
    EXPECT_TRUE(UIcontrol::Obj->_gBarrelHelp->activeInHierarchy()) << "the pop-up is left open";
    // One second of play without the bot, time enough for a touch left down to close the pop-up.
    r = Send({{"cmd", "step"}, {"frames", 30}});
    EXPECT_TRUE(UIcontrol::Obj->_gBarrelHelp->activeInHierarchy()) << "and the bot's fingers are off it";
    // Without the option the bot closes it and plays on.
    r = Send({{"cmd", "bot"}, {"maxSeconds", 8}});
    ASSERT_TRUE(r["ok"]) << r;
    // The key is absent, not empty, when neither a pop-up nor a condition ended the run.
    EXPECT_FALSE(r["results"][0].contains("stopped")) << r;
    EXPECT_FALSE(UIcontrol::Obj->_gBarrelHelp->activeInHierarchy());
}

TEST_F(BotOptions, StopsWhenTheUntilConditionHolds) {
    Send({{"cmd", "until"}, {"gameState", "GamePlay"}, {"maxFrames", 300}});
    // A key the condition doesn't know is refused by name, not skipped.
    nlohmann::json r = Send({{"cmd", "bot"}, {"until", {{"field", "Noofenemieskilled"}, {"class", "UIcontrol"}}}});
    EXPECT_FALSE(r["ok"]);
    EXPECT_NE(r["error"].get<std::string>().find("unknown condition argument 'class' in 'until'"), std::string::npos) << r;
    r = Send({{"cmd", "bot"}, {"until", {{"log", "wave 1 of"}}}, {"maxSeconds", 60}});
    ASSERT_TRUE(r["ok"]) << r;
    EXPECT_EQ(r["results"][0]["stopped"], "until") << r;
    EXPECT_EQ(r["results"][0]["finished"], false);
    // 60 s at 30 frames a second is 1800 frames; fewer show that the condition, not the time
    // limit, ended the run.
    EXPECT_LT(r["results"][0]["frames"].get<long long>(), 60 * 30);
}

}  // namespace
}  // namespace zs::test
