/*
 * Drives the whole application, started headless by AdsKit, and checks which adverts, scenes,
 * pop-ups and stored counts follow from what is reported to the ad manager. A test edits the live
 * record or the manager's fields, reports an action or page through RunActions, runs frames, then
 * reads analytics events with Count and log lines with Logged. Preferences, clock, log and pop-up
 * hooks are shared by the process, so table-driven tests that need a fresh start build a new kit
 * for each row. Changes to the record or the document address must come before the call or frame
 * that reads them.
 */
#include <gtest/gtest.h>
#include <array>
#include <chrono>
#include <thread>
#include <sqlite3.h>

#include "app/ConfigServer.h"
#include "monetisation/AdsKit.h"
#include "platform/content/ContentDir.h"
#include "platform/engine/Time.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zs {
namespace {

using adskit::AdsKit;

// Runs frames until the game clock reads `t` (the clock stands still under an advert).
void RunTo(AdsKit& kit, double t, float dt = 0.25f) {
    // The frame cap ends the loop even if the clock never reaches `t`. The clock may overshoot by
    // up to one `dt`, so tests with narrow time windows pass 1/60 instead of the default quarter
    // second.
    for (int i = 0; i < 100000 && Time::time() < t; ++i) kit.Frames(1, dt);
}

// An interstitial loaded and waiting, then `action` reported.
int ShowsAfter(AdsKit& kit, Actiontype action, int level) {
    // The second of frames gives the request time to load, so a zero result means the manager
    // refused and not that no advert was ready.
    kit.ac().RequestAdmobInterstitial();
    kit.Seconds(1);
    // Events pile up over the kit's life, hence the difference. No frame runs between the report
    // and the second count, so only a show recorded inside RunActions itself is counted.
    const int before = kit.Count("Admob_INT_Show");
    kit.am().RunActions(action, level, 0);
    return kit.Count("Admob_INT_Show") - before;
}

TEST(AdManagerDefaults, OnlyLevelWinAndFailShowInterstitialsBannerOnlyOnPause) {
    AdsKit kit;
    kit.Frames(2);
    for (int a = 0; a < Ad_Configs::kActionCount; ++a) {
        SCOPED_TRACE(Ad_Configs::ActionLabel(a));
        kit.am().M_Ad_Configs.LastAdShownTime = -1000;  // the delay is another test's
        const bool shows = a == static_cast<int>(Actiontype::Lvl_Win) || a == static_cast<int>(Actiontype::Lvl_Fail);
        EXPECT_EQ(ShowsAfter(kit, static_cast<Actiontype>(a), 5), shows ? 1 : 0);
        kit.Seconds(4);  // the advert plays out
    }
    // A raised force-hide flag, which opening the menu advert leaves behind, would mask the page
    // table checked here.
    kit.am().IsForceHideBannerAd = false;
    for (int p = 0; p < Ad_Configs::kPageCount; ++p) {
        SCOPED_TRACE(Ad_Configs::PageLabel(p));
        kit.am().RunActions(static_cast<PageType>(p), 5, 0);
        kit.Seconds(1);
        EXPECT_EQ(kit.net->bannerVisible(), p == static_cast<int>(PageType::Pause));
    }
}

// An interstitial is requested early, so the final count of zero cannot be put down to an empty
// slot. The frames add up to about 2.92 s at the first check and 3.42 s at the second, either side
// of the three-second wait.
TEST(AdManagerDefaults, NoLaunchAdvertAndTheMenuOpensAfterThreeSeconds) {
    AdsKit kit;
    kit.Frames(1);
    EXPECT_EQ(kit.app->engine().activeScene().name, "Loading");
    kit.ac().RequestAdmobInterstitial();
    kit.Seconds(2.9);
    EXPECT_EQ(kit.app->engine().activeScene().name, "Loading");
    kit.Seconds(0.5);
    EXPECT_EQ(kit.app->engine().activeScene().name, AdManager::kMenuScene);
    // Runs past the moment, three seconds after the menu loads, at which an enabled launch advert
    // would show.
    kit.Seconds(4);
    EXPECT_EQ(kit.Count("Admob_INT_Show"), 0);
    EXPECT_EQ(Prefs::GetInt("SessionCount", 0), 1);
}

TEST(AdManagerStartUp, TheMenuOpensAfterThreeSecondsAtOnceWithItsPictureOrWhenTheConfigurationSaysSo) {
    struct Case {
        const char* name;
        bool picture;           // the menu picture is there before the start
        double restartAt;       // the configuration turns menu adverts off then (-1: never)
        double opensBy, notBy;  // game seconds
    } cases[] = {{"plain", false, -1, 3.2, 2.9}, {"picture there", true, -1, 0.2, -1}, {"menu adverts off", false, 1, 1.2, 0.9}};
    // A negative `restartAt` or `notBy` skips that step. The plain row must still be closed at 2.9
    // s and open by 3.2 s; the picture row has no closed check because it opens almost at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsKit kit;
        if (c.picture) kit.am().MenuAdTexture = Sprite::Solid("menu_ad", 8, 8);
        auto menuOpen = [&] { return kit.app->engine().activeScene().name == AdManager::kMenuScene; };
        if (c.restartAt >= 0) {
            // Sixtieths of a second are needed here: a quarter-second step could jump most of the
            // 0.3 s window between `notBy` and `opensBy`.
            RunTo(kit, c.restartAt, 1.0f / 60);
            kit.am().RestartMenuOpeningWithoutWait();
        }
        if (c.notBy > 0) {
            RunTo(kit, c.notBy, 1.0f / 60);
            EXPECT_FALSE(menuOpen());
        }
        RunTo(kit, c.opensBy, 1.0f / 60);
        EXPECT_TRUE(menuOpen());
        // The early openings must also cancel the ordinary three-second one. Running on for four
        // seconds would expose a second load in the log count.
        kit.Seconds(4);
        EXPECT_EQ(kit.Logged("------------- LoadScene call"), 1) << "the menu loads once";
    }
}

