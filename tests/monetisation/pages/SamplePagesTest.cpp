// The framework sample scenes: reachable from each other, their page reports, their own
// coin count, and the level complete page's double reward.

#include "monetisation/samples/InGameSample.h"
#include "monetisation/samples/LevelCompleteSample.h"
#include "monetisation/samples/MenuSample.h"
#include "monetisation/pages/PagesTestKit.h"


namespace zs::test {
namespace {

// Opens MenuSample before each test. A test that begins elsewhere loads its own scene on top of
// that, so the menu's start-up has already happened by then.
class SamplePages : public PagesTest {
public:
    void SetUp() override {
        Log::SetEcho(false);
        // The level is a static and outlives a test (one below leaves 5 in it), so it is set
        // before the first scene opens.
        InGameSample::CurrentLvl = 1;  // a level with no pop-up of its own
        Open("MenuSample");
    }
    // A failed assertion here leaves only this helper: the test itself goes on with the scene it
    // was in.
    void Click(const std::string& path) { ASSERT_TRUE(Tap(path)); }
    std::string Scene() { return engine().activeScene().name; }
    // A missing object, or one without a Text, gives a string that names the path, so the
    // comparison fails readably instead of reading through null.
    std::string SceneLabel(const std::string& path) {
        GameObject* o = engine().Find(path);
        return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text() : "<none at " + path + ">";
    }
};

// Each step needs the scene that the step before it opened. The level picked on the selection page
// travels through the upgrade page into the game: Btn_Level_7 ends as the report "InGame 7" and
// the label "Level7".
TEST_F(SamplePages, TheFiveScenesLeadToEachOtherAndReportTheirPages) {
    Run(1.2f);
    EXPECT_EQ(LastReport(), "Menu") << "after menuAdDelay";
    EXPECT_EQ(SceneLabel("MenuSampleScreen/Coins"), "Coins:100");
    Click("MenuSampleScreen/Btn_PlayClick");
    EXPECT_EQ(Scene(), "LevelSelectionSample");
    EXPECT_EQ(LastReport(), "LvlSelection");
    Click("LevelSelectionSampleScreen/Btn_Level_7");
    EXPECT_EQ(Scene(), "UpgradeSample");
    EXPECT_EQ(LastReport(), "Upgrade");
    Click("UpgradeSampleScreen/Btn_Car_2");
    EXPECT_EQ(Scene(), "InGameSample");
    EXPECT_EQ(LastReport(true), "InGame 7");
    EXPECT_EQ(SceneLabel("InGameSampleScreen/LvlNo"), "Level7");
    EXPECT_FALSE(engine().Find("InGameSampleScreen/Btn_LC")->GetComponent<Button>()->IsInteractable()) << "for 3 s";
    // Waits out the lock checked above, so that the next press finds the button interactable.
    Run(3);
    Click("InGameSampleScreen/Btn_LC");
    EXPECT_EQ(LastReport(), "LCPage");
    Run(0.5f);  // the page slides in
    Click("InGameSampleScreen/LevelComplete/PopUp/Btn_Menu");
    EXPECT_EQ(Scene(), "MenuSample");
    Click("MenuSampleScreen/Btn_AdsCheckButtonClick");
    EXPECT_EQ(Scene(), "AdsCheckPage");
    Click("AdsCheckPageScreen/Btn_Back");
    EXPECT_EQ(Scene(), "MenuSample");
    EXPECT_TRUE(AdManager::instance) << "one framework object across the loads";
    // Coming back to the menu loads its scene again; a manager made by such a load must not stay
    // beside the first.
    EXPECT_EQ(engine().FindObjectsOfType<AdManager>().size(), 1u);
}

TEST_F(SamplePages, NextCarriesTheNextLevelIntoTheInGameReport) {
    InGameSample::CurrentLvl = 4;
    engine().LoadScene("InGameSample");
    // Longer than the 3 s for which Btn_LC is locked.
    Run(3.2f);
    EXPECT_EQ(LastReport(true), "InGame 4");
    Click("InGameSampleScreen/Btn_LC");
    Run(0.5f);
    Click("InGameSampleScreen/LevelComplete/PopUp/Btn_Next");
    EXPECT_EQ(Scene(), "InGameSample");
    // Next raises the static level from 4 to 5 and loads the same scene again, so the second
    // report has to pick up the new value.
    EXPECT_EQ(InGameSample::CurrentLvl, 5);
    EXPECT_EQ(LastReport(true), "InGame 5");
}

TEST_F(SamplePages, DoubleRewardDoublesOnEveryCallback) {
    engine().LoadScene("InGameSample");
    Run(3.2f);
    Click("InGameSampleScreen/Btn_LC");
    Run(0.5f);
    auto* lc = LevelCompleteSample::instance.get();
    // Read before the first press, because the presses change the field itself: base, then 2 ×
    // base, then 4 × base.
    const int base = lc->LvlCompleteCoins;
    Click("InGameSampleScreen/LevelComplete/PopUp/Btn_Double");
    Video(false);  // rewarded or not, the callback doubles
    Click("InGameSampleScreen/LevelComplete/PopUp/Btn_Double");
    Video(true);
    EXPECT_EQ(lc->LvlCompleteCoins, base * 4);
    EXPECT_EQ(SceneLabel("InGameSampleScreen/LevelComplete/PopUp/Coins"), "Reward:" + std::to_string(base * 4));
}

// The samples start with 100 coins and the button adds 100. The total is stored under MyCoins, and
// the TotalCoins key must not even come into being.
TEST_F(SamplePages, MyCoinsAreTheSamplesOwn) {
    engine().LoadScene("LevelSelectionSample");
    Run(0.1f);
    Click("LevelSelectionSampleScreen/Btn_AddCoins");
    EXPECT_EQ(SceneLabel("LevelSelectionSampleScreen/Coins"), "Coins:200");
    EXPECT_EQ(Prefs::GetInt("MyCoins", 0), 200);
    EXPECT_EQ(Coins(), 0) << "the game's coins are not touched";
    EXPECT_FALSE(Prefs::HasKey("TotalCoins"));
}

// 100 + 1000 = 1100: the label shows the new total, the pop-up only the amount added.
TEST_F(SamplePages, MenuVideoAddsToMyCoinsAndAnnouncesThem) {
    Click("MenuSampleScreen/Btn_WatchVideo");
    Video(true);
    EXPECT_EQ(SceneLabel("MenuSampleScreen/Coins"), "Coins:1100");
    EXPECT_TRUE(Shown("CoinsAddedPopUp"));
    EXPECT_EQ(Label("CoinsAddedPopUp/PopUp/RewardDesc"), "1000");
}

TEST_F(SamplePages, CounterLabelsShowTheFrameworksCounts) {
    // Seeded before the load because the visit counts itself: 6 becomes 7. Loading a scene starts
    // no new session, so 3 stays 3.
    Prefs::SetInt("LevelsPageNavigationCount", 6);
    Prefs::SetInt("SessionCount", 3);
    engine().LoadScene("LevelSelectionSample");
    Run(0.6f);
    EXPECT_EQ(SceneLabel("LevelSelectionSampleScreen/Counter"), "PageNavigationCount=7") << "as the manager stored it at this visit";
    engine().LoadScene("MenuSample");
    Run(0.6f);
    EXPECT_EQ(SceneLabel("MenuSampleScreen/Counter"), "SessionCount=3");
}

TEST_F(SamplePages, ChecksPageListsTheConfigurationAndOpensEveryPopUp) {
    engine().LoadScene("AdsCheckPage");
    Run(0.1f);
    const std::string summary = SceneLabel("AdsCheckPageScreen/Summary");
    EXPECT_NE(summary.find("AdDelay 30 s"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Rate at [2, 5]"), std::string::npos) << summary;
    // Each button with the path that must be shown after its press. For the exit pop-up the path
    // goes down to a child, so a visible root alone is not enough.
    const std::pair<const char*, const char*> buttons[] = {
        {"Btn_OpenDailyGift", "DailyGiftPage"},       {"Btn_OpenOfflineEarnings", "OfflineEarningsPage"},
        {"Btn_OpenWelcomeGift", "WelcomeGiftPage"},   {"Btn_OpenCoinsAdded", "CoinsAddedPopUp"},
        {"Btn_OpenGiftBox", "GiftBoxPopUp"},          {"Btn_OpenWatchToUnlock", "WatchToUnlockPopUp"},
        {"Btn_OpenRate", "RatePage"},                 {"Btn_OpenShare", "SharePage"},
        {"Btn_OpenUpdate", "UpdatePopHandler"},       {"Btn_OpenSocial", "SocialBtnsController"},
        {"Btn_OpenExit", "ExitPopUp/PopUp_NoAd"}};
    for (auto [button, page] : buttons) {
        Click(std::string("AdsCheckPageScreen/") + button);
        EXPECT_TRUE(Shown(page)) << button;
        Page(page)->SetActive(false);  // each page covers the screen: out of the way for the next
    }
}

}  // namespace
}  // namespace zs::test
