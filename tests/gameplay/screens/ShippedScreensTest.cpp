// The in-game screens as they ship, driven by taps on the shipped HUD and pages: the outcome
// sequences, the credit rule, the pause and outcome buttons that leave the level, the revive
// page and its reward, the HUD buttons and labels, the help pop-ups and the failing lights.

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "ShippedLevelKit.h"
#include "gameplay/GameManager.h"
#include "gameplay/LightEffect.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/UIcontrol.h"
#include "gameplay/ZombieController.h"
#include "monetisation/AdManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Random.h"
#include "platform/render/Light.h"
#include "state/StaticVariables.h"

namespace shipped {
namespace {

using State = GameManager::e_GameState;

const std::string kScreens = "LevelScreens/";
std::string Label(const zs::Ref<zs::Text>& t) { return t ? t->text() : "<none>"; }
std::string Clip(const zs::Ref<zs::AudioSource>& s) { return s ? s->clipName() : "<none>"; }

// ---- outcome -------------------------------------------------------------------------------

struct OutcomeCase {
    const char* name;
    void (UIcontrol::*show)();
    Actiontype action;
    PageType page;
    const char* clip;
    const char* mainLabel;
    const char* title;
};

TEST(ShippedOutcome, EachOutcomeReportsItsActionAndPagePlaysItsClipAndStopsTheAmbience) {
    const OutcomeCase cases[] = {
        {"complete", &UIcontrol::ShowLevelComplete, Actiontype::Lvl_Win, PageType::LCPage, "level_complete", "NEXT",
         "title_complete"},
        {"failed", &UIcontrol::ShowLevelFail, Actiontype::Lvl_Fail, PageType::LFPage, "level_fail", "RETRY",
         "title_fail"},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedLevel s(4, {.ads = true});
        ASSERT_TRUE(s.ok()) << s.error;
        s.StartLevel();
        UIcontrol* ui = UIcontrol::Obj.get();
        AdManager* ads = AdManager::instance.get();
        ASSERT_TRUE(ui && ads);
        ASSERT_TRUE(ui->Ambiencesource->isPlaying());
        (ui->*c.show)();
        EXPECT_EQ(ads->CurrentAction, c.action);
        EXPECT_EQ(ads->CurrentLevel, 4);
        s.Run(0.3f);
        EXPECT_TRUE(ui->Levelcompleteset->activeSelf());
        EXPECT_FALSE(ui->Allcontrols->activeSelf());
        EXPECT_EQ(Label(ui->Nextbuttontext), c.mainLabel);
        EXPECT_EQ(ui->Levelstatustitle->spriteName(), c.title);
        EXPECT_EQ(Clip(ui->Othersoundsource), c.clip);
        EXPECT_TRUE(ui->Othersoundsource->isPlaying());
        EXPECT_FALSE(ui->Ambiencesource->isPlaying());
        EXPECT_EQ(ads->CurrentPage, c.page);
    }
}

struct CreditCase {
    const char* name;
    int level, unlocked;
    bool credited;
    int unlockedAfter;
};

// The reward is the level's base (from its file) + 50 a kill + 100 a head shot; it is paid,
// and the next level unlocked, only on the first clear of the newest level.
TEST(ShippedOutcome, TheWinPaysAndUnlocksOnlyTheFirstClearOfTheNewestLevel) {
    const CreditCase cases[] = {
        {"first clear of the newest level", 4, 4, true, 5},
        {"replay of the level before the newest", 4, 5, false, 5},
        {"replay of an older level", 2, 5, false, 5},
        {"the last level", 20, 20, false, 20},
    };
    for (const CreditCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedLevel s(c.level, {.unlocked = c.unlocked});
        ASSERT_TRUE(s.ok()) << s.error;
        StaticVariables::_iTotalCoins = 1000;
        s.StartLevel();
        UIcontrol* ui = UIcontrol::Obj.get();
        UIcontrol::Noofenemieskilled = 3;
        UIcontrol::Noofheadshots = 2;
        ui->ShowLevelComplete();
        s.Run(0.3f);
        const int reward = ui->LevelRewardvalues.at(c.level - 1) + 3 * 50 + 2 * 100;
        EXPECT_EQ(Label(ui->Totalreward), std::to_string(reward));
        EXPECT_EQ(StaticVariables::_iTotalCoins, 1000 + (c.credited ? reward : 0));
        EXPECT_EQ(StaticVariables::_iUnlockedlevels, c.unlockedAfter);
        EXPECT_EQ(Label(ui->Totalcoinstext), std::to_string(static_cast<int>(StaticVariables::_iTotalCoins)));
    }
}

// ---- leaving the level ---------------------------------------------------------------------

struct LeaveCase {
    const char* name;
    bool fromOutcome;  // the outcome screen's button, else the pause screen's
    const char* button;
    bool menu;  // the menu scene can load
};

// A load that goes ahead runs at time scale 1; one the engine refuses leaves the screens and
// the time scale as the button found them.
TEST(ShippedLeave, HomeAndNextLoadTheMenuAtFullSpeedOrLeaveTheScreensAsTheyWere) {
    const LeaveCase cases[] = {
        {"pause, home", false, "Pauseset/Panel/Btn_Home", true},
        {"pause, home, no menu", false, "Pauseset/Panel/Btn_Home", false},
        {"outcome, next", true, "Levelcompleteset/Panel/Btn_Next", true},
        {"outcome, next, no menu", true, "Levelcompleteset/Panel/Btn_Next", false},
        {"outcome, home", true, "Levelcompleteset/Panel/Btn_Home", true},
        {"outcome, home, no menu", true, "Levelcompleteset/Panel/Btn_Home", false},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedLevel s(1, {.menu = c.menu});
        ASSERT_TRUE(s.ok()) << s.error;
        s.StartLevel();
        zs::Ref<UIcontrol> ui = UIcontrol::Obj;
        if (c.fromOutcome) {
            ui->ShowLevelComplete();
            s.Run(0.9f);  // the page has scaled in
        } else {
            s.Tap(kScreens + "Allcontrols/Btn_Pause");
            ASSERT_EQ(zs::Time::timeScale(), 0);
        }
        const zs::Ref<zs::GameObject> page = c.fromOutcome ? ui->Levelcompleteset : ui->Pauseset;
        const float before = zs::Time::timeScale();
        s.Tap(kScreens + c.button);
        s.Run(0.2f);
        if (c.menu) {
            EXPECT_EQ(s.engine.activeScene().name, "0_Menu");
            EXPECT_EQ(zs::Time::timeScale(), 1);
            EXPECT_FALSE(ui);
            continue;
        }
        ASSERT_TRUE(ui);
        EXPECT_EQ(s.engine.activeScene().name, "F_PoliceOfc");
        EXPECT_EQ(zs::Time::timeScale(), before);
        EXPECT_TRUE(page->activeSelf());
        EXPECT_FALSE(ui->Loadingset->activeSelf());
    }
}

// ---- revive --------------------------------------------------------------------------------

TEST(ShippedRevive, AWatchedVideoRevivesWithHalfHealthWhileThePageIsOpenAndIsDroppedAfter) {
    for (bool late : {false, true}) {
        SCOPED_TRACE(late ? "the reward comes after the countdown ran out" : "the reward comes in time");
        ShippedLevel s(1, {.ads = true});
        ASSERT_TRUE(s.ok()) << s.error;
        s.StartLevel();
        UIcontrol* ui = UIcontrol::Obj.get();
        Playercontrol* player = Playercontrol::Obj.get();
        AdManager* ads = AdManager::instance.get();
        ASSERT_TRUE(ui && player && ads);
        player->Checkhealth(1000);
        EXPECT_EQ(GameManager::_instance->m_GameState, State::Revive);
        ASSERT_TRUE(ui->Resumepageset->activeSelf());
        EXPECT_EQ(Label(ui->Resumetypetext), "GET 50% HEALTH NOW!");
        EXPECT_EQ(Clip(ui->Othersoundsource), "revive");
        s.Run(0.5f);  // the page has scaled in
        s.Tap(kScreens + "Resumepageset/Panel/Btn_WatchVideo");
        if (late) s.Run(5);  // the 5 s countdown runs on while the video plays
        ASSERT_TRUE(s.Reward(true)) << "no video was asked for";
        s.Run(0.3f);
        EXPECT_FALSE(ui->Resumepageset->activeSelf());
        if (late) {
            EXPECT_TRUE(player->Isdead);
            EXPECT_LE(player->Health, 0);
            EXPECT_EQ(GameManager::_instance->m_GameState, State::LF);
            EXPECT_TRUE(ui->Levelcompleteset->activeSelf());
            EXPECT_EQ(Label(ui->Nextbuttontext), "RETRY");
            continue;
        }
        EXPECT_FALSE(player->Isdead);
        EXPECT_EQ(player->Health, 50);
        EXPECT_EQ(GameManager::_instance->m_GameState, State::GamePlay);
        EXPECT_FLOAT_EQ(ui->Healthvalue->fillAmount(), 0.5f);
        EXPECT_EQ(ads->CurrentPage, PageType::InGame);
        // The level of that report is not checked here: with the real ad manager the launch
        // action (3 s after the first scene load, level 1) may report after it.
        EXPECT_FALSE(ui->Levelcompleteset->activeSelf());
    }
}

// ---- HUD -----------------------------------------------------------------------------------

TEST(ShippedHud, TheSoundToggleFlipsTheStatusTheLabelAndTheVolume) {
    ShippedLevel s(1);
    ASSERT_TRUE(s.ok()) << s.error;
    s.StartLevel();
    UIcontrol* ui = UIcontrol::Obj.get();
    EXPECT_EQ(Label(ui->Text_Sound), "Sound On");
    s.Tap(kScreens + "Allcontrols/Btn_Pause");
    s.Run(0.5f);
    struct Step {
        int status;
        const char* label;
        float volume;
    };
    for (const Step& want : {Step{0, "Sound Off", 0}, Step{1, "Sound On", 1}}) {
        s.Tap(kScreens + "Pauseset/Panel/Btn_Sound");
        EXPECT_EQ(StaticVariables::_iSoundStatus, want.status);
        EXPECT_EQ(Label(ui->Text_Sound), want.label);
        EXPECT_EQ(zs::AudioListener::volume(), want.volume);
    }
}

TEST(ShippedHud, TheTimeBombButtonPlantsOneBombPerBombInStock) {
    ShippedLevel s(3);
    ASSERT_TRUE(s.ok()) << s.error;
    s.StartLevel();
    UIcontrol* ui = UIcontrol::Obj.get();
    Playercontrol* player = Playercontrol::Obj.get();
    ASSERT_TRUE(ui->_gBtn_TimeBomb->activeSelf());  // from level 3 on
    ASSERT_TRUE(ui->_gTimeBombHelp->activeSelf());  // once per install
    s.Run(0.5f);
    s.Tap(kScreens + "TimeBombHelp/Panel/Btn_Ok");
    EXPECT_FALSE(ui->_gTimeBombHelp->activeSelf());
    EXPECT_EQ(StaticVariables::_iTimeBombHelp, 1);
    ASSERT_EQ(StaticVariables::_iTimeBombCount, 1);
    EXPECT_EQ(Label(ui->Text_TimeBomb), "1");
    for (int press = 0; press < 2; ++press) {
        s.Tap(kScreens + "Allcontrols/Btn_TimeBomb");
        EXPECT_EQ(StaticVariables::_iTimeBombCount, 0);
        EXPECT_EQ(Label(ui->Text_TimeBomb), "0");
        EXPECT_EQ(player->mlist_TimeBombs.size(), 1u);  // the second press had none left
    }
}

TEST(ShippedHud, ZoomHidesTheCrosshairWithTheZoomInClipAndBringsItBackWithTheZoomOutClip) {
    ShippedLevel s(1, {.gun = 18});  // a sniper: the gun shows the zoom button
    ASSERT_TRUE(s.ok()) << s.error;
    s.StartLevel();
    UIcontrol* ui = UIcontrol::Obj.get();
    ASSERT_TRUE(ui->Zoombutton->activeInHierarchy());
    struct Step {
        bool zoom;
        bool crosshair;
        const char* clip;
    };
    for (const Step& want : {Step{true, false, "zoom_in"}, Step{false, true, "zoom_out"}}) {
        s.Tap(kScreens + "Allcontrols/Btn_Zoom");
        EXPECT_EQ(UIcontrol::Enablezoom, want.zoom);
        EXPECT_EQ(Playercontrol::Obj->IsZoom, want.zoom);
        EXPECT_EQ(ui->Crosshair->enabled(), want.crosshair);
        EXPECT_EQ(Clip(ui->Othersoundsource), want.clip);
    }
}

TEST(ShippedHud, TheCharacterJumpsWhileTheJumpButtonIsHeldAndStopsWhenItIsReleased) {
    ShippedLevel s(1);
    ASSERT_TRUE(s.ok()) << s.error;
    s.StartLevel();
    s.Run(1);  // settled on the floor
    Playercontrol* player = Playercontrol::Obj.get();
    const float ground = player->transform().position().y;
    const zs::Vec2 at = s.CentreOf(kScreens + "Allcontrols/Btn_Jump");
    s.Touch(zs::TouchPhase::Began, at);
    EXPECT_TRUE(UIcontrol::CheckJump);
    float top = ground;
    for (int i = 0; i < 15; ++i, s.Run(ShippedLevel::kFrame)) top = std::max(top, player->transform().position().y);
    EXPECT_GT(top, ground + 0.3f) << "no jump while held";
    s.Touch(zs::TouchPhase::Ended, at);
    EXPECT_FALSE(UIcontrol::CheckJump);
    s.Run(1.5f);  // down again
    top = ground;
    for (int i = 0; i < 200; ++i, s.Run(ShippedLevel::kFrame)) top = std::max(top, player->transform().position().y);
    EXPECT_LT(top, ground + 0.05f) << "still hopping after the release";
}

TEST(ShippedHud, TheCoinLabelShowsTheTotalAsItChanges) {
    StaticVariables::_iTotalCoins = 120;
    ShippedLevel s(1);
    ASSERT_TRUE(s.ok()) << s.error;
    StaticVariables::_iTotalCoins = 120;
    s.StartLevel();
    UIcontrol* ui = UIcontrol::Obj.get();
    EXPECT_TRUE(ui->Totalcoinstext->gameObject().activeInHierarchy());
    EXPECT_EQ(Label(ui->Totalcoinstext), "120");
    StaticVariables::AddCoins(250);
    s.Run(ShippedLevel::kFrame);
    EXPECT_EQ(Label(ui->Totalcoinstext), "370");
}

TEST(ShippedHud, AHeadShotKillFlashesTheBannerForASecond) {
    ShippedLevel s(1);
    ASSERT_TRUE(s.ok()) << s.error;
    s.StartLevel();
    s.Run(1);
    UIcontrol* ui = UIcontrol::Obj.get();
    auto zombies = s.engine.FindObjectsOfType<ZombieController>();
    ASSERT_FALSE(zombies.empty());
    zombies.front()->ApplyDamege(100, 1);
    EXPECT_TRUE(zombies.front()->mb_isDead);
    EXPECT_EQ(UIcontrol::Noofheadshots, 1);
    EXPECT_TRUE(ui->_gHeadshotEffect->activeSelf());
    s.Run(0.9f);
    EXPECT_TRUE(ui->_gHeadshotEffect->activeSelf());
    s.Run(0.2f);
    EXPECT_FALSE(ui->_gHeadshotEffect->activeSelf());
}

// ---- help pop-ups --------------------------------------------------------------------------

// Level 3 opens the time-bomb help when play starts and the caution hint before its last
// wave; whichever opened last is on top and takes the tap on its OK button.
TEST(ShippedHelp, ThePopUpOpenedLastIsOnTopAndTakesTheTap) {
    for (bool cautionLast : {true, false}) {
        SCOPED_TRACE(cautionLast ? "caution hint over the time-bomb help" : "time-bomb help over the caution hint");
        ShippedLevel s(3);
        ASSERT_TRUE(s.ok()) << s.error;
        s.StartLevel();
        UIcontrol* ui = UIcontrol::Obj.get();
        ASSERT_TRUE(ui->_gTimeBombHelp->activeSelf());
        if (cautionLast) {
            ui->Call_Help(3);
        } else {
            ui->_gTimeBombHelp->SetActive(false);
            ui->Call_Help(3);
            s.Run(0.1f);
            ui->Show_TimeBombHelp(true);
        }
        s.Run(0.6f);
        const char* top = cautionLast ? "HelpPopup/Panel/Btn_Ok" : "TimeBombHelp/Panel/Btn_Ok";
        s.Tap(kScreens + top);
        EXPECT_NE(ui->_gHelpPopup->activeSelf(), cautionLast);
        EXPECT_EQ(ui->_gTimeBombHelp->activeSelf(), cautionLast);
    }
}

// ---- ambient -------------------------------------------------------------------------------

// A failing light goes off and on three times, or with even odds four, 0.1 s a step, and is
// then left alternately on and off.
TEST(ShippedAmbient, AFailingLightBlinksThreeOrFourTimesABurst) {
    zs::Random::Seed(3);
    ShippedLevel s(1);
    ASSERT_TRUE(s.ok()) << s.error;
    auto lights = s.engine.FindObjectsOfType<LightEffect>();
    ASSERT_FALSE(lights.empty());
    LightEffect* effect = lights.front();
    zs::Light* light = effect->GetComponent<zs::Light>();
    std::multiset<int> blinks;
    for (int burst = 0; burst < 12; ++burst) {
        const bool leftOn = effect->isOn;
        effect->f_DelayTime = effect->f_delayTargetTime;  // the next frame starts a burst
        int ons = 0;  // each blink ends with the light back on; the burst's last step is on
        bool was = light->enabled();
        for (int frame = 0; frame < 60; ++frame) {
            s.Run(ShippedLevel::kFrame);
            const bool on = light->enabled();
            if (!was && on) ++ons;
            was = on;
        }
        EXPECT_EQ(light->enabled(), leftOn) << "burst " << burst;
        EXPECT_EQ(effect->isOn, !leftOn) << "burst " << burst;
        blinks.insert(ons);
    }
    EXPECT_GT(blinks.count(3), 0u);
    EXPECT_GT(blinks.count(4), 0u);
    EXPECT_EQ(blinks.count(3) + blinks.count(4), blinks.size());
}

}  // namespace
}  // namespace shipped
