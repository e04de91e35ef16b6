/*
 * Drives the advertising code against a simulated network and checks what reaches the game:
 * callbacks, logged events, pop-ups and visibility. Each test builds a kit, runs a few frames so
 * start-up finishes, triggers page or action events, and then plays the viewer's part with Watch
 * or CloseEarly. Answers and reports arrive only as frames run, so the frame counts between steps
 * are part of what is tested. The device clock, the recording device and the event sink are
 * reached through static calls and are not owned by a kit.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "monetisation/AdBreakPopHandler.h"
#include "monetisation/AppOpenAdManager.h"
#include "monetisation/FullScreenController.h"
#include "monetisation/AdsKit.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceClock.h"
#include "platform/prefs/Prefs.h"
#include "services/FirebaseController.h"

namespace zs {
namespace {

using adskit::AdsKit;
using ads::SimFill;
using Viewer = ads::SimSettings::Viewer;

// The kit with videos held on screen until the test acts, the first video requested (the
// defaults are loaded, so the first action asks for it) and loaded.
struct VideoKit : AdsKit {
    // The viewer is set to Hold before the caller's changes are applied, so a test can still
    // override it. The two frames come first because the action relies on the loaded defaults, and
    // the following second gives the video time to load.
    explicit VideoKit(std::function<void(ads::SimSettings&)> tune = {})
        : AdsKit({.tune = [tune](ads::SimSettings& s) {
              s.viewer = Viewer::Hold;
              if (tune) tune(s);
          }}) {
        Frames(2);
        am().RunActions(Actiontype::Pause_Click, 1, 0);
        Seconds(1);
    }
    // Returns the running total, not the result of this request. A true report adds 1 and a false
    // one adds 100, so a total of exactly 1 means one paid report and no refusals. The callback
    // captures this, so the kit must outlive it.
    int Ask() {
        am().ShowRewardVideoWithCallback([this](bool rewarded) { calls += rewarded ? 1 : 100; });
        Frames(2);
        return calls;
    }
    int calls = 0;
};

// A video ends with two events, reward and close, whose order is not fixed, and close may come
// twice. The four cases cover both orders with and without the repeat.
TEST(AdControllerReward, TheTwoClosingEventsInEitherOrderMakeOneReportOnTheNextFrame) {
    struct Case {
        const char* name;
        bool rewardFirst;
        bool duplicateClose;
    } cases[] = {{"reward then close", true, false},
                 {"close then reward", false, false},
                 {"close repeated after the report", true, true},
                 {"close repeated, close first", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoKit kit([&](ads::SimSettings& s) {
            s.rewardBeforeClose = c.rewardFirst;
            s.duplicateClose = c.duplicateClose;
        });
        ASSERT_EQ(kit.Count("Admob_RWD_Loaded"), 1);
        kit.Ask();
        ASSERT_TRUE(kit.net->showing());
        std::string why;
        ASSERT_TRUE(kit.net->Watch(why)) << why;
        EXPECT_EQ(kit.calls, 0) << "the report waits for the frame after the events";
        kit.Frames(1);
        EXPECT_EQ(kit.calls, 1);
        // Leaves time for a repeated close to arrive; were it counted as a new ending, the total
        // would pass 1.
        kit.Frames(30);
        EXPECT_EQ(kit.calls, 1) << "one video, one reward";
        // One request came from the kit's constructor and the second follows the finished video.
        EXPECT_EQ(kit.Count("Admob_RWD_Request"), 2) << "normal mode asks for the next video at once";
    }
}

// The network answers from its own thread, three formats in flight at once, so its thread
// hands answers over while the main loop takes earlier ones: every handler runs on the main
// loop, each answer once, and the reward reaches the game there.
TEST(AdControllerReward, AnswersFromTheNetworksOwnThreadReachTheGameOnTheMainLoop) {
    AdsKit kit({.tune = [](ads::SimSettings& s) {
        s.viewer = Viewer::Hold;
        s.answerFromThread = true;
        // Wall-clock seconds now, spread so answers come in between frames.
        s.of(ads::SimFormat::Interstitial).latency = 0.02;
        s.of(ads::SimFormat::Rewarded).latency = 0.05;
        s.of(ads::SimFormat::Banner).latency = 0.08;
    }});
    const auto mainThread = std::this_thread::get_id();
    int offThread = 0;
    // The sink both notes the calling thread and stores the name in kit.events, because the
    // waiting loop and the checks below depend on the recorded events.
    FirebaseController::SetSink([&](const std::string& name, const std::string&, const std::string&) {
        if (std::this_thread::get_id() != mainThread) ++offThread;
        kit.events.push_back(name);
    });
    kit.Frames(2);
    kit.am().RunActions(Actiontype::Pause_Click, 1, 0);  // the first rewarded video
    kit.am().RunActions(PageType::InGame, 5, 0);         // an interstitial
    kit.am().RunActions(PageType::Pause, 5, 0);          // the banner (the defaults' one page)
    // A wall-clock limit, since the latencies are real time here. If an answer is lost, the loop
    // ends after 20 s and the checks below fail instead of the test hanging.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Only the sum is awaited, and two answers of one format could also make it 3, so each format
    // is then checked for exactly one.
    auto loaded = [&] { return kit.Count("Admob_RWD_Loaded") + kit.Count("Admob_INT_Loaded") + kit.Count("Admob_BAN_Loaded"); };
    while (loaded() < 3 && std::chrono::steady_clock::now() < give_up) {
        kit.Frames(1);
        // The pause gives the network's thread time to answer between frames, so that hand-overs
        // fall at varying points of the main loop.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_EQ(kit.Count("Admob_RWD_Loaded"), 1);
    ASSERT_EQ(kit.Count("Admob_INT_Loaded"), 1);
    ASSERT_EQ(kit.Count("Admob_BAN_Loaded"), 1);
    int calls = 0;
    kit.am().ShowRewardVideoWithCallback([&](bool) { ++calls; });
    std::string why;
    ASSERT_TRUE(kit.net->Watch(why)) << why;
    kit.Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(offThread, 0) << "an event was handled off the main loop";
}

TEST(AdControllerReward, AVideoClosedEarlyPaysNothingAndTheNextCountsFromZero) {
    VideoKit kit;
    kit.Ask();
    std::string why;
    ASSERT_TRUE(kit.net->CloseEarly(why)) << why;
    kit.Frames(30);
    // Neither outcome is reported: a false callback would have shown up as 100.
    EXPECT_EQ(kit.calls, 0);
    // Only the close was counted. The next request has to put this back to zero, or the leftover
    // would be added to the next video's two events.
    EXPECT_EQ(kit.ac().RewardCheckCount, 1);
    kit.Seconds(1);  // the next video loads
    ASSERT_EQ(kit.Count("Admob_RWD_Loaded"), 2);
    kit.Ask();
    EXPECT_EQ(kit.ac().RewardCheckCount, 0);
    ASSERT_TRUE(kit.net->Watch(why)) << why;
    kit.Frames(2);
    EXPECT_EQ(kit.calls, 1);
}

// The second request finds no loaded video, since the only one is on screen, and logs that. It
// still takes over the pending callback, so the first caller hears nothing and the single reward
// goes to the second.
TEST(AdControllerReward, ASecondRequestWhileOneShowsReplacesTheCallbackAndPaysOnce) {
    VideoKit kit;
    kit.Ask();
    int second = 0;
    kit.am().ShowRewardVideoWithCallback([&](bool) { ++second; });
    kit.Frames(2);
    EXPECT_EQ(kit.Logged("RRRRR Show Admob reward ad not ready try other"), 1);
    std::string why;
    ASSERT_TRUE(kit.net->Watch(why));
    kit.Frames(10);
    EXPECT_EQ(kit.calls + second, 1);
    EXPECT_EQ(second, 1) << "the later request's callback is the pending one";
}

TEST(AdControllerReward, AdBreakModeOpensThePopUpLoadsShowsAndClosesIt) {
    for (SimFill fill : {SimFill::Fill, SimFill::NoFill}) {
        SCOPED_TRACE(fill == SimFill::Fill ? "filled" : "no fill");
        AdsKit kit({.tune = [&](ads::SimSettings& s) {
            s.viewer = Viewer::Hold;
            s.of(ads::SimFormat::Rewarded).fill = fill;
        }});
        kit.Frames(2);
        // Set after the start-up frames but before the first action, because in normal mode that
        // action would already request a video.
        kit.am().M_Ad_Configs.IsRwdAdBreakEnabled = 1;
        kit.am().RunActions(Actiontype::Pause_Click, 1, 0);
        EXPECT_EQ(kit.Count("Admob_RWD_Request"), 0) << "ad-break mode loads only on demand";
        int calls = 0;
        kit.am().ShowRewardVideoWithCallback([&](bool) { ++calls; });
        AdBreakPopHandler* pop = AdBreakPopHandler::Instance.get();
        ASSERT_NE(pop, nullptr);
        // No frame has run since the request, so the pop-up opens and the load starts within the
        // call itself.
        EXPECT_TRUE(pop->IsOpened);
        EXPECT_EQ(kit.Count("Admob_RWD_Request"), 1);
        kit.Seconds(1);
        // With no fill there is nothing to watch: the failure closes the pop-up and this round
        // ends here.
        if (fill == SimFill::NoFill) {
            EXPECT_EQ(kit.Count("Admob_RWD_Failed"), 1);
            EXPECT_FALSE(pop->IsOpened);
            continue;
        }
        EXPECT_EQ(kit.Count("Admob_RWD_Loaded"), 1);
        // Nobody asked again: in this mode a video shows itself once it has loaded.
        EXPECT_EQ(kit.Count("Admob_RWD_Show"), 1);
        std::string why;
        ASSERT_TRUE(kit.net->Watch(why));
        kit.Frames(2);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(pop->IsOpened);
        // Normal mode would have reached 2 by now.
        EXPECT_EQ(kit.Count("Admob_RWD_Request"), 1) << "no new request after the video in ad-break mode";
    }
}

// The second call comes while the first is still loading and the third after it has loaded. Both
// are turned away with the same log line, hence two lines but one request.
TEST(AdControllerInterstitial, TwoRequestsSendOneRequestEvent) {
    AdsKit kit;
    kit.Frames(2);
    kit.ac().RequestAdmobInterstitial();
    kit.ac().RequestAdmobInterstitial();
    kit.Seconds(1);
    kit.ac().RequestAdmobInterstitial();  // loaded: ready already
    EXPECT_EQ(kit.Count("Admob_INT_Request"), 1);
    EXPECT_EQ(kit.Count("Admob_INT_Loaded"), 1);
    EXPECT_EQ(kit.Logged("IIIIIIIIIIIIII Admob Ad Ready Already(interstitial) so returning"), 2);
}

TEST(AdControllerBanner, ABannerLoadingOnAPageWithoutBannersIsHiddenAtOnce) {
    AdsKit kit;
    kit.Frames(2);
    kit.am().IsForceHideBannerAd = false;
    kit.am().RunActions(PageType::Pause, 1, 0);  // the default banner page: requests one
    EXPECT_EQ(kit.Count("Admob_BAN_Request"), 1);
    // Leaves the banner page while the request is in flight, so the answer arrives on a page where
    // the banner must not appear. It is kept loaded but hidden, and the return to Pause shows it
    // without another request.
    kit.am().RunActions(PageType::LvlSelection, 1, 0);  // no banner here, before it loads
    kit.Seconds(1);
    EXPECT_TRUE(kit.ac().IsAdmobBannerAdLoaded);
    EXPECT_FALSE(kit.net->bannerVisible());
    EXPECT_FALSE(kit.ac().IsShowingAdmobBannerAd);
    kit.am().RunActions(PageType::Pause, 1, 0);
    kit.Frames(1);
    EXPECT_TRUE(kit.net->bannerVisible());
    EXPECT_EQ(kit.Count("Admob_BAN_Request"), 1) << "a banner stays for the run";
}

TEST(AppOpenAdManagerTest, ShowsWithinFourHoursNotWhileShowingNeverAfter) {
    AdsKit kit({.tune = [](ads::SimSettings& s) { s.viewer = Viewer::Hold; }});
    kit.Seconds(1);
    AppOpenAdManager& m = AppOpenAdManager::Instance();
    ASSERT_TRUE(m.IsAdAvailable());
    kit.net->NotifyAppState(ads::AppState::Foreground);
    kit.Frames(2);
    ASSERT_TRUE(kit.net->showing());
    EXPECT_EQ(kit.net->showing()->format, ads::SimFormat::AppOpen);
    EXPECT_TRUE(m.isShowingAd);
    // A second return to the foreground with the ad still up must not raise the show count from 1.
    kit.net->NotifyAppState(ads::AppState::Foreground);
    kit.Frames(2);
    EXPECT_EQ(kit.net->counts().shows[3], 1) << "a return while it shows does nothing";
    std::string why;
    kit.Seconds(4);
    ASSERT_TRUE(kit.net->CloseEarly(why)) << why;
    kit.Seconds(1);  // dismissed: a fresh one loads
    EXPECT_FALSE(m.isShowingAd);
    ASSERT_TRUE(m.IsAdAvailable());
    kit.net->NotifyAppState(ads::AppState::Foreground);
    kit.Frames(2);
    EXPECT_EQ(kit.net->counts().shows[3], 2) << "the next return shows the fresh one";
    kit.Seconds(4);
    ASSERT_TRUE(kit.net->CloseEarly(why)) << why;
    kit.Seconds(1);
    // 4 * 3600 + 1 = 14401 s, one second past the limit, so the ad loaded after the last dismissal
    // is too old.
    DeviceClock::SetOffset(4 * 3600 + 1);
    EXPECT_FALSE(m.IsAdAvailable());
    kit.net->NotifyAppState(ads::AppState::Foreground);
    kit.Frames(2);
    EXPECT_EQ(kit.net->counts().shows[3], 2) << "older than 4 hours: never shown";
    // The offset is static and would carry into later tests. Only EXPECT checks stand between
    // setting and clearing it; a failing ASSERT there would return early and leave the clock
    // shifted.
    DeviceClock::SetOffset(0);
}

TEST(FullScreenControllerTest, FirstLaunchLeavesAndReentersFullScreenLaterLaunchesDoNothing) {
    RecordingDevice& device = Device::Recording();
    // The recording device is shared, so changes are counted from this baseline rather than from
    // zero.
    const std::size_t before = device.fullScreenChanges().size();
    {
        AdsKit kit;
        EXPECT_EQ(device.fullScreenChanges().size(), before + 1);
        EXPECT_FALSE(device.fullScreen());
        // Still out of full screen at 0.9 s and back in it at 0.9 + 0.2 = 1.1 s, which brackets
        // the delay from both sides.
        kit.Seconds(0.9);
        EXPECT_FALSE(device.fullScreen());
        kit.Seconds(0.2);
        EXPECT_TRUE(device.fullScreen());
        EXPECT_EQ(Prefs::GetInt("EnableFullScreen", 0), 1);
        // A later launch on the same store: the component finds the key and does nothing.
        const std::size_t now = device.fullScreenChanges().size();
        kit.app->engine().CreateObject("Again")->AddComponent<FullScreenController>();
        // Longer than the 1.1 s that covered the first launch, so a delayed change would be
        // noticed too.
        kit.Seconds(1.5);
        EXPECT_EQ(device.fullScreenChanges().size(), now);
    }
}

}  // namespace
}  // namespace zs
