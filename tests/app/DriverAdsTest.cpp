// The launch as the driver sees it, and the "ads" command reading and steering the
// simulated network.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/GameApp.h"
#include "monetisation/AdManager.h"
#include "platform/engine/Log.h"

namespace zs {
namespace {

// Gives each test its own headless game with a fixed seed and a Driver on top of it. The tests
// steer and read the game through JSON command lines, as a tool on the driver port would.
class DriverAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        app = std::make_unique<GameApp>(GameAppOptions{.headless = true, .seed = 5});
        // The menu is another part's; a bare one stands in when the build has none.
        if (!app->engine().HasScene(AdManager::kMenuScene))
            app->engine().RegisterScene(AdManager::kMenuScene, 1, [](Engine& e) { e.CreateObject("MenuStandIn"); });
        std::string error;
        ASSERT_TRUE(app->Start(error)) << error;
        driver = std::make_unique<Driver>(*app, 1.0f / 60);
    }
    void TearDown() override {
        // The driver was built on *app, so it goes before the app does.
        driver.reset();
        app.reset();
        Log::SetEnabled(true);  // the ad manager set it to the configuration's switch
        Log::SetEcho(true);
    }
    // A refused request fails the test but does not stop it, and the reply is still returned.
    // Requests that are meant to be refused go to driver->Handle directly, since Send would count
    // them as failures.
    nlohmann::json Send(const std::string& line) {
        auto j = nlohmann::json::parse(driver->Handle(line));
        EXPECT_TRUE(j.value("ok", false)) << line << " -> " << j.dump();
        return j;
    }
    nlohmann::json Field(const char* field) {
        return Send(std::string(R"({"cmd":"get","object":"Framework/AdManager","component":"AdManager","field":")") +
                    field + "\"}")["value"];
    }

    std::unique_ptr<GameApp> app;
    std::unique_ptr<Driver> driver;
};

TEST_F(DriverAdsTest, LoadingAtZeroMenuAtThreeSecondsLaunchActionAtSix) {
    Send(R"({"cmd":"network","reachable":false})");  // the defaults rule, and they count as loaded
    EXPECT_EQ(Send(R"({"cmd":"status"})")["scene"], "Loading");
    EXPECT_EQ(Send(R"({"cmd":"status"})")["buildIndex"], 0);
    Send(R"({"cmd":"advance","seconds":2.9})");
    EXPECT_EQ(Send(R"({"cmd":"status"})")["scene"], "Loading");
    EXPECT_EQ(Field("IsMenuLoaded"), false);
    Send(R"({"cmd":"advance","seconds":0.3})");
    EXPECT_EQ(Send(R"({"cmd":"status"})")["scene"], AdManager::kMenuScene);
    EXPECT_EQ(Field("IsLaunchAdChecked"), true);
    Send(R"({"cmd":"advance","seconds":2.7})");
    EXPECT_EQ(Field("RequestRwdFirstTime"), false) << "the launch action has not run yet";
    Send(R"({"cmd":"advance","seconds":0.3})");
    EXPECT_EQ(Field("RequestRwdFirstTime"), true) << "the launch action asked for the first video";
    Send(R"({"cmd":"advance","seconds":1})");
    const auto state = Send(R"({"cmd":"ads"})");
    EXPECT_EQ(state["initialized"], true);
    EXPECT_EQ(state["formats"]["rewarded"]["loads"], 1);
    EXPECT_EQ(Send(R"({"cmd":"prefs","key":"SessionCount"})")["value"], 1);
}

TEST_F(DriverAdsTest, AdsSetsFillAndOrderAndActsOnTheShowingAdvert) {
    Send(R"({"cmd":"network","reachable":false})");
    Send(R"({"cmd":"ads","viewer":"hold","rewardFirst":false,"followReachability":false})");
    Send(R"({"cmd":"ads","format":"interstitial","fill":"noFill","latency":0.1})");
    auto s = Send(R"({"cmd":"ads"})");
    EXPECT_EQ(s["formats"]["interstitial"]["fill"], "noFill");
    EXPECT_EQ(s["rewardFirst"], false);
    Send(R"({"cmd":"call","object":"Framework/AdManager","component":"AdController","op":"RequestAdmobInterstitial"})");
    Send(R"({"cmd":"advance","seconds":1})");
    s = Send(R"({"cmd":"ads"})");
    int failed = 0;
    // The bool adds 0 or 1, so this counts the interstitials that failed to load.
    for (const auto& ad : s["ads"]) failed += ad["format"] == "interstitial" && ad["state"] == "failedToLoad";
    EXPECT_EQ(failed, 1) << s.dump();
    // Coming to the foreground brings up the app-open advert, and the "hold" viewer set above
    // leaves it on screen for the checks below.
    Send(R"({"cmd":"ads","appState":"foreground"})");
    Send(R"({"cmd":"step","frames":2})");
    s = Send(R"({"cmd":"ads"})");
    ASSERT_TRUE(s["showing"].is_object()) << s.dump();
    EXPECT_EQ(s["showing"]["format"], "appOpen");
    // Only two frames, about 0.03 s, have passed since the foreground event, so the close is
    // refused.
    auto bad = nlohmann::json::parse(driver->Handle(R"({"cmd":"ads","action":"close"})"));
    EXPECT_EQ(bad["ok"], false);
    EXPECT_EQ(bad["error"], "ads: close: the close button is not up yet");
    Send(R"({"cmd":"ads","action":"watch"})");
    Send(R"({"cmd":"step","frames":2})");
    EXPECT_TRUE(Send(R"({"cmd":"ads"})")["showing"].is_null());
    // The fill value is a good one; "video" is not a format name the command takes, so the whole
    // request is refused.
    bad = nlohmann::json::parse(driver->Handle(R"({"cmd":"ads","format":"video","fill":"fill"})"));
    EXPECT_EQ(bad["ok"], false);
}

}  // namespace
}  // namespace zs