// The first advert shows at about 101 s, so with a delay of 30 the next is due at about 131 s. The
// try at 121 s is refused and the one at 133 s succeeds. In the paused run, counting the 40 s
// would make the gap at 121 s about 60 s and wrongly let the advert through.
TEST(AdManagerDelay, AdDelayRunsOnTheGameClockAndPausedTimeDoesNotCount) {
    for (bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "paused 40 s between" : "no pause");
        AdsKit kit({.tune = [](ads::SimSettings& s) { s.closeButtonSeconds = 0; }});
        kit.Frames(2);
        ASSERT_EQ(kit.am().M_Ad_Configs.AdDelay, 30);
        RunTo(kit, 100);
        EXPECT_EQ(ShowsAfter(kit, Actiontype::Lvl_Win, 5), 1);
        if (pause) {
            // At time scale 0 the frames still run but the game clock does not move, so RunTo(120)
            // below covers the same game time in both runs.
            Time::SetTimeScale(0);
            kit.Seconds(40);
            Time::SetTimeScale(1);
        }
        RunTo(kit, 120);
        // Logged counts everything since the last ForgetLog, so clearing here ties the single wait
        // message to the refusal that follows.
        kit.ForgetLog();
        EXPECT_EQ(ShowsAfter(kit, Actiontype::Lvl_Fail, 5), 0);
        EXPECT_EQ(kit.Logged("------- Wait for addelay or Ads Not Activated"), 1);
        RunTo(kit, 132);
        EXPECT_EQ(ShowsAfter(kit, Actiontype::Lvl_Fail, 5), 1);
    }
}

// With a start level of 3, entering level 2 already requests an interstitial. Winning level 2
// leaves it unused, and winning level 3 shows it: the bound is inclusive.
TEST(AdManagerStartLevel, InGamePreloadsALevelEarlyAndShowsFromTheStartLevel) {
    AdsKit kit;
    kit.Frames(2);
    kit.am().M_Ad_Configs.AdStartFromlvl = 3;
    kit.am().RunActions(PageType::InGame, 2, 0);
    EXPECT_EQ(kit.Count("Admob_INT_Request"), 1);
    kit.Seconds(1);
    kit.am().RunActions(Actiontype::Lvl_Win, 2, 0);
    EXPECT_EQ(kit.Count("Admob_INT_Show"), 0);
    kit.am().RunActions(Actiontype::Lvl_Win, 3, 0);
    EXPECT_EQ(kit.Count("Admob_INT_Show"), 1);
}

