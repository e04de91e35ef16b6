/*
 * Checks what the player sees and is credited when a level ends, pauses or is left, and which
 * events are logged on the way. Tests start a level in LevelScene, press buttons by calling the
 * UIcontrol methods, and compare labels, panels, saved counters and event names. Rewarded videos
 * take two steps: a button call makes the request and Reward answers it as watched or declined.
 * Unlocked levels, coins and the help flag are static, so tests set them after building the scene
 * and before the step that reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/CreateZombie.h"
#include "gameplay/Playercontrol.h"
#include "services/FirebaseAnalytics_HJ.h"

// Level recipes name only the fields a case sets.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "LevelSceneKit.h"
#include "gameplay/Playercontrol.h"
#include "services/FirebaseAnalytics_HJ.h"
#include "state/StaticVariables.h"

namespace levelkit {
namespace {

using State = GameManager::e_GameState;

// One row serves both the complete and the failed screen. The reward shown and the coins credited
// are separate: a replay of level 4 shows 400 + 800 = 1200 but adds 0.
struct RewardCase {
    const char* name;
    int level, unlocked;
    int creditedCoins;   // coins added by the screen (R + 800 or 0)
    int unlockedAfter;
    bool skipShownOnFail;
};

class OutcomeRewards : public ::testing::TestWithParam<RewardCase> {};

// Searches event names, not log lines, and needs an exact match.
bool Logged(const std::vector<std::string>& events, const std::string& name) {
    return std::find(events.begin(), events.end(), name) != events.end();
}

/// Whether a log line since the last drain names the scene (a load of it was asked for).
bool LoadAsked(const char* scene) {
    bool named = false;
    // The quotes are part of the search, so a longer scene name that contains this one does not
    // count. The loop goes through the whole log and leaves it empty.
    for (auto& l : zs::Log::Drain()) named |= l.text.find(std::string("'") + scene + "'") != std::string::npos;
    return named;
}

TEST_P(OutcomeRewards, CompleteScreenShowsAndCreditsTheReward) {
    const RewardCase& c = GetParam();
    LevelScene s({.number = c.level, .waves = {{{0}}}, .ads = true});
    StaticVariables::_iUnlockedlevels = c.unlocked;
    StaticVariables::_iTotalCoins = 1000;
    s.StartLevel();
    UIcontrol::Noofenemieskilled = 10;
    UIcontrol::Noofheadshots = 3;
    s.ui->ShowLevelComplete();
    // The screen opens 0.25 s after the call.
    s.Run(0.3f);
    const int shown = 100 * c.level + 800;  // base reward R = 100 × level in this scene
    EXPECT_EQ(s.Label(s.ui->Totalreward), std::to_string(shown));
    // A first clear of the newest level goes from 1000 to 2200 coins and unlocks level 5. A
    // replay, and level 20 with all 20 unlocked, leave both numbers as they were.
    EXPECT_EQ(StaticVariables::_iTotalCoins, 1000 + c.creditedCoins);
    EXPECT_EQ(StaticVariables::_iUnlockedlevels, c.unlockedAfter);
    EXPECT_FALSE(s.ui->Btn_SkipLevel->activeSelf());
    EXPECT_TRUE(s.ui->Btn_DoubleRew->activeSelf());
    EXPECT_FALSE(s.ui->Allcontrols->activeSelf());
    EXPECT_EQ(s.Label(s.ui->Totalkills), "10");
    EXPECT_EQ(s.Label(s.ui->Totalheadshots), "3");

    // Each watched 2X video credits the shown reward again, whatever the first credit was;
    // a declined one credits nothing.
    const std::string level = std::to_string(c.level);
    for (bool watched : {true, false, true}) {
        s.ui->Call_2XRew();
        s.Reward(watched);
    }
    // The two watched videos add the shown sum twice: the first clear ends at 1000 + 1200 + 2 ×
    // 1200 = 4600, the replay at 1000 + 0 + 2400 = 3400.
    EXPECT_EQ(StaticVariables::_iTotalCoins, 1000 + c.creditedCoins + 2 * shown);
    EXPECT_EQ(s.Label(s.ui->Totalcoinstext), std::to_string(1000 + c.creditedCoins + 2 * shown));
    // The Finish event is logged for watched videos alone, so three requests give two.
    EXPECT_EQ(std::count(s.events.begin(), s.events.end(), "RewardVideo_" + level + "_LC_2X_Finish"), 2);
    EXPECT_TRUE(s.ui->Btn_DoubleRew->activeSelf());
}

TEST_P(OutcomeRewards, FailedScreenOffersSkipOnlyOnTheNewestLevelBelowTheLast) {
    const RewardCase& c = GetParam();
    LevelScene s({.number = c.level, .waves = {{{0}}}, .ads = true});
    StaticVariables::_iUnlockedlevels = c.unlocked;
    s.StartLevel();
    s.ui->ShowLevelFail();
    EXPECT_EQ(s.gm->m_GameState, State::LF);
    s.Run(0.3f);
    // Skip needs the level to equal the unlocked count and to lie below 20: level 4 of 4 has it,
    // level 4 of 9 and level 20 of 20 do not.
    EXPECT_EQ(s.ui->Btn_SkipLevel->activeSelf(), c.skipShownOnFail);
    EXPECT_FALSE(s.ui->Btn_DoubleRew->activeSelf());
    EXPECT_EQ(s.Label(s.ui->Nextbuttontext), "RETRY");
    EXPECT_EQ(s.Label(s.ui->Totalreward), "0");
    if (!c.skipShownOnFail) return;

    // A watched skip video unlocks and selects the next level and heads for the menu.
    StaticVariables::_bShowLS = false;
    // Clears earlier lines, so that LoadAsked below can find just a load caused by the skip.
    zs::Log::Drain();
    s.ui->Call_SkipLevel();
    s.Reward(true);
    EXPECT_EQ(StaticVariables::_iUnlockedlevels, c.level + 1);
    EXPECT_EQ(StaticVariables::_iSelectedLevel, c.level + 1);
    EXPECT_FALSE(StaticVariables::_bShowLS);
    EXPECT_TRUE(Logged(s.events, "RewardVideo_" + std::to_string(c.level) + "_LF_SkipLevel_Finish"));
    s.Run(0.1f);
    EXPECT_TRUE(LoadAsked("0_Menu"));
    EXPECT_NE(GameManager::_instance.get(), nullptr);  // no menu scene here: still in the level
}

// The three rows are the newest level, an older one and the last one, the cases in which credit,
// unlocking and the skip offer differ.
INSTANTIATE_TEST_SUITE_P(
    Screens, OutcomeRewards,
    ::testing::Values(RewardCase{"FirstClearOfNewest", 4, 4, 400 + 800, 5, true},
                      RewardCase{"Replay", 4, 9, 0, 9, false},
                      RewardCase{"LastLevel", 20, 20, 0, 20, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Screens, RevivePageRunningOutFailsTheLevelAndPausesWithTheGame) {
    LevelScene s({.number = 4, .waves = {{{0}}}});
    s.StartLevel();
    auto* player = s.player->GetComponent<Playercontrol>();
    // Damage of 150 is more than full health, so the first death comes at once and opens the
    // revive page.
    player->Checkhealth(150);
    EXPECT_EQ(s.gm->m_GameState, State::Revive);
    EXPECT_EQ(s.Label(s.ui->Resumetypetext), "GET 50% HEALTH NOW!");
    EXPECT_TRUE(s.ui->Resumepageset->activeSelf());
    zs::Time::SetTimeScale(0);
    s.Run(10);
    EXPECT_TRUE(s.ui->Isresumepageopened);  // no fixed steps at time scale 0
    zs::Time::SetTimeScale(1);
    s.Run(2.5f);
    // Half the fill is left or used after 2.5 s, which makes the countdown 5 s; the next 2.6 s
    // take it to 5.1 s, just past the end.
    EXPECT_NEAR(s.ui->Resumefillimg->fillAmount(), 0.5f, 0.02f);
    s.Run(2.6f);
    EXPECT_FALSE(s.ui->Isresumepageopened);
    EXPECT_EQ(s.gm->m_GameState, State::LF);
    // Failing sets the state at once, but the labels are written when the screen opens 0.25 s
    // later.
    s.Run(0.3f);
    EXPECT_EQ(s.Label(s.ui->Nextbuttontext), "RETRY");
    EXPECT_EQ(s.Label(s.ui->Totalreward), "0");
}

TEST(Screens, ThirdDeathFailsAtOnce) {
    LevelScene s({.number = 4, .waves = {{{0}}}});
    s.StartLevel();
    auto* player = s.player->GetComponent<Playercontrol>();
    // Two deaths are each answered by a revive with 50 health, and play goes on. The damage of 100
    // kills from full and from half health alike.
    for (int death = 1; death <= 2; ++death) {
        player->Checkhealth(100);
        EXPECT_TRUE(s.ui->Isresumepageopened) << death;
        s.ui->Resumegame();
        EXPECT_EQ(player->Health, 50);
        EXPECT_EQ(s.gm->m_GameState, State::GamePlay);
    }
    // The third death skips the revive page and sets the failed state within the call.
    player->Checkhealth(100);
    EXPECT_FALSE(s.ui->Isresumepageopened);
    EXPECT_EQ(s.gm->m_GameState, State::LF);
}

TEST(Screens, CrouchThenProneKeepsTheCrouchToggle) {
    LevelScene s({.number = 4, .waves = {{{0}}}});
    s.StartLevel();
    auto* player = s.player->GetComponent<Playercontrol>();
    s.ui->CheckCrouchStatus();
    // Going prone leaves the crouch toggle set, so for a while both toggles are on while the
    // player's state is Prone.
    s.ui->CheckProneStatus();
    EXPECT_EQ(player->Currentplayerstate, Playercontrol::Playerstates::Prone);
    EXPECT_TRUE(UIcontrol::CheckCrouch);
    EXPECT_TRUE(UIcontrol::CheckProne);
    // The crouch button works from its own toggle: it is still on, so this press switches it off
    // and the player stands up instead of crouching.
    s.ui->CheckCrouchStatus();
    EXPECT_EQ(player->Currentplayerstate, Playercontrol::Playerstates::Normal);
    EXPECT_FALSE(UIcontrol::CheckCrouch);
}

TEST(Screens, TimeBombButtonAndHelpByLevel) {
    struct Case {
        int level, helpSeen;
        bool button, help, barrel;
    };
    // Level 1 shows nothing, level 2 the barrel hint, and level 3 the bomb button, with its help
    // only while the flag is 0.
    for (const Case& c : {Case{1, 0, false, false, false}, Case{2, 0, false, false, true},
                          Case{3, 0, true, true, false}, Case{3, 1, true, false, false}}) {
        LevelScene s({.number = c.level, .waves = {{{0}}}});
        StaticVariables::_iTimeBombHelp = c.helpSeen;
        s.StartLevel();
        EXPECT_EQ(s.ui->_gBtn_TimeBomb->activeSelf(), c.button) << c.level;
        EXPECT_EQ(s.ui->_gTimeBombHelp->activeSelf(), c.help) << c.level;
        EXPECT_EQ(s.ui->_gBarrelHelp->activeSelf(), c.barrel) << c.level;
        // Closing the help marks it as seen, also on levels where it was never shown.
        s.ui->Show_TimeBombHelp(false);
        EXPECT_EQ(StaticVariables::_iTimeBombHelp, 1);
    }
}

TEST(Screens, EventNamesAndFunnel) {
    LevelScene s({.number = 7, .waves = {{{0}}}});
    s.StartLevel();
    s.ui->Showpauseset();
    EXPECT_EQ(zs::Time::timeScale(), 0);
    // The scene sets this to 0 when it is built, so the 1 comes from events logged during this
    // test.
    EXPECT_EQ(FirebaseAnalytics_HJ::_iStartFrom, 1);
    s.ui->Hidepauseset();
    EXPECT_EQ(zs::Time::timeScale(), 1);
    s.ui->ShowLevelFail();
    s.Run(0.3f);
    s.ui->Watchvideobuttonclicked();
    s.ui->Call_2XRew();  // no ad manager in this scene: logged, skipped, no crash
    s.ui->Call_SkipLevel();
    // The list is compared whole and in order, so a missing, extra or moved event fails. The video
    // entries end in Call alone because no one answers them, and two of them carry the number
    // without Lvl_.
    std::vector<std::string> expected{"Lvl_7_Start",
                                      "Lvl_7_PauseClick",
                                      "Lvl_7_PauseResumeClick",
                                      "Lvl_7_PauseResumeClick",
                                      "Lvl_7_LF",
                                      "RewardVideo_Lvl_7_WatchtoContinue_Call",
                                      "RewardVideo_7_LC_2X_Call",
                                      "RewardVideo_7_LF_SkipLevel_Call"};
    EXPECT_EQ(s.events, expected);
}

TEST(Screens, WatchedReviveVideoContinuesWithHalfHealth) {
    LevelScene s({.number = 7, .waves = {{{0}}}, .ads = true});
    s.StartLevel();
    auto* player = s.player->GetComponent<Playercontrol>();
    player->Checkhealth(150);
    s.ui->Watchvideobuttonclicked();
    // A declined video uses up the request but leaves the page open, so a second one can be asked
    // for.
    s.Reward(false);  // declined: the countdown goes on
    EXPECT_TRUE(s.ui->Isresumepageopened);
    s.ui->Watchvideobuttonclicked();
    s.Reward(true);
    EXPECT_FALSE(s.ui->Isresumepageopened);
    EXPECT_EQ(s.gm->m_GameState, State::GamePlay);
    EXPECT_EQ(player->Health, 50);
    // The health bar has to follow the restored value: 50 of 100 is a fill of 0.5.
    EXPECT_NEAR(s.ui->Healthvalue->fillAmount(), 0.5f, 1e-4);
    EXPECT_EQ(std::count(s.events.begin(), s.events.end(), "RewardVideo_Lvl_7_WatchtoContinue_Finish"), 1);
}

// press is a pointer to a UIcontrol method, so one test body can drive different buttons.
// showLevelSelection is the value that _bShowLS must have after the press.
struct LeaveCase {
    const char* name;
    const char* mainLabel;  // the outcome screen's main button, or null for other buttons
    void (UIcontrol::*press)();
    const char* event;
    bool showLevelSelection;
};

class LeavingTheLevel : public ::testing::TestWithParam<LeaveCase> {};

// Both ways to the menu log their event, put a tip on the loading overlay and ask for
// "0_Menu"; the menu is not registered here, which must fail safely.
TEST_P(LeavingTheLevel, LogsShowsLoadingAndAsksForTheMenu) {
    const LeaveCase& c = GetParam();
    LevelScene s({.number = 7, .waves = {{{0}}}});
    s.ui->Loadingtext = s.ui->Totalkills;  // any label shows the tip
    s.StartLevel();
    if (c.mainLabel) {
        // The failed screen is opened just to have an outcome screen up; its RETRY label is then
        // overwritten, so that the button is pressed while it reads NEXT.
        s.ui->ShowLevelFail();
        s.Run(0.3f);
        s.ui->Nextbuttontext->SetText(c.mainLabel);
    }
    // Starts at the opposite of the expected value, so the check passes only if the press wrote
    // it.
    StaticVariables::_bShowLS = !c.showLevelSelection;
    zs::Log::Drain();
    (s.ui->*c.press)();
    EXPECT_TRUE(Logged(s.events, c.event));
    EXPECT_EQ(StaticVariables::_bShowLS, c.showLevelSelection);
    EXPECT_EQ(s.Label(s.ui->Loadingtext), "Tip");
    // The request for the scene is looked for after a few frames, not straight after the press;
    // the tip, flag and event are there at once.
    s.Run(0.1f);
    EXPECT_TRUE(LoadAsked("0_Menu"));
    EXPECT_NE(GameManager::_instance.get(), nullptr);
    EXPECT_FALSE(s.ui->Loadingset->activeSelf());  // refused: the overlay does not stay up
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LeavingTheLevel,
    ::testing::Values(LeaveCase{"Next", "NEXT", &UIcontrol::OnLCNext, "Lvl_7_LCNextClick", true},
                      LeaveCase{"OutcomeHome", nullptr, &UIcontrol::Gotohomenow, "Lvl_7_HomeClick", false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Screens, MenuSceneMissingFailsSafely) {
    LevelScene s({.number = 4, .waves = {{{0}}}});
    s.StartLevel();
    zs::Log::Drain();
    // Leaves by the pause page's home button, which the table above does not cover.
    s.ui->OnPauseHome();
    s.Run(0.1f);
    bool named = false;
    for (auto& l : zs::Log::Drain()) named |= l.text.find("'0_Menu'") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_NE(GameManager::_instance.get(), nullptr);  // still in the level
}

}  // namespace
}  // namespace levelkit
