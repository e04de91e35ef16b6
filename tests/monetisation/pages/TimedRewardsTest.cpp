// Daily gift and offline earnings as the menu visits meet them: the stamps, the decision
// at each visit, the amounts, the toasts and one payment per opening.

#include "monetisation/DateController.h"
#include "monetisation/DateStamp.h"
#include "monetisation/DailyGiftPage.h"
#include "monetisation/OfflineEarningsPage.h"
#include "monetisation/WelcomeGiftPage.h"
#include "monetisation/pages/PagesTestKit.h"
#include "platform/net/Network.h"
#include "scenes/FrameworkObject.h"

namespace zs::test {
namespace {

// The tests move the clock with Hours and then make a MenuVisit, because a page opens as the
// outcome of a visit and not by time passing alone. Spans count from the two stamps left by the
// first visit in SetUp.
class TimedRewards : public PagesTest {
protected:
    // The sample menu reports the menu page 1 s after it starts, as a game's menu does.
    void SetUp() override {
        Log::SetEcho(false);
        Open("MenuSample");
        // Runs past the 1 s report, so the first menu visit is over and both stamps exist when a
        // test body starts.
        Run(1.2f);
    }
    bool Daily() { return Shown("DailyGiftPage"); }
    bool Offline() { return Shown("OfflineEarningsPage"); }
    // Closes both pages without claiming, whether they are up or not, so that a page left from one
    // visit is not taken for the result of the next.
    void CloseAll() {
        if (auto* p = DailyGiftPage::Instance.get()) p->Close();
        if (auto* p = OfflineEarningsPage::Instance.get()) p->Close();
        Run(0.05f);
    }
};

// The steps add up from the first start: 0.5 h opens nothing, 1 h opens offline earnings, and 1 +
// 23 = 24 h opens the daily gift.
TEST_F(TimedRewards, FreshInstallOffersOfflineAfterAnHourAndTheDailyGiftAfterADay) {
    EXPECT_TRUE(Prefs::HasKey("OfflineEarningsLastTime"));
    EXPECT_TRUE(Prefs::HasKey("DailyGiftLastTime"));
    EXPECT_FALSE(Daily() || Offline()) << "first menu visit";
    Hours(0.5);
    MenuVisit();
    EXPECT_FALSE(Daily() || Offline()) << "half an hour in";
    Hours(0.5);
    MenuVisit();
    EXPECT_TRUE(Offline()) << "an hour after the first start";
    EXPECT_FALSE(Daily());
    CloseAll();
    Hours(23);
    MenuVisit();
    EXPECT_TRUE(Daily()) << "a day after the first start";
}

// One visit opens one page, and the daily gift goes first. The offline stamp must stay put while
// its page waits: at the second visit its 30 h still count, cut to the limit of 5. Had the first
// visit moved the stamp, nothing would be due.
TEST_F(TimedRewards, BothDueOpensTheDailyGiftThenOfflineWithItsOldStamp) {
    Hours(30);
    MenuVisit();
    EXPECT_TRUE(Daily());
    EXPECT_FALSE(Offline());
    CloseAll();
    MenuVisit();
    ASSERT_TRUE(Offline()) << "its hours still count from the first start";
    EXPECT_EQ(OfflineEarningsPage::Instance->offlineEarningcount, 5 * ad().OfflineBonus_Hour);
}

// Hours are cut down to whole ones and paid at 200 each: 0.99 h gives 0 and no page, 4.9 h gives 4
// × 200 = 800, and 17 h stops at 5 × 200 = 1000.
TEST_F(TimedRewards, OfflineEarningsPayWholeHoursUpToFive) {
    struct Case {
        double hours;
        bool opens;
        int pays;
    };
    for (Case c : {Case{0.99, false, 0}, Case{1.0, true, 200}, Case{4.9, true, 800}, Case{17, true, 1000}}) {
        // Opened anew for each case, so that stamps and coins start over and Coins() can be
        // compared with this case's pay alone.
        Open("MenuSample");
        Run(1.2f);
        ad().M_Ad_Configs.DailyGiftsPopDesign = 0;  // 17 h passes no day, but keep it out of the way
        ad().RewardToWatchAnotherVideo = 0;         // the toast's addend has its own test
        Hours(c.hours);
        MenuVisit();
        ASSERT_EQ(Offline(), c.opens) << c.hours << " h";
        if (!c.opens) continue;
        EXPECT_EQ(Label("OfflineEarningsPage/PopUp/Coins"), std::to_string(c.pays)) << c.hours << " h";
        Run(1.5f);
        Press("OfflineEarningsPage/PopUp/Btn_Claim");
        EXPECT_EQ(Coins(), c.pays) << c.hours << " h";
        EXPECT_EQ(Toast(), std::to_string(c.pays) + " coins added successfully");
    }
}

// The offsets from the stamps run -5, 0.9, 1.0, 23.9 and 24 h. A negative span must neither open a
// page nor move a stamp to the earlier time; if it did, offline earnings would already be due at
// the 0.9 h visit.
TEST_F(TimedRewards, ClockSetBackBehindTheStampsWaitsFromTheStamps) {
    Hours(-5);
    MenuVisit();
    EXPECT_FALSE(Daily() || Offline()) << "spans are negative";
    Hours(5.9);
    MenuVisit();
    EXPECT_FALSE(Offline()) << "0.9 h after the stamp";
    Hours(0.1);
    MenuVisit();
    EXPECT_TRUE(Offline()) << "1 h after the stamp";
    CloseAll();
    Hours(22.9);  // 23.9 h after the daily stamp
    MenuVisit();
    EXPECT_FALSE(Daily());
    // By now offline earnings has many hours due again, so its page is closed before the visit
    // that should bring the daily gift.
    CloseAll();
    Hours(0.1);
    MenuVisit();
    EXPECT_TRUE(Daily());
}

// The day runs from the opening, not from a claim: closing without claiming still uses up that
// gift. 23.9 h after the opening nothing comes, and 0.1 h later the next one does.
TEST_F(TimedRewards, DailyGiftClosedUnclaimedPaysNothingAndWaitsADayFromThatOpening) {
    ad().M_Ad_Configs.OfflineEarningsPopDesign = 0;
    Hours(24);
    MenuVisit();
    ASSERT_TRUE(Daily());
    Run(3);
    Press("DailyGiftPage/PopUp/Btn_Close");
    EXPECT_FALSE(Daily());
    EXPECT_EQ(Coins(), 0);
    Hours(23.9);
    MenuVisit();
    EXPECT_FALSE(Daily());
    Hours(0.1);
    MenuVisit();
    EXPECT_TRUE(Daily());
}

// The addend changes only what the toast says: with 50 the player is paid 1000 and reads 1050. A
// doubled claim pays 2000, and only once the video has ended.
TEST_F(TimedRewards, DoubledDailyGiftAndTheToastAddend) {
    struct Case {
        int addend;
        bool doubled;
        int paid;
        int toast;
    };
    for (Case c : {Case{0, true, 2000, 2000}, Case{50, false, 1000, 1050}, Case{0, false, 1000, 1000}}) {
        Open("MenuSample");
        Run(1.2f);
        ad().RewardToWatchAnotherVideo = c.addend;
        Hours(24);
        MenuVisit();
        ASSERT_TRUE(Daily());
        Run(1.5f);
        if (c.doubled) {
            Press("DailyGiftPage/PopUp/Btn_ClaimDouble");
            EXPECT_EQ(Coins(), 0) << "nothing before the video ends";
            Video(true);
        } else {
            Press("DailyGiftPage/PopUp/Btn_Claim");
        }
        EXPECT_EQ(Coins(), c.paid);
        EXPECT_EQ(Toast(), std::to_string(c.toast) + " coins added successfully");
        // Just past the 1.5 s for which the page stays up after a claim.
        Run(1.6f);
        EXPECT_FALSE(Daily()) << "closes 1.5 s after the claim";
    }
}

// The doubling depends on the reward, the payment does not: a video that ends without one still
// pays the single 1000.
TEST_F(TimedRewards, AVideoWithoutItsRewardPaysThePlainAmount) {
    Hours(24);
    MenuVisit();
    Run(1.5f);
    Press("DailyGiftPage/PopUp/Btn_ClaimDouble");
    Video(false);
    EXPECT_EQ(Coins(), 1000);
}

// Pay once per opening: the page stays up 1.5 s after a claim with its buttons on screen.
TEST_F(TimedRewards, ASecondPressWhileThePageIsStillUpPaysNothing) {
    struct Case {
        const char* page;
        const char* first;
        bool firstIsVideo;
        const char* second;
        bool secondIsVideo;
        int paid;
    };
    // The amount is settled by the first claim: 1000 for a plain one, 2000 for one with a video.
    // Offline earnings reaches the same figures because 6 h are cut to 5 × 200 = 1000.
    const Case cases[] = {
        {"DailyGiftPage", "Btn_Claim", false, "Btn_Claim", false, 1000},
        {"DailyGiftPage", "Btn_Claim", false, "Btn_ClaimDouble", true, 1000},
        {"DailyGiftPage", "Btn_ClaimDouble", true, "Btn_ClaimDouble", true, 2000},
        {"OfflineEarningsPage", "Btn_Claim", false, "Btn_Claim", false, 1000},
        {"OfflineEarningsPage", "Btn_ClaimDouble", true, "Btn_Claim", false, 2000},
    };
    for (const Case& c : cases) {
        Open("MenuSample");
        Run(1.2f);
        // Compared as a std::string, since == on two const char* would compare addresses.
        const bool daily = std::string(c.page) == "DailyGiftPage";
        Hours(daily ? 24 : 6);
        if (!daily) ad().M_Ad_Configs.DailyGiftsPopDesign = 0;
        MenuVisit();
        ASSERT_TRUE(Shown(c.page)) << c.page;
        Run(1.5f);
        const std::string base = std::string(c.page) + "/PopUp/";
        Press(base + c.first);
        if (c.firstIsVideo) Video(true);
        // Either claim has to switch off both buttons, otherwise a plain claim could be followed
        // by a doubled one.
        EXPECT_FALSE(Pressable(base + "Btn_Claim")) << c.page;
        EXPECT_FALSE(Pressable(base + "Btn_ClaimDouble")) << c.page;
        // The buttons are off; a press that reaches the operations anyway pays nothing either.
        if (daily) {
            DailyGiftPage::Instance->ClaimBtnClick();
            DailyGiftPage::Instance->ClaimVideoBtnClick();
        } else {
            OfflineEarningsPage::Instance->ClaimBtnClick();
            OfflineEarningsPage::Instance->Claim_DoubleClick();
        }
        // Both operations were called above in every case; this flag decides whether a video then
        // ends as well. Its reward must find the opening already paid.
        if (c.secondIsVideo) Video(true);
        Run(0.5f);
        EXPECT_EQ(Coins(), c.paid) << c.page << " " << c.first << " then " << c.second;
    }
}

// A video's reward belongs to the opening that asked for it. Here the answer arrives while a
// second opening is up: it must pay nothing and must leave that opening's own claim available.
TEST_F(TimedRewards, ALateVideoOfAnEarlierOpeningPaysNothing) {
    Hours(24);
    MenuVisit();
    Run(1.5f);
    Press("DailyGiftPage/PopUp/Btn_ClaimDouble");  // no video comes
    Press("DailyGiftPage/PopUp/Btn_Close");
    Hours(24);
    MenuVisit();
    ASSERT_TRUE(Daily());
    Video(true);  // the first opening's video ends now
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Pressable("DailyGiftPage/PopUp/Btn_Claim"));
}

// The second text begins with digits, so a parser that stopped at the first bad character would
// take it for a very old stamp. Both have to be refused whole, which gives a span of zero even
// with the clock 48 h on.
TEST_F(TimedRewards, AStampThatDoesNotParseReadsAsNowAndIsRewrittenAtTheNextOpening) {
    Prefs::SetString("OfflineEarningsLastTime", "not a stamp");
    Prefs::SetString("DailyGiftLastTime", "12x");
    Hours(48);
    MenuVisit();
    EXPECT_FALSE(Daily() || Offline()) << "read as now: nothing due";
    // Opened directly, because with unreadable stamps no visit would open it. Opening is what
    // writes a readable stamp again.
    OfflineEarningsPage::Instance->Open(2);
    EXPECT_TRUE(DateStamp::Parse(Prefs::GetString("OfflineEarningsLastTime")));
    DailyGiftPage::Instance->Open();
    EXPECT_TRUE(DateStamp::Parse(Prefs::GetString("DailyGiftLastTime")));
}

TEST_F(TimedRewards, StampsHoldTheDeviceClockInTheStoredForm) {
    DailyGiftPage::Instance->Open();
    auto ticks = DateStamp::Parse(Prefs::GetString("DailyGiftLastTime"));
    ASSERT_TRUE(ticks);
    // Equality can be exact because no frame runs and the clock is not moved between the opening
    // and this check.
    EXPECT_EQ(*ticks, DateStamp::TicksFromUnix(DeviceClock::Now()));
}

// The answer is remembered: after one claim IsDue turns false and OpenIfDue refuses, so the
// start-up cannot offer the gift twice.
TEST_F(TimedRewards, WelcomeGiftPaysOnceAndContinuesTheStartUp) {
    auto* page = WelcomeGiftPage::instance.get();
    ASSERT_TRUE(page);
    ad().WelcomeGiftReward = 500;
    EXPECT_TRUE(WelcomeGiftPage::IsDue());
    EXPECT_TRUE(page->OpenIfDue());
    Run(0.5f);
    Press("WelcomeGiftPage/PopUp/Btn_Claim");
    // The button was pressed just before; this second call goes straight to the handler and must
    // add nothing to the 500.
    page->claimBtnClick();
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(Shown("WelcomeGiftPage"));
    EXPECT_FALSE(WelcomeGiftPage::IsDue()) << "answered: never again on this install";
    EXPECT_FALSE(page->OpenIfDue());
}

}  // namespace
}  // namespace zs::test

