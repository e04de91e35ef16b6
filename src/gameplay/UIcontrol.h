/*
 * Holds the level screen's widgets, texts, sounds and per-level tables, and gives gameplay code
 * one place to report to. Other components reach it in two ways: through the static Obj for calls
 * that act on the screen, and through static counters and flags that need no instance.
 * ZombieController uses both: it adds to the kill and headshot counters directly, so they rise
 * even while Obj is empty, and it tests Obj before asking for the headshot effect.
 */
#pragma once
// The level scene's screen controller: HUD, objective banner, help pop-ups, pause, the
// revive page, the shared outcome screen and the loading overlay.

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class UIcontrol : public zs::Component {
    ZS_COMPONENT(UIcontrol)
public:
    // Class-wide state: lives for the process, reset when a level scene's instance is made.
    static zs::Ref<UIcontrol> Obj;
    // ZombieController::ReportDeath adds one per death, whatever caused it. CallDead takes effect
    // once per zombie, so two hits in one frame cannot count a kill twice.
    static int Noofenemieskilled;
    // Rises when a head hit of 100 or more reaches ZombieController::CountHeadshot. A headshot
    // kill also adds to Noofenemieskilled, so the two overlap.
    static int Noofheadshots;
    static bool CheckCrouch;
    static bool CheckProne;
    static bool CheckJump;
    static bool Enablezoom;
    static int Levelselected;

    int _iCurrentLvlReward = 0;
    float LevelTimervalue = 60;
    float timervalue = 5;
    bool Isresumepageopened = false;

    zs::Ref<zs::GameObject> Allcontrols, Levelcompleteset, Pauseset, Resumepageset, Loadingset,
        Tutorialset, _gObjective, _gHelpPopup, _gTimeBombHelp, _gBarrelHelp, _gBtn_TimeBomb,
        _gHeadshotEffect, Chopperalertmessageobj, Zoombutton, Btn_DoubleRew, Btn_SkipLevel;
    zs::Ref<zs::Text> Text_Help;
    zs::Ref<zs::Image> Crosshair, Sniperscope, Healthvalue, Hiteffect, Resumefillimg,
        Levelstatustitle;
    // Guns pick their entry by position, through WeaponManger's Scopeindexvalue, so inserting or
    // reordering names changes the scope of existing guns.
    std::vector<std::string> Allsniperscopes;  // sprite names; 0 is the default scope
    std::string Levelcompletespr, Levelfailspr;
    zs::Ref<zs::Text> Totalkills, Totalheadshots, Totalreward, Nextbuttontext, Resumetypetext,
        Text_Objective, Avalialbegrenadestext, Text_TimeBomb, Totalcoinstext, Text_Sound,
        Loadingtext;
    std::vector<std::string> str_Objectives;
    std::vector<std::string> RandomLoadingtexts;
    std::vector<int> LevelRewardvalues;
    std::vector<int> AllLevelTimervalues;
    zs::Ref<zs::AudioSource> Ambiencesource;
    zs::Ref<zs::AudioSource> Othersoundsource;
    std::vector<std::string> Othersoundclips;  // clip names: 0 zoom off, 1 zoom on, 2 LC, 3 LF, 4 revive
    zs::Ref<zs::Slider> _slidervalue;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Called by gameplay
    void ShowLevelComplete();
    void ShowLevelFail();
    void ShowResuemPage();
    void CheckHealth();
    // ZombieController calls this only when the head hit also used up the zombie's health; the
    // headshot counter rises either way.
    void Call_HeadshotEffect();
    void DisableHead();
    void Call_Help(int Lvl);
    void Showavailablegrenadesnow();
    void Moveplayertowave(zs::GameObject* moveobject);

    // Bound to controls
    void Shootnow();
    void Stopshootnow();
    void CheckZoomstatus();
    void CheckCrouchStatus();
    void CheckProneStatus();
    void CheckJumpfunc();
    void DisableJumpe();
    void CheckGrenadefunc();
    void CheckTimeBombfunc();
    void Showpauseset();
    void Hidepauseset();
    void OnPauseRetry();
    void OnPauseHome();
    void OnLCNext();
    void Gotohomenow();
    void Call_2XRew();
    void Call_SkipLevel();
    void Watchvideobuttonclicked();
    void Show_TimeBombHelp(bool status);
    void Show_BarrelHelp(bool status);
    void Close_Help();
    void Closetutorialsetnow();
    void OnSoundClick();
    void CheckSlidervalue();

    // Internal steps
    void ShowObjective(bool status);
    void DisableObjective();
    void Show_LC();
    void Show_LF();
    void Resumegame();
    void Playothersoundsource(int index);
    void Showtimebombcount();
    void Refreshcoins();
    void RefreshSound();

private:
    void ClosePage();
    void RaisePopup(const zs::Ref<zs::GameObject>& popup);
    void ShowLoading();
    void LogLevelEvent(const char* prefix, const char* suffix);
    void PlayClick();
    void StopAndPlayBG(int page);
    void SetTitle(const std::string& sprite);
    void OpenOutcome(const char* mainLabel);
    int LevelReward() const;
    static int Level();
    // A coroutine, like WeaponManger::Ejectshell, so the fade can wait between steps without
    // holding up the frame.
    zs::Sequence FadeHitEffect();
    zs::SequenceHandle hitFade_;
};
