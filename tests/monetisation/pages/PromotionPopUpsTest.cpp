// Rate, share, exit, cross-promotion, update and social pop-ups on the shipped framework
// object. Every address they open is checked as the device was asked for it.

#include "monetisation/ExitPopUp.h"
#include "monetisation/MenuAdPage.h"
#include "monetisation/OtherGameController.h"
#include "monetisation/RatePage.h"
#include "monetisation/SharePage.h"
#include "monetisation/SocialBtnsController.h"
#include "monetisation/UpdatePopHandler.h"
#include "monetisation/pages/PagesTestKit.h"
#include "platform/device/AppIdentity.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/Sprite.h"

namespace zs::test {
namespace {

using PromotionPopUps = PagesTest;

// Reads the five fills from left to right, so element 0 is star 1. Shown goes by
// activeInHierarchy, so a fill below a closed RatePage reads as unlit whatever its own flag says.
std::vector<bool> Stars(PagesTest& t) {
    std::vector<bool> lit;
    for (int k = 1; k <= 5; ++k) lit.push_back(t.Shown("RatePage/PopUp/Star_" + std::to_string(k) + "/Fill"));
    return lit;
}

// The fills and the buttons follow different rules. Pressing 4 and then 2 leaves four stars lit,
// yet the thank-you button is the one on show, so the lit stars can't be used to tell which button
// is up.
TEST_F(PromotionPopUps, RateStarsChooseTheButtonAndOnlyHighRatingsReachTheStore) {
    RatePage::instance->Open();
    EXPECT_EQ(Stars(*this), std::vector<bool>(5, false));
    EXPECT_FALSE(Shown("RatePage/PopUp/Btn_Rate") || Shown("RatePage/PopUp/Btn_ThankYou"));
    Press("RatePage/PopUp/Star_3");
    EXPECT_EQ(Stars(*this), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(Shown("RatePage/PopUp/Btn_ThankYou"));
    EXPECT_FALSE(Shown("RatePage/PopUp/Btn_Rate"));
    Press("RatePage/PopUp/Star_4");
    Press("RatePage/PopUp/Star_2");
    EXPECT_EQ(Stars(*this), (std::vector<bool>{true, true, true, true, false})) << "stars 3 and 4 stay lit";
    EXPECT_TRUE(Shown("RatePage/PopUp/Btn_ThankYou"));
    Press("RatePage/PopUp/Btn_ThankYou");
    EXPECT_EQ(Prefs::GetString("IsRated"), "true");
    EXPECT_TRUE(Device::requested().empty()) << "a low rating never reaches the store";

    // The low rating above has already left IsRated at "true". Putting it back to "false" makes
    // the check after Btn_Rate prove a fresh write.
    Prefs::SetString("IsRated", "false");
    RatePage::instance->Open();
    Press("RatePage/PopUp/Star_5");
    Press("RatePage/PopUp/Btn_Rate");
    EXPECT_EQ(Prefs::GetString("IsRated"), "true");
    // SetUp empties the request list and the three-star round added nothing to it, so this single
    // entry must come from Btn_Rate.
    ASSERT_EQ(Device::requested().size(), 1u);
    EXPECT_EQ(Device::requested()[0], "market://details?id=" + AppIdentity::Get().packageId);
    EXPECT_FALSE(Shown("RatePage"));
}

// Level 4 stands in both lists, so one completed level could raise either pop-up. Rating goes
// first. Once it is done, even with one star, the same RunActions call brings up sharing instead.
TEST_F(PromotionPopUps, RateAndShareOnTheSameLevelBeforeAndAfterRating) {
    ad().M_Ad_Configs.RatingPopInLevels = {4};
    ad().M_Ad_Configs.SharingPopInLevels = {4};
    ad().RunActions(PageType::LCPage, 4, 0);
    EXPECT_TRUE(Shown("RatePage"));
    EXPECT_FALSE(Shown("SharePage"));
    Press("RatePage/PopUp/Star_1");
    Press("RatePage/PopUp/Btn_ThankYou");
    ad().RunActions(PageType::LCPage, 4, 0);
    EXPECT_FALSE(Shown("RatePage"));
    EXPECT_TRUE(Shown("SharePage"));
}

// SharePopDesign 0 makes Open leave the page hidden, and 1 lets it show. The share button then
// records IsFBShared and closes the page in the same press.
TEST_F(PromotionPopUps, ShareRefusesWithoutItsDesignAndSharesWithIt) {
    ad().M_Ad_Configs.SharePopDesign = 0;
    SharePage::instance->Open();
    EXPECT_FALSE(Shown("SharePage"));
    ad().M_Ad_Configs.SharePopDesign = 1;
    SharePage::instance->Open();
    EXPECT_TRUE(Shown("SharePage"));
    Press("SharePage/PopUp/Btn_Share");
    EXPECT_EQ(Prefs::GetString("IsFBShared"), "true");
    EXPECT_FALSE(Shown("SharePage"));
    EXPECT_EQ(Coins(), 0) << "sharing pays nothing";
}

TEST_F(PromotionPopUps, RateButtonGreysOutOnceRated) {
    Open("MenuSample");
    // Open has replaced the app made in SetUp, so the button is looked up after it. The pointer is
    // good until the next Open, which is why the greyed-out check comes before the reopening at
    // the end.
    GameObject* button = engine().Find("MenuSampleScreen/Btn_Rate");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->GetComponent<Button>()->IsInteractable());
    button->GetComponent<Button>()->Click();
    Run(0.1f);
    ASSERT_TRUE(Shown("RatePage"));
    Press("RatePage/PopUp/Star_2");
    Press("RatePage/PopUp/Btn_ThankYou");
    EXPECT_FALSE(button->GetComponent<Button>()->IsInteractable());
    Open("MenuSample", app->dataDir().string());  // data dir is removed with the app: keep a copy
}

// Drives the exit pop-up through the Escape key instead of calling the page, so the tests cover
// the way from input to pause as well.
class BackKey : public PagesTest {
protected:
    void Back() {
        app->scriptedInput()->TapKey(Key::Escape);
        // 0.05 s is three frames of 1/60 s, which gives the game time to take the key in. Frames
        // still run at time scale 0, so a second Back can close a pop-up that paused the game.
        Run(0.05f);
    }
    bool ExitShown() {
        // Which panel opens depends on whether there is an exit picture and on the orientation, so
        // any of the three counts as the pop-up being open.
        return Shown("ExitPopUp/PopUp_NoAd") || Shown("ExitPopUp/PopUp_Ad_Landscape") ||
               Shown("ExitPopUp/PopUp_Ad_Portrait");
    }
};

// Both ways of closing, a second back key and the No button, must bring the time scale from 0 back
// to 1.
TEST_F(BackKey, PausesBehindTheExitPopUpAndResumes) {
    Back();
    EXPECT_TRUE(Shown("ExitPopUp/PopUp_NoAd")) << "no exit picture: the plain panel";
    EXPECT_EQ(Time::timeScale(), 0);
    Back();
    EXPECT_FALSE(ExitShown());
    EXPECT_EQ(Time::timeScale(), 1);
    Back();
    Press("ExitPopUp/PopUp_NoAd/Panel/Btn_No");
    EXPECT_FALSE(ExitShown());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(BackKey, OverAPausedGameItNeverTouchesTheTimeScaleAgain) {
    Time::SetTimeScale(0);
    Back();
    EXPECT_TRUE(ExitShown());
    Back();
    EXPECT_EQ(Time::timeScale(), 0) << "closing keeps the game paused";
    // At scale 0 a new pause could not be told from the old one. With the scale at 1, an opening
    // that still paused would show up as 0 in the next check.
    Time::SetTimeScale(1);
    Back();
    EXPECT_EQ(Time::timeScale(), 1) << "later openings in this run no longer pause";
    Press("ExitPopUp/PopUp_NoAd/Panel/Btn_No");
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(BackKey, WithAnExitPictureTheAdPanelOfTheOrientationShows) {
    ad().ExitAdTexture = Sprite::Solid("exit_ad", 8, 8);
    ad().M_Ad_Configs.ExitAdLinkTo = "https://example.org/other-game";
    // The picture reaches the ad manager after the scene has started, so it is handed to the
    // pop-up here, before Back opens it and the panel is chosen.
    ExitPopUp::instance->SetExitAdTexture();
    Back();
    EXPECT_TRUE(Shown("ExitPopUp/PopUp_Ad_Landscape"));
    Press("ExitPopUp/PopUp_Ad_Landscape/Panel/ExitAdImg");
    EXPECT_EQ(Device::requested(), std::vector<std::string>{"https://example.org/other-game"});
}

TEST_F(BackKey, YesAsksTheAppToLeave) {
    Back();
    // Opening the pop-up must not ask to quit by itself. Yes raises a flag on Device, which the
    // test can read because the process goes on running. SetUp clears the flag for the next test.
    EXPECT_FALSE(Device::quitRequested());
    Press("ExitPopUp/PopUp_NoAd/Panel/Btn_Yes");
    EXPECT_TRUE(Device::quitRequested());
}

TEST_F(PromotionPopUps, CrossPromotionCyclesAcrossRestarts) {
    // A fixed directory lets the position outlive each GameApp, where an empty dataDir would give
    // every run a new store. The process id keeps test processes running side by side apart.
    const std::string dir = (std::filesystem::temp_directory_path() / ("zs-mg-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    std::vector<int> shown;
    for (int run = 0; run < 4; ++run) {
        Open("AdsCheckPage", dir);
        // The lists and pictures are filled before MenuSample loads, because the tile has already
        // picked its entry when OtherGameIndex is read 0.1 s later.
        ad().M_Ad_Configs.MgImgLinkList = {"https://a/1.png", "https://a/2.png", "https://a/3.png"};
        ad().M_Ad_Configs.MgLinkToList = {"https://a/1", "https://a/2", "https://a/3"};
        ad().MgImgList = {Sprite::Solid("mg1", 4, 4), Sprite::Solid("mg2", 4, 4), Sprite::Solid("mg3", 4, 4)};
        engine().LoadScene("MenuSample");
        Run(0.1f);
        GameObject* tile = engine().Find("MenuSampleScreen/MoreGamesTile");
        ASSERT_TRUE(tile) << "run " << run;
        shown.push_back(tile->GetComponent<OtherGameController>()->OtherGameIndex);
        if (run == 3) {
            tile->GetComponent<OtherGameController>()->MGBtnClick();
            // Open does not clear the device's requests, so the newest one is checked. Run 3 has
            // wrapped to index 0, whose link is the first in the list.
            EXPECT_EQ(Device::requested().back(), "https://a/1");
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
    // The app is closed before its data directory is deleted, so nothing is still using the store.
    app.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(PromotionPopUps, CrossPromotionHidesWhileItsPictureIsMissing) {
    ad().M_Ad_Configs.MgImgLinkList = {"https://a/1.png"};
    ad().M_Ad_Configs.MgLinkToList = {};  // fewer links than pictures
    ad().MgImgList = {nullptr};
    engine().LoadScene("MenuSample");
    Run(0.1f);
    // Find does not return the hidden tile, while FindAny below does; the null here means
    // inactive, not absent from the scene. The default of -1 in the next check tells a stored
    // position 0 from one never written.
    EXPECT_EQ(engine().Find("MenuSampleScreen/MoreGamesTile"), nullptr);
    EXPECT_EQ(Prefs::GetInt("LastShownMGIndex", -1), 0) << "the position advances all the same";
    ad().MgImgList = {Sprite::Solid("mg1", 4, 4)};
    GameObject* tile = engine().FindAny("MenuSampleScreen/MoreGamesTile");
    // The picture has now arrived but the link list is still empty, so the click uses position 0
    // with no entry behind it. It must come back without asking the device for anything.
    tile->SetActive(true);
    tile->GetComponent<OtherGameController>()->MGBtnClick();
    EXPECT_TRUE(Device::requested().empty()) << "no link for it: nothing opened, no crash";
}

TEST_F(PromotionPopUps, SocialRotationShowsOneNetworkNotYetFollowed) {
    auto* social = SocialBtnsController::instance.get();
    ASSERT_TRUE(social);
    // Joins the names of all visible buttons with "+", so two networks showing at once would give
    // "FacebookBtn+InstagramBtn" and fail the comparison.
    auto shown = [&] {
        std::string s;
        for (const char* b : {"FacebookBtn", "YoutubeBtn", "TwitterBtn", "InstagramBtn"})
            if (Shown(std::string("SocialBtnsController/") + b)) s += s.empty() ? b : std::string("+") + b;
        return s;
    };
    Prefs::SetString("YoutubeUsed", "true");
    Prefs::SetString("TwitterUsed", "true");
    // From 1 the pick passes over YouTube and Twitter, both already used, and stops at Instagram,
    // stored as 4. The next pick goes round the end to Facebook.
    Prefs::SetInt("ScocialBtnType", 1);
    social->Open();
    EXPECT_EQ(shown(), "InstagramBtn");
    EXPECT_EQ(Prefs::GetInt("ScocialBtnType", 0), 4);
    social->PickButton();
    EXPECT_EQ(shown(), "FacebookBtn") << "wraps to Facebook";
    // A press marks the network as used and picks again at once, without a call to PickButton.
    // After Instagram all four are used, and the search has to end with no button.
    Press("SocialBtnsController/FacebookBtn");
    EXPECT_EQ(Prefs::GetString("FacebookUsed"), "true");
    EXPECT_EQ(shown(), "InstagramBtn");
    Press("SocialBtnsController/InstagramBtn");
    EXPECT_EQ(shown(), "") << "every network followed: no button";
}

TEST_F(PromotionPopUps, UpdatePopUpClosesOnFocusByTheVersionRule) {
    struct Case {
        float live, local;
        bool closes;
    };
    // The rule is more than live <= local: 0 is below 1.0 and still keeps the pop-up open, while
    // -1 closes it. Equal versions close it, and a newer live version does not.
    for (Case c : {Case{-1, 1.0f, true}, Case{1.0f, 1.0f, true}, Case{1.2f, 1.0f, false}, Case{0, 1.0f, false}})
        EXPECT_EQ(UpdatePopHandler::ShouldClose(c.live, c.local), c.closes) << c.live << " vs " << c.local;
    ad().M_Ad_Configs.LiveVersion = 99;
    UpdatePopHandler::Instance->Open();
    Press("UpdatePopHandler/PopUp/Btn_Update");
    EXPECT_TRUE(Shown("UpdatePopHandler")) << "the page stays up while the store is open";
    EXPECT_EQ(Device::requested().back(), "market://details?id=" + AppIdentity::Get().packageId);
    // Losing focus leaves the page up. The version is looked at when focus returns, so LiveVersion
    // is changed to the closing value -1 between the two calls.
    Device::SetFocus(false);
    EXPECT_TRUE(Shown("UpdatePopHandler"));
    ad().M_Ad_Configs.LiveVersion = -1;
    Device::SetFocus(true);
    EXPECT_FALSE(Shown("UpdatePopHandler"));
}

TEST_F(PromotionPopUps, MenuAdShowsAfterItsDelayAndReportsTheMenuAgainOnClose) {
    ad().M_Ad_Configs.MenuAdLinkTo = "https://example.org/promo";
    ad().MenuAdTexture = Sprite::Solid("menu_ad", 8, 8);
    MenuAdPage::instance->Open();
    // Nothing shows after 0.5 s but the page is up after 1.1 s in total, so the delay lies between
    // the two.
    Run(0.5f);
    EXPECT_FALSE(Shown("MenuAdPage"));
    Run(0.6f);
    EXPECT_TRUE(Shown("MenuAdPage"));
    // With the time scale at 0, a fade driven by scaled time would never move. Alpha has to reach
    // 1 within these 1.1 s all the same.
    Time::SetTimeScale(0);
    Run(1.1f);
    EXPECT_FLOAT_EQ(Page("MenuAdPage/PopUp/MenuAdImg")->GetComponent<Image>()->alpha(), 1) << "fades on real time";
    Time::SetTimeScale(1);
    Press("MenuAdPage/PopUp/MenuAdImg");
    EXPECT_EQ(Device::requested(), std::vector<std::string>{"https://example.org/promo"});
    EXPECT_FALSE(Shown("MenuAdPage"));
    EXPECT_EQ(LastReport(), "Menu");
}

}  // namespace
}  // namespace zs::test