namespace zs::test {
namespace {

// The whole road of a doubled gift through the simulated ad network: the video the
// framework preloads, shown by the adapter, watched to its end, its reward handed to the
// page on the main loop. Offline at start, so the defaults rule and the preload happens.
TEST(TimedRewardsThroughTheAdNetwork, DoubledDailyGiftPaysOnceAfterTheVideo) {
    // Works without the page fixture: a whole GameApp is driven by the Driver's text commands, so
    // frames, network, clock and presses all go through one door.
    Log::SetEcho(false);
    GameAppOptions o;
    o.firstScene = "MenuSample";
    GameApp app(o);
    std::string error;
    ASSERT_TRUE(app.Start(error)) << error;
    Network::SetReachability(NetworkReachability::NotReachable);  // after the start, which sets it
    Driver driver(app, 1.0f / 60);
    // Sends one command as JSON text and returns the parsed reply. A refused command marks the
    // test as failed but does not stop it, and the message shows both sides.
    auto ask = [&](const nlohmann::json& r) {
        auto reply = nlohmann::json::parse(driver.Handle(r.dump()));
        EXPECT_TRUE(reply.value("ok", false)) << r.dump() << " -> " << reply.dump();
        return reply;
    };
    ask({{"cmd", "step"}, {"frames", 2}});  // the reader has found no network: defaults rule
    ask({{"cmd", "network"}, {"reachable", true}});
    ask({{"cmd", "advance"}, {"seconds", 5}});  // the launch action preloads a rewarded video
    const nlohmann::json ads = ask({{"cmd", "ads"}});
    // Checked before the clock moves: without a loaded video the double claim further down would
    // have nothing to show.
    ASSERT_EQ(ads["formats"]["rewarded"].value("loads", 0), 1) << ads.dump();
    ask({{"cmd", "clock"}, {"add", 24 * 3600}});
    // Loading the menu again makes the visit at which the gift, now a full day old, is decided.
    // The 2.5 s after it cover the menu's 1 s delay.
    ask({{"cmd", "load"}, {"scene", "MenuSample"}});
    ask({{"cmd", "advance"}, {"seconds", 2.5}});
    const std::string page = std::string(FrameworkObject::kPagesPath) + "/DailyGiftPage";
    ask({{"cmd", "press"}, {"object", page + "/PopUp/Btn_ClaimDouble"}});
    EXPECT_EQ(StaticVariables::_iTotalCoins, 0) << "nothing before the video ends";
    ask({{"cmd", "advance"}, {"seconds", 40}});  // the video plays to its end by itself
    EXPECT_EQ(StaticVariables::_iTotalCoins, 2000);
    // The default of -1 makes a missing field fail too. One reward and 2000 coins together show
    // that the payment came from a single video.
    EXPECT_EQ(ask({{"cmd", "ads"}}).value("rewards", -1), 1);
}

}  // namespace
}  // namespace zs::test
