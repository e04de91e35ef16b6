// The autoplay bot and the revive video, with the whole framework: the app starts in its
// loading scene (the launch action asks for the first video), the bot goes through the
// menu into level 1, and a blow the test deals 5 s into the level (as a zombie's would)
// kills the character. The bot watches the video the revive page offers; the revive is
// paid once (half health) and the level plays on to its outcome.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/BotRun.h"
#include "app/GameApp.h"
#include "gameplay/GameManager.h"
#include "gameplay/Playercontrol.h"
#include "platform/ads/Ads.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/net/Network.h"
#include "services/FirebaseController.h"

namespace zs::test {
namespace {

constexpr float kFrame = 1.0f / 30;

TEST(BotRevive, WatchesTheOfferedVideoIsRevivedOnceAndPlaysOn) {
    Log::SetEcho(false);
    Network::SetCommandLine(false);  // the defaults rule, read at once: the first video is asked for
    GameApp app(GameAppOptions{.headless = true, .seed = 1});
    ads::Ads::Simulated()->settings().followReachability = false;  // but the adverts still come
    std::string error;
    ASSERT_TRUE(app.Start(error)) << error;
    std::vector<std::string> events;
    FirebaseController::SetSink([&](const std::string& name, const std::string&, const std::string&) { events.push_back(name); });
    if (auto* fc = FirebaseController::Instance.get()) fc->IsFirebaseInitialized = true;
    app.engine().RunFrames(240, kFrame);  // menu at 3 s, launch action at 6 s
    auto count = [&](const std::string& e) { return std::count(events.begin(), events.end(), e); };
    ASSERT_EQ(count("Admob_RWD_Loaded"), 1);

    double levelStart = -1;
    bool struck = false, offered = false;
    float healthAfterRevive = -1;
    BotRun run(app, [&] {
        app.engine().Step(kFrame);
        GameManager* gm = GameManager::_instance.get();
        Playercontrol* pc = Playercontrol::Obj.get();
        if (!gm || !pc) return;
        const double now = app.engine().clock().time;
        if (levelStart < 0) levelStart = now;
        if (!struck && gm->m_GameState == GameManager::e_GameState::GamePlay && now - levelStart > 5) {
            pc->Checkhealth(100000);
            struck = true;
        } else if (gm->m_GameState == GameManager::e_GameState::Revive) {
            offered = true;
        } else if (offered && healthAfterRevive < 0 && gm->m_GameState == GameManager::e_GameState::GamePlay) {
            healthAfterRevive = pc->Health;
        }
    }, {.throughMenu = true});
    const BotLevelResult r = run.PlayLevel(1);
    FirebaseController::SetSink({});
    Network::SetCommandLine(std::nullopt);

    ASSERT_TRUE(struck) << r.Line();
    ASSERT_TRUE(offered) << "the revive page came up";
    EXPECT_EQ(r.deaths, 1) << r.Line();
    EXPECT_EQ(count("RewardVideo_Lvl_1_WatchtoContinue_Call"), 1) << "the bot pressed the video button once";
    EXPECT_EQ(count("Admob_RWD_Show"), 1);
    EXPECT_EQ(ads::Ads::Simulated()->counts().rewards, 1);
    EXPECT_EQ(count("RewardVideo_Lvl_1_WatchtoContinue_Finish"), 1) << "paid once";
    EXPECT_EQ(healthAfterRevive, 50) << "back with half health";
    EXPECT_EQ(count("Lvl_1_LF"), 0) << "the level was never failed";
    EXPECT_TRUE(r.finished) << "played on to the outcome: " << r.Line();
}

}  // namespace
}  // namespace zs::test
