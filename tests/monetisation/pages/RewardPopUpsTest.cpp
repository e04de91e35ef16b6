// The coins-added, gift box and watch-to-unlock pop-ups on the shipped framework object.

#include "monetisation/CoinsAddedPopUp.h"
#include "monetisation/GiftBoxPopUp.h"
#include "monetisation/WatchToUnlockPopUp.h"
#include "monetisation/pages/PagesTestKit.h"

#include <set>

namespace zs::test {
namespace {

using RewardPopUps = PagesTest;

TEST_F(RewardPopUps, CoinsAddedClaimAndDouble) {
    // With 300 announced, doubling pays 2 x 300 = 600. The addend of 50 goes into the toast alone,
    // 600 + 50 = 650, and not into the coins paid. A plain claim pays and names 300.
    struct Case {
        bool doubled;
        int addend;
        int paid;
        int toast;
    };
    for (Case c : {Case{true, 0, 600, 600}, Case{true, 50, 600, 650}, Case{false, 0, 300, 300}}) {
        // Each case compares the coin total itself, not a difference, so each one needs a fresh
        // store with no coins from the case before.
        Open("AdsCheckPage");
        ad().RewardToWatchAnotherVideo = c.addend;
        CoinsAddedPopUp::instance->Open(300, RewardDescType::WatchVideo);
        Run(0.1f);
        EXPECT_EQ(Label("CoinsAddedPopUp/PopUp/RewardDesc"), "300");
        EXPECT_EQ(Label("CoinsAddedPopUp/PopUp/Desc"), "Thank you for Watching!");
        if (c.doubled) {
            Press("CoinsAddedPopUp/PopUp/Btn_Claim2X");
            Video(true);
            EXPECT_TRUE(Shown("CoinsAddedPopUp")) << "closes 0.5 s later";
            // Paying on this press too would make 900 instead of 600. The frames run by Video,
            // Press and the line below add up to 0.6 s, enough to pass the 0.5 s closing delay.
            Press("CoinsAddedPopUp/PopUp/Btn_Claim");  // a press in that half second
            Run(0.5f);
        } else {
            Press("CoinsAddedPopUp/PopUp/Btn_Claim");
            // Calls the handler directly, past the checks Press makes on the button. A second
            // payment after closing would show as 600 instead of 300.
            CoinsAddedPopUp::instance->ClaimBtnClick();
        }
        EXPECT_FALSE(Shown("CoinsAddedPopUp"));
        EXPECT_EQ(Coins(), c.paid);
        EXPECT_EQ(Toast(), std::to_string(c.toast) + " coins added successfully");
        EXPECT_EQ(CoinsAddedPopUp::instance->gotCoins, 300) << "the announced amount is not changed";
    }
}

// A video that ends without its reward must neither pay nor use up the pop-up: the plain claim has
// to stay pressable, or the announced coins would be lost.
TEST_F(RewardPopUps, CoinsAddedDoubleWithoutRewardLeavesItOpen) {
    CoinsAddedPopUp::instance->Open(300, RewardDescType::Gift);
    Press("CoinsAddedPopUp/PopUp/Btn_Claim2X");
    Video(false);
    EXPECT_TRUE(Shown("CoinsAddedPopUp"));
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Pressable("CoinsAddedPopUp/PopUp/Btn_Claim"));
}

TEST_F(RewardPopUps, ThankYouLinesByDescription) {
    const std::pair<RewardDescType, const char*> lines[] = {
        {RewardDescType::WatchVideo, "Thank you for Watching!"}, {RewardDescType::Sharing, "Thank you for Sharing!"},
        {RewardDescType::Rating, "Thank you for Rating!"}, {RewardDescType::Notification, ""},
        {RewardDescType::Gift, "Claim your gift."}, {RewardDescType::Other, ""},
        {RewardDescType::WelcomeGift, ""}};  // left as it was: empty after Other
    // The pop-up is opened again and again in one app, so the label carries over from row to row.
    // The order matters for WelcomeGift: placed right after Gift, it would still read "Claim your
    // gift."
    for (auto [type, line] : lines) {
        CoinsAddedPopUp::instance->Open(10, type);
        EXPECT_EQ(Label("CoinsAddedPopUp/PopUp/Desc"), line) << static_cast<int>(type);
    }
}

TEST_F(RewardPopUps, GiftBoxPaysThroughOrAroundTheCoinsAddedPopUp) {
    // CoinsAddedPopDesign decides the route. At 1 the prize waits in the coins-added pop-up until
    // it is claimed there, and at 0 it is paid as soon as the video is rewarded. Both must end at
    // 700.
    for (float design : {1.0f, 0.0f}) {
        Open("AdsCheckPage");
        ad().M_Ad_Configs.CoinsAddedPopDesign = design;
        // A single entry makes the random draw certain, so the total can be checked exactly.
        ad().M_Ad_Configs.GiftBoxCoinsList = {700};
        GiftBoxPopUp::instance->Open();
        Run(0.1f);
        Press("GiftBoxPopUp/PopUp/Btn_Continue");
        Video(false);
        EXPECT_TRUE(Shown("GiftBoxPopUp")) << "no reward: stays open";
        Press("GiftBoxPopUp/PopUp/Btn_Continue");
        Video(true);
        EXPECT_FALSE(Shown("GiftBoxPopUp"));
        if (design == 1) {
            EXPECT_TRUE(Shown("CoinsAddedPopUp"));
            EXPECT_EQ(Label("CoinsAddedPopUp/PopUp/Desc"), "Claim your gift.");
            EXPECT_EQ(Coins(), 0) << "nothing until claimed there";
            Press("CoinsAddedPopUp/PopUp/Btn_Claim");
        } else {
            EXPECT_FALSE(Shown("CoinsAddedPopUp"));
            EXPECT_EQ(Toast().find("coins added"), std::string::npos) << "paid at once, no toast: " << Toast();
        }
        EXPECT_EQ(Coins(), 700) << "design " << design;
    }
}

TEST_F(RewardPopUps, GiftBoxDrawsFromTheWholeList) {
    // Without the coins-added pop-up the prize is paid inside Video, so the difference in coins
    // around one round is the prize drawn.
    ad().M_Ad_Configs.CoinsAddedPopDesign = 0;
    ad().M_Ad_Configs.GiftBoxCoinsList = {100, 200, 400};
    std::set<int> prizes;
    // If the three prizes are equally likely, the chance that 60 draws miss one of them is about 3
    // x (2/3)^60, below one in a billion. A round that paid nothing would put 0 in the set and
    // fail too.
    for (int i = 0; i < 60; ++i) {
        const int before = Coins();
        GiftBoxPopUp::instance->Open();
        GiftBoxPopUp::instance->ContinueBtnClick();
        Video(true);
        prizes.insert(Coins() - before);
    }
    EXPECT_EQ(prizes, (std::set<int>{100, 200, 400}));
}

// There is nothing to draw from, yet the video was watched and rewarded. The gift box must still
// close, and must not announce zero coins in the other pop-up.
TEST_F(RewardPopUps, GiftBoxWithAnEmptyListPaysNothingAndCloses) {
    ad().M_Ad_Configs.GiftBoxCoinsList.clear();
    GiftBoxPopUp::instance->Open();
    GiftBoxPopUp::instance->ContinueBtnClick();
    Video(true);
    EXPECT_FALSE(Shown("GiftBoxPopUp"));
    EXPECT_FALSE(Shown("CoinsAddedPopUp"));
    EXPECT_EQ(Coins(), 0);
}

class WatchToUnlock : public PagesTest {
protected:
    // Looked up on every call because Open builds a new app, and with it a new pop-up; a stored
    // reference would not survive that.
    WatchToUnlockPopUp& popUp() { return *WatchToUnlockPopUp::instance.get(); }
    void Use(std::vector<int> ids) {
        // Replaces the shipped list on the current pop-up, so it has to come after Open, not
        // before.
        popUp().UnlockUpgradeIndexs = std::move(ids);
    }
    /// Opens, notes the offered position, declines.
    int Offer() {
        popUp().Open();
        Run(0.05f);
        // This is a position in the list, not a gun id: with {3, 7, 9}, position 2 is gun 9.
        const int shown = popUp().SelectedUpgradeIndex;
        popUp().Close();
        Run(0.05f);
        return shown;
    }
};

TEST_F(WatchToUnlock, CursorWalksTheListAndSkipsUnlockedIds) {
    struct Case {
        std::vector<int> flagged;
        int cursor;  // -1: absent
        std::vector<int> offers;
    };
    // The list is {3, 7, 9}. Each offer starts one past the cursor and wraps, and an absent cursor
    // starts at 0. With 7 flagged and the cursor at 0, position 1 is skipped, giving 2, then 0,
    // then 2 again. With 3 and 9 flagged, position 1 is the one left and comes up each time.
    const Case cases[] = {
        {{}, -1, {0, 1, 2, 0}},
        {{7}, 0, {2, 0, 2}},
        {{3, 9}, -1, {1, 1}},
    };
    for (const Case& c : cases) {
        // A new store drops the flags and cursor of the case before, and the list is set again on
        // the new pop-up.
        Open("AdsCheckPage");
        Use({3, 7, 9});
        for (int id : c.flagged) Prefs::SetInt("Velocane_" + std::to_string(id), 1);
        if (c.cursor >= 0) Prefs::SetInt("CurrentUpgradeIndex", c.cursor);
        std::vector<int> got;
        for (std::size_t i = 0; i < c.offers.size(); ++i) got.push_back(Offer());
        EXPECT_EQ(got, c.offers);
        EXPECT_EQ(Prefs::GetInt("CurrentUpgradeIndex", -1), c.offers.back()) << "the cursor stays on the last offer";
    }
}

// With every id flagged, the search must stop after going round the list and leave the pop-up
// closed.
TEST_F(WatchToUnlock, AllUnlockedOpensNothing) {
    Use({3, 7});
    Prefs::SetInt("Velocane_3", 1);
    Prefs::SetInt("Velocane_7", 1);
    popUp().Open();
    EXPECT_FALSE(Shown("WatchToUnlockPopUp"));
}

TEST_F(WatchToUnlock, AVideoUnlocksTheShownGunAndShowsTheSuccessPanel) {
    popUp().Open();  // shipped list: guns 5, 9, 13, 17
    Run(0.1f);
    EXPECT_TRUE(Shown("WatchToUnlockPopUp/PopUp/WatchTounlockPop"));
    EXPECT_TRUE(Shown("WatchToUnlockPopUp/PopUp/Upgrades_N_Camera/Upgrade_5"));
    EXPECT_FALSE(StaticVariables::IsGunOwned(5));
    // The first video is refused and the second rewarded on the same opening, so a refusal must
    // leave the watch button and the offered gun as they were.
    Press("WatchToUnlockPopUp/PopUp/WatchTounlockPop/Btn_Watch");
    Video(false);
    EXPECT_EQ(Prefs::GetInt("Velocane_5", 0), 0) << "no reward, no unlock";
    Press("WatchToUnlockPopUp/PopUp/WatchTounlockPop/Btn_Watch");
    Video(true);
    EXPECT_EQ(Prefs::GetInt("Velocane_5", 0), 1);
    EXPECT_EQ(Prefs::GetInt("UpgradeSingleItemWatch", 0), 1);
    EXPECT_TRUE(StaticVariables::IsGunOwned(5)) << "the unlocked gun is the player's";
    EXPECT_TRUE(Shown("WatchToUnlockPopUp/PopUp/CongratulationsPop"));
    EXPECT_TRUE(Shown("WatchToUnlockPopUp/PopUp/Upgrades_N_Camera/Upgrade_5"));
    Press("WatchToUnlockPopUp/PopUp/CongratulationsPop/Btn_Continue");
    EXPECT_FALSE(Shown("WatchToUnlockPopUp"));
    // activeSelf reads the object's own flag, which hiding a parent would not change, so closing
    // has to switch the gun display off itself.
    EXPECT_FALSE(ad().Upgrades_N_Camera->activeSelf());
    // Level 3 is on the list, so the level alone would allow the offer. The unlock made above is
    // what holds it back.
    ad().M_Ad_Configs.WatchToUnlockPopList_LC = {3};
    ad().RunActions(PageType::LCPage, 3, 0);
    EXPECT_FALSE(Shown("WatchToUnlockPopUp")) << "offered until the first unlock only";
}

}  // namespace
}  // namespace zs::test