// The menu opens at about 3 s, so the advert is due at about 6 s. The checks fall at roughly 5.9 s
// and 6.4 s.
TEST(AdManagerLaunch, LaunchAdShowsOnceThreeSecondsAfterTheMenuLoads) {
    AdsKit kit;
    kit.Frames(1);
    kit.am().M_Ad_Configs.M_Ad_ButtonAction[0].IsActive = true;
    kit.am().M_Ad_Configs.AdStartFromlvl = 0;  // as a document without AdStartLvl: the launch reports level 1
    kit.ac().RequestAdmobInterstitial();
    kit.Seconds(3.2);
    ASSERT_EQ(kit.app->engine().activeScene().name, AdManager::kMenuScene);
    kit.Seconds(2.7);
    EXPECT_EQ(kit.Count("Admob_INT_Show"), 0);
    kit.Seconds(0.5);
    EXPECT_EQ(kit.Count("Admob_INT_Show"), 1);
    kit.Seconds(5);
    // Moves the last show far into the past so that the delay cannot explain the refusal; only the
    // once-a-launch rule is left.
    kit.am().M_Ad_Configs.LastAdShownTime = -1000;
    EXPECT_EQ(ShowsAfter(kit, Actiontype::Launch_Ad, 1), 0) << "at most once a launch";
}

// The first menu report opens the picture advert alone and hides the banner. The second lifts the
// hiding and picks at most one pop-up: at 30 and 30 hours both spans are long enough but the gift
// wins, at 5 and 2 offline earnings open, and at 5 and 0.5 neither does.
TEST(AdManagerMenu, TheMenuAdvertOpensOnceThenTheDailyGiftOrOfflineEarnings) {
    struct Case {
        double dailyHours, offlineHours;
        int gift, offline;
    } cases[] = {{30, 30, 1, 0}, {5, 2, 0, 1}, {5, 0.5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dailyHours);
        AdsKit kit;
        kit.Frames(2);
        int menuAd = 0, gift = 0, offline = 0;
        double hours = 0;
        // The hooks live in a shared object and capture this row's locals by reference. AdsKit's
        // destructor empties that object before taking the app down, so the hooks do not outlive
        // their use.
        FrameworkPopUps& p = FrameworkPopUps::Get();
        p.MenuAdPageOpen = [&] { ++menuAd; };
        p.DailyGiftPageOpen = [&] { ++gift; };
        p.OfflineEarningsPageOpen = [&](double h) { ++offline, hours = h; };
        p.DailyGiftSpanHours = [&] { return c.dailyHours; };
        p.OfflineEarningsSpanHours = [&] { return c.offlineHours; };
        kit.am().MenuAdTexture = Sprite::Solid("menu_ad", 8, 8);
        kit.am().RunActions(PageType::Menu, 1, 0);
        EXPECT_EQ(menuAd, 1);
        EXPECT_EQ(gift + offline, 0);
        EXPECT_TRUE(kit.am().IsForceHideBannerAd);
        kit.am().RunActions(PageType::Menu, 1, 0);
        EXPECT_EQ(menuAd, 1);
        EXPECT_FALSE(kit.am().IsForceHideBannerAd);
        EXPECT_EQ(gift, c.gift);
        EXPECT_EQ(offline, c.offline);
        if (c.offline) EXPECT_DOUBLE_EQ(hours, c.offlineHours);
    }
}

TEST(AdManagerPages, NavigationCountsStartAtOneAndCountEachVisit) {
    AdsKit kit;
    kit.Frames(2);
    ASSERT_FALSE(Prefs::HasKey("LevelsPageNavigationCount"));
    kit.am().RunActions(PageType::LvlSelection, 1, 0);
    // A missing key counts as 1 and the visit adds one, so the first visit stores 2. Two visits to
    // the upgrade page therefore give 3.
    EXPECT_EQ(Prefs::GetInt("LevelsPageNavigationCount", 0), 2);
    EXPECT_EQ(kit.am().PageNavigateCount, 2);
    kit.am().RunActions(PageType::Upgrade, 1, 0);
    kit.am().RunActions(PageType::Upgrade, 1, 0);
    EXPECT_EQ(Prefs::GetInt("UpgradePageNavigationCount", 0), 3);
    // Deferred writes, committed off the main thread; the app losing its focus (a phone
    // sending it to the background, where it may be killed) commits them at once.
    auto* store = dynamic_cast<SqlitePrefsStore*>(Prefs::Store().get());
    ASSERT_TRUE(store && store->IsPersistent());
    Device::SetFocus(false);
    EXPECT_EQ(store->PendingDeferred(), 0u);
    Device::SetFocus(true);
    // A second, read-only connection sees only what has been committed to the file, so values
    // still held in the store's memory cannot satisfy the check.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(store->File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Sorting by key fixes the order of the joined string compared below.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE key LIKE '%PageNavigationCount' ORDER BY key",
                                 -1, &st, nullptr), SQLITE_OK);
    std::string onDisk;
    while (sqlite3_step(st) == SQLITE_ROW)
        onDisk += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "=" +
                  std::to_string(sqlite3_column_int(st, 1)) + " ";
    // The statement must be finalised first: sqlite3_close refuses with SQLITE_BUSY while one is
    // still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(onDisk, "LevelsPageNavigationCount=2 UpgradePageNavigationCount=3 ");
}

// Level 5 is in all three lists. An unrated player gets the rating page and not the sharing page,
// a rated one the reverse, and the gift box opens beside either. Level 7 is in no list, so nothing
// opens.
TEST(AdManagerPages, LevelCompleteOpensRatingAndGiftBoxBothWhenListed) {
    struct Case {
        const char* isRated;
        int level;
        int rate, share, gift;
    } cases[] = {{"false", 5, 1, 0, 1}, {"true", 5, 0, 1, 1}, {"false", 7, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.isRated) + " level " + std::to_string(c.level));
        AdsKit kit;
        kit.Frames(2);
        // AdsKit starts the device offline, so the connection is turned on before the page is
        // reported.
        Network::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        int rate = 0, share = 0, gift = 0;
        FrameworkPopUps& p = FrameworkPopUps::Get();
        p.RatePageOpen = [&] { ++rate; };
        p.SharePageOpen = [&] { ++share; };
        p.GiftBoxPopUpOpen = [&] { ++gift; };
        Ad_Configs& cfg = kit.am().M_Ad_Configs;
        cfg.RatingPopInLevels = {2, 5};
        cfg.SharingPopInLevels = {5};
        cfg.GiftPopInLevels = {5};
        Prefs::SetString("IsRated", c.isRated);
        kit.am().RunActions(PageType::LCPage, c.level, 0);
        EXPECT_EQ(rate, c.rate);
        EXPECT_EQ(share, c.share);
        EXPECT_EQ(gift, c.gift);
    }
}

TEST(AdManagerRewarded, BeforeAnyLoadTheToastShowsAndNothingCallsBack) {
    AdsKit kit;
    kit.Frames(2);
    int calls = 0;
    kit.am().ShowRewardVideoWithCallback([&](bool) { ++calls; });
    // Leaves time for a late callback; none may come, not even one reporting failure.
    kit.Seconds(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(kit.Logged("RRRRR Show Admob reward ad not ready try other"), 1);
    GameObject* toast = kit.app->engine().FindAny("Toast/Panel/Text");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetComponent<Text>()->text(), "Reward ad not available now");
}

TEST(AdManagerRewarded, ACommonDocumentThatFailsLeavesNoRewardedRequestThatLaunch) {
    ConfigServer server(ContentPath("remote"));
    std::string error;
    ASSERT_TRUE(server.Start(0, error)) << error;
    server.SetFault("/allcomman.xml", {ServerFault::Kind::Status});
    // The network has to be on for the failing document to matter: offline, the kit starts with
    // the defaults counted as loaded.
    AdsKit kit({.network = true});
    kit.am().AllCommonUrl = server.Url("/allcomman.xml");  // before the reader starts
    kit.Seconds(2);
    ASSERT_NE(XMLReader::Instance.get(), nullptr);
    EXPECT_FALSE(XMLReader::Instance->IsXmlDataLoaded);
    kit.am().RunActions(Actiontype::Lvl_Win, 5, 0);
    kit.am().RunActions(Actiontype::Lvl_Fail, 5, 0);
    EXPECT_EQ(kit.Count("Admob_RWD_Request"), 0);
    int calls = 0;
    kit.am().ShowRewardVideoWithCallback([&](bool) { ++calls; });
    EXPECT_EQ(kit.Logged("RRRRR Show Admob reward ad not ready try other"), 1);
}

TEST(AdManagerStartUp, ASecondLoadFirstSceneAfterTheMenuStartedOnlyHidesTheLoadingScreen) {
    AdsKit kit;
    kit.Seconds(3.05);
    ASSERT_TRUE(kit.am().IsMenuLoaded);
    GameObject* loading = kit.am().Loading.get();
    ASSERT_NE(loading, nullptr);
    // The screen is shown again by hand so that its hiding can only come from the second
    // LoadFirstScene call.
    loading->SetActive(true);
    kit.ForgetLog();
    kit.am().LoadFirstScene();
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(kit.Logged("LoadFirstscene 2222"), 0);
    // Waits longer than the opening delay, so a second scheduled scene load would have reached the
    // log by then.
    kit.Seconds(4);
    EXPECT_EQ(kit.Logged("------------- LoadScene call"), 0);
}

TEST(AdManagerStartUp, TheLoadingTextCreepsToTheDrawnTargetAndTheFrameworkSurvives) {
    AdsKit kit;
    kit.Frames(1);
    const float target = kit.am().DummyLoadingvalue;
    EXPECT_GE(target, 0.3f);
    EXPECT_LE(target, 0.7f);
    // With the first frame this makes about 101 steps of 0.001, still under the lowest possible
    // target of 0.3, so the text does not depend on the number drawn.
    kit.Frames(100);
    Text* text = kit.am().LoadingTxt.get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Loading 10%") << "a tenth of a percent a frame";
    kit.Seconds(4);
    EXPECT_EQ(kit.app->engine().activeScene().name, AdManager::kMenuScene);
    EXPECT_NE(AdManager::instance.get(), nullptr);
    EXPECT_NE(AdController::Instance.get(), nullptr);
    EXPECT_NE(XMLReader::Instance.get(), nullptr);
    EXPECT_FALSE(kit.am().Loading->activeSelf());
}

// The configuration's "Debug" switch gates the framework's own diagnostic lines; the
// engine's lines and every error pass whatever it says. The shipped sample document turns
// it on; until it arrives the defaults keep it off.
TEST(AdManagerLog, TheConfigurationSwitchGatesTheFrameworksLinesNotTheEngines) {
    ConfigServer server(ContentPath("remote"));
    std::string error;
    ASSERT_TRUE(server.Start(0, error)) << error;
    // The delay leaves a stretch in which the defaults rule, so the switch can be checked both
    // before and after the document.
    server.SetFault("/allcomman.xml", {.kind = ServerFault::Kind::Delay, .seconds = 1});
    // Without `logAsConfigured` the kit would force the log on after the start and hide the effect
    // of the switch.
    AdsKit kit({.network = true, .logAsConfigured = true});
    kit.am().AllCommonUrl = server.Url("/allcomman.xml");
    kit.Frames(2);
    // Provokes one line of each kind: a framework diagnostic, an engine complaint about keeping a
    // child object, and an error for a page number out of range.
    auto report = [&] {
        kit.ForgetLog();
        kit.am().RunActions(PageType::Pause, 3, 0);
        GameObject* root = kit.app->engine().CreateObject("Root");
        GameObject* child = kit.app->engine().CreateObject("Child");
        child->transform().SetParent(&root->transform());
        kit.app->engine().DontDestroyOnLoad(child);
        kit.am().RunActions(static_cast<PageType>(99), 3, 0);
        // The first Logged call drains the log into the kit's own list, which the next two search
        // as well, so their order does not matter.
        return std::array{kit.Logged("------- RunActions pageType=Pause"), kit.Logged("is not a root object"),
                          kit.Logged("page 99 is not a PageType")};
    };
    EXPECT_FALSE(Log::Enabled()) << "off by the defaults";
    EXPECT_EQ(report(), (std::array{0, 1, 1}));

    // The document comes a wall-clock second late.
    for (int i = 0; i < 2000 && !XMLReader::Instance->IsXmlDataLoaded; ++i) {
        // Frames let the reader take in the answer while the sleeps let real time pass for the
        // server. The loop gives up after 2000 rounds, at least ten seconds.
        kit.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(XMLReader::Instance->IsXmlDataLoaded);
    EXPECT_TRUE(Log::Enabled()) << "the sample says Debug 1";
    EXPECT_EQ(report(), (std::array{1, 1, 1}));
}

TEST(AdManagerRotation, ShortPriorityAndRotationListsReadAsZero) {
    AdsKit kit;
    kit.Frames(2);
    Ad_Configs& c = kit.am().M_Ad_Configs;
    c.AdPriorityList = {};
    c.RotationAdsList = {1, 1, 1};
    c.RotationBannerAdsList = {};
    // Called after the lists are changed, because the starting indices have to be worked out from
    // the new contents.
    kit.am().SetInitialAdIndex();
    EXPECT_EQ(kit.am().AdIndexAtRAdsList, 0);
    EXPECT_EQ(kit.am().AdIndexAtBannerAdsList, 0);
    EXPECT_EQ(ShowsAfter(kit, Actiontype::Lvl_Win, 5), 1);
    EXPECT_EQ(kit.am().AdIndexAtRAdsList, 1) << "entry 0 missing reads 0: the slot advances";
    kit.am().IsForceHideBannerAd = false;
    kit.am().RunActions(PageType::Pause, 5, 0);
    // A second between the two reports gives a wrongly requested banner time to appear.
    kit.Seconds(1);
    kit.am().RunActions(PageType::Pause, 5, 0);
    EXPECT_FALSE(kit.net->bannerVisible()) << "an empty banner rotation holds no 1";
}

}  // namespace
}  // namespace zs
