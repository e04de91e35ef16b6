/*
 * Runs the level's HUD, pop-ups, pause, revive page and outcome screens. Button handlers and other
 * components reach it through the static Obj; it passes input on to Playercontrol and moves
 * GameManager's state between Revive, GamePlay and LF. A level ends in two steps:
 * ShowLevelComplete or ShowLevelFail prepares, then Show_LC or Show_LF fills the shared outcome
 * panel a quarter of a second later. Kill and headshot counts are static and become the reward on
 * a win. Scene changes go through LoadOrStay, which undoes the loading overlay if the load is
 * refused.
 */
#include "gameplay/UIcontrol.h"

#include <fmt/format.h>

#include "frontend/SoundManager.h"
#include "frontend/Sounds.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/Playercontrol.h"
#include "monetisation/AdManager.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"
#include "platform/ui/SpriteRegistry.h"
#include "services/FirebaseAnalytics_HJ.h"
#include "services/FirebaseController.h"
#include "state/StaticVariables.h"

zs::Ref<UIcontrol> UIcontrol::Obj;
int UIcontrol::Noofenemieskilled = 0;
int UIcontrol::Noofheadshots = 0;
bool UIcontrol::CheckCrouch = false;
bool UIcontrol::CheckProne = false;
bool UIcontrol::CheckJump = false;
bool UIcontrol::Enablezoom = false;
// Awake resets the other statics here, but this one keeps its value from scene to scene.
int UIcontrol::Levelselected = 2;

ZS_REFLECT(UIcontrol) {
    t.field("_iCurrentLvlReward", &UIcontrol::_iCurrentLvlReward);
    t.field("LevelTimervalue", &UIcontrol::LevelTimervalue);
    t.field("timervalue", &UIcontrol::timervalue);
    t.field("Isresumepageopened", &UIcontrol::Isresumepageopened);
    // Members are grouped by type because one loop variable can hold only one kind of member
    // pointer. A field of a new type needs its own loop or its own line.
    for (auto [name, member] : {std::pair{"Allcontrols", &UIcontrol::Allcontrols},
                                {"Levelcompleteset", &UIcontrol::Levelcompleteset},
                                {"Pauseset", &UIcontrol::Pauseset},
                                {"Resumepageset", &UIcontrol::Resumepageset},
                                {"Loadingset", &UIcontrol::Loadingset},
                                {"Tutorialset", &UIcontrol::Tutorialset},
                                {"_gObjective", &UIcontrol::_gObjective},
                                {"_gHelpPopup", &UIcontrol::_gHelpPopup},
                                {"_gTimeBombHelp", &UIcontrol::_gTimeBombHelp},
                                {"_gBarrelHelp", &UIcontrol::_gBarrelHelp},
                                {"_gBtn_TimeBomb", &UIcontrol::_gBtn_TimeBomb},
                                {"_gHeadshotEffect", &UIcontrol::_gHeadshotEffect},
                                {"Chopperalertmessageobj", &UIcontrol::Chopperalertmessageobj},
                                {"Zoombutton", &UIcontrol::Zoombutton},
                                {"Btn_DoubleRew", &UIcontrol::Btn_DoubleRew},
                                {"Btn_SkipLevel", &UIcontrol::Btn_SkipLevel}})
        t.field(name, member);
    for (auto [name, member] : {std::pair{"Text_Help", &UIcontrol::Text_Help},
                                {"Totalkills", &UIcontrol::Totalkills},
                                {"Totalheadshots", &UIcontrol::Totalheadshots},
                                {"Totalreward", &UIcontrol::Totalreward},
                                {"Nextbuttontext", &UIcontrol::Nextbuttontext},
                                {"Resumetypetext", &UIcontrol::Resumetypetext},
                                {"Text_Objective", &UIcontrol::Text_Objective},
                                {"Avalialbegrenadestext", &UIcontrol::Avalialbegrenadestext},
                                {"Text_TimeBomb", &UIcontrol::Text_TimeBomb},
                                {"Totalcoinstext", &UIcontrol::Totalcoinstext},
                                {"Text_Sound", &UIcontrol::Text_Sound},
                                {"Loadingtext", &UIcontrol::Loadingtext}})
        t.field(name, member);
    for (auto [name, member] : {std::pair{"Crosshair", &UIcontrol::Crosshair},
                                {"Sniperscope", &UIcontrol::Sniperscope},
                                {"Healthvalue", &UIcontrol::Healthvalue},
                                {"Hiteffect", &UIcontrol::Hiteffect},
                                {"Resumefillimg", &UIcontrol::Resumefillimg},
                                {"Levelstatustitle", &UIcontrol::Levelstatustitle}})
        t.field(name, member);
    t.field("Allsniperscopes", &UIcontrol::Allsniperscopes);
    t.field("Levelcompletespr", &UIcontrol::Levelcompletespr);
    t.field("Levelfailspr", &UIcontrol::Levelfailspr);
    t.field("str_Objectives", &UIcontrol::str_Objectives);
    t.field("RandomLoadingtexts", &UIcontrol::RandomLoadingtexts);
    t.field("LevelRewardvalues", &UIcontrol::LevelRewardvalues);
    t.field("AllLevelTimervalues", &UIcontrol::AllLevelTimervalues);
    t.field("Ambiencesource", &UIcontrol::Ambiencesource);
    t.field("Othersoundsource", &UIcontrol::Othersoundsource);
    t.field("Othersoundclips", &UIcontrol::Othersoundclips);
    t.field("_slidervalue", &UIcontrol::_slidervalue);
    // The strings this class and TimerScript give to Invoke appear in this table, so renaming a
    // method means changing its entry and those strings together.
    for (auto [name, fn] : {std::pair{"ShowLevelComplete", &UIcontrol::ShowLevelComplete},
                            {"ShowLevelFail", &UIcontrol::ShowLevelFail},
                            {"ShowResuemPage", &UIcontrol::ShowResuemPage},
                            {"CheckHealth", &UIcontrol::CheckHealth},
                            {"Call_HeadshotEffect", &UIcontrol::Call_HeadshotEffect},
                            {"DisableHead", &UIcontrol::DisableHead},
                            {"Showavailablegrenadesnow", &UIcontrol::Showavailablegrenadesnow},
                            {"Shootnow", &UIcontrol::Shootnow},
                            {"Stopshootnow", &UIcontrol::Stopshootnow},
                            {"CheckZoomstatus", &UIcontrol::CheckZoomstatus},
                            {"CheckCrouchStatus", &UIcontrol::CheckCrouchStatus},
                            {"CheckProneStatus", &UIcontrol::CheckProneStatus},
                            {"CheckJumpfunc", &UIcontrol::CheckJumpfunc},
                            {"DisableJumpe", &UIcontrol::DisableJumpe},
                            {"CheckGrenadefunc", &UIcontrol::CheckGrenadefunc},
                            {"CheckTimeBombfunc", &UIcontrol::CheckTimeBombfunc},
                            {"Showpauseset", &UIcontrol::Showpauseset},
                            {"Hidepauseset", &UIcontrol::Hidepauseset},
                            {"OnPauseRetry", &UIcontrol::OnPauseRetry},
                            {"OnPauseHome", &UIcontrol::OnPauseHome},
                            {"OnLCNext", &UIcontrol::OnLCNext},
                            {"Gotohomenow", &UIcontrol::Gotohomenow},
                            {"Call_2XRew", &UIcontrol::Call_2XRew},
                            {"Call_SkipLevel", &UIcontrol::Call_SkipLevel},
                            {"Watchvideobuttonclicked", &UIcontrol::Watchvideobuttonclicked},
                            {"Close_Help", &UIcontrol::Close_Help},
                            {"Closetutorialsetnow", &UIcontrol::Closetutorialsetnow},
                            {"OnSoundClick", &UIcontrol::OnSoundClick},
                            {"CheckSlidervalue", &UIcontrol::CheckSlidervalue},
                            {"DisableObjective", &UIcontrol::DisableObjective},
                            {"Show_LC", &UIcontrol::Show_LC},
                            {"Show_LF", &UIcontrol::Show_LF},
                            {"Resumegame", &UIcontrol::Resumegame}})
        t.op(name, fn);
    // These five take an argument, so their pointers don't fit the list of void() methods above.
    t.op("Call_Help", &UIcontrol::Call_Help);
    t.op("Show_TimeBombHelp", &UIcontrol::Show_TimeBombHelp);
    t.op("Show_BarrelHelp", &UIcontrol::Show_BarrelHelp);
    t.op("ShowObjective", &UIcontrol::ShowObjective);
    t.op("Playothersoundsource", &UIcontrol::Playothersoundsource);
}

namespace {
// An unassigned or destroyed object is skipped, so a scene may leave out parts of the screen
// without the callers having to check.
void Show(const zs::Ref<zs::GameObject>& r, bool on) {
    if (auto* go = r.get()) go->SetActive(on);
}
void Write(const zs::Ref<zs::Text>& r, std::string_view s) {
    if (auto* t = r.get()) t->SetText(s);
}
// Null when either the manager or the Sounds it refers to is gone; callers test the result before
// playing.
Sounds* SoundService() {
    SoundManager* sm = SoundManager::Instance.get();
    return sm ? sm->m_SoundManager.get() : nullptr;
}
FirebaseAnalytics_HJ* Funnel() { return FirebaseAnalytics_HJ::_instance.get(); }
// A scene the engine refuses (it logs why) leaves the player in the level as the button
// found it: the loading overlay goes away again instead of covering the screen for good, and
// the time scale goes back to what it was (a paused game behind the pause screen stays
// paused rather than letting the zombies attack behind it).
void LoadOrStay(std::string_view scene, bool async, const zs::Ref<zs::GameObject>& overlay, float timeScaleBefore) {
    // The two loaders report refusal differently: the async one by a null result, the other by
    // false. Callers must read the time scale before they change it, or the value put back would
    // be the changed one.
    const bool asked = async ? zs::SceneManager::LoadSceneAsync(scene) != nullptr : zs::SceneManager::LoadScene(scene);
    if (asked) return;
    Show(overlay, false);
    zs::Time::SetTimeScale(timeScaleBefore);
}
// Showpauseset sets 1; Hidepauseset and both outcomes set 0. Leaving the pause screen by retry or
// home keeps the 1.
void SetStartFrom(int v) { FirebaseAnalytics_HJ::_iStartFrom = v; }
}  // namespace

int UIcontrol::Level() { return StaticVariables::_iSelectedLevel; }

// Levels count from 1 and the list from 0, so level 3 reads entry 2. A level outside the list has
// a base of 0 and earns only the kill bonus, which Show_LC must have stored in _iCurrentLvlReward
// beforehand.
int UIcontrol::LevelReward() const {
    const int i = Level() - 1;
    const int base = i >= 0 && i < static_cast<int>(LevelRewardvalues.size()) ? LevelRewardvalues[i] : 0;
    return base + _iCurrentLvlReward;
}

// ---- scene start ---------------------------------------------------------------------------

void UIcontrol::Awake() {
    Obj = this;
    // Statics outlive the scene, so without these resets a retry would start with the kills and
    // stances of the last attempt.
    Noofenemieskilled = 0;
    Noofheadshots = 0;
    CheckCrouch = false;
    CheckProne = false;
    // A jump button still held when the last scene went has no release to come.
    CheckJump = false;
    Enablezoom = false;
}

void UIcontrol::OnDestroy() {
    // Clears Obj only if it still points here; another instance may have taken it over in its own
    // Awake, and that one must stay reachable.
    if (Obj.get() == this) Obj.reset();
}

void UIcontrol::Start() {
    zs::AudioClipLibrary::Shared().Warm(Othersoundclips);
    RefreshSound();
    if (auto* scope = Sniperscope.get(); scope && !Allsniperscopes.empty())
        scope->SetSprite(zs::SpriteRegistry::Find(Allsniperscopes[0]));
    if (auto* ambience = Ambiencesource.get()) ambience->Play();
    Show(Chopperalertmessageobj, false);
    Showavailablegrenadesnow();
    Showtimebombcount();
    // Levelselected indexes this list directly, without the minus one used for Level(). Outside
    // the list, LevelTimervalue keeps the value it was given as a field.
    if (Levelselected >= 0 && Levelselected < static_cast<int>(AllLevelTimervalues.size()))
        LevelTimervalue = static_cast<float>(AllLevelTimervalues[Levelselected]);
    Show(Tutorialset, false);
    ShowObjective(true);
    // The banner stays for 2 seconds; the call that takes it away also carries out the rest of the
    // level's start.
    Invoke("DisableObjective", 2.0f);
}

void UIcontrol::RefreshSound() {
    Write(Text_Sound, StaticVariables::SoundOn() ? "Sound On" : "Sound Off");
    zs::AudioListener::SetVolume(StaticVariables::MasterVolume());
}

// Only the x axis is tweened, so the banner widens from 0 to 1 on show and narrows back on hide.
// The text is written in both cases, and a level without an entry keeps the old text.
void UIcontrol::ShowObjective(bool status) {
    if (auto* banner = _gObjective.get()) {
        zs::TweenDef d;
        d.time = 0.5f;
        d.ease = status ? zs::EaseType::spring : zs::EaseType::easeInBack;
        d.axes = zs::kAxisX;
        zs::Tween::ScaleTo(banner, {status ? 1.0f : 0.0f, 1, 1}, d, {}, this);
    }
    const int i = Level() - 1;
    if (i >= 0 && i < static_cast<int>(str_Objectives.size())) Write(Text_Objective, str_Objectives[i]);
}

// Ends the intro, not just the banner: it also has GameManager set its initial properties and
// opens the level's help. Code that only wants the banner gone calls ShowObjective(false), as
// Showpauseset does.
void UIcontrol::DisableObjective() {
    ShowObjective(false);
    if (auto* gm = GameManager::_instance.get()) gm->SetInitialProperties();
    if (Level() < 3) {
        Show(_gBtn_TimeBomb, false);
    } else {
        Show(_gBtn_TimeBomb, true);
        // Opens from level 3 on, until the help has been closed once; Show_TimeBombHelp(false)
        // sets the flag to 1.
        if (StaticVariables::_iTimeBombHelp == 0) Show_TimeBombHelp(true);
    }
    if (Level() == 2) Show_BarrelHelp(true);
}

// ---- help pop-ups --------------------------------------------------------------------------

// The help pop-ups share the screen: the one opened last goes over the others (the caution
// hint of level 3 opened under the time-bomb help, whose OK button then covered it).
void UIcontrol::RaisePopup(const zs::Ref<zs::GameObject>& popup) {
    zs::GameObject* go = popup.get();
    if (!go) return;
    std::size_t top = go->transform().GetSiblingIndex();
    // Sibling indices compare only under one parent, so pop-ups with another parent are left out.
    // With the three at 3, 5 and 6, raising the first moves it to 6. It goes no higher than the
    // topmost pop-up, so anything above all three stays above.
    for (const auto* other : {&_gHelpPopup, &_gTimeBombHelp, &_gBarrelHelp})
        if (zs::GameObject* o = other->get(); o && o->transform().parent() == go->transform().parent())
            top = std::max(top, o->transform().GetSiblingIndex());
    go->transform().SetSiblingIndex(top);
}

void UIcontrol::Call_Help(int Lvl) {
    Show(_gHelpPopup, true);
    RaisePopup(_gHelpPopup);
    // Only levels 1 and 3 have a text; for any other number the pop-up opens with the text it
    // already holds.
    if (Lvl == 3) Write(Text_Help, "Caution!! \n Dangerous and powerful zombies ahead");
    else if (Lvl == 1) Write(Text_Help, "Be alert! \n More unending hordes of zombies ahead");
}

void UIcontrol::Close_Help() {
    Show(_gHelpPopup, false);
    // Closing the pop-up is what activates the current wave, so a new way of dismissing it has to
    // come through here too. With no running level it just closes.
    if (LevelInfo* level = GameManager::RunningLevel()) level->ActivateCurrentWave();
}

void UIcontrol::Show_TimeBombHelp(bool status) {
    Show(_gTimeBombHelp, status);
    if (status) RaisePopup(_gTimeBombHelp);
    // Marks the help as seen, which keeps DisableObjective from opening it again.
    if (!status) StaticVariables::_iTimeBombHelp = 1;
}

void UIcontrol::Show_BarrelHelp(bool status) {
    Show(_gBarrelHelp, status);
    if (status) RaisePopup(_gBarrelHelp);
}

void UIcontrol::Closetutorialsetnow() { Show(Tutorialset, false); }

// ---- HUD -----------------------------------------------------------------------------------

void UIcontrol::CheckHealth() {
    Playercontrol* player = Playercontrol::Obj.get();
    // Health is on a scale of 0 to 100: 50 fills half the bar, and values beyond either end are
    // clamped to empty or full.
    if (auto* bar = Healthvalue.get(); bar && player)
        bar->SetFillAmount(std::clamp(player->Health / 100.0f, 0.0f, 1.0f));
    if (auto* hit = Hiteffect.get()) {
        hit->gameObject().SetActive(true);
        // A second hit during a fade replaces it. Two fades at once would both write the alpha,
        // and the older one would switch the overlay off in the middle of the newer flash.
        StopCoroutine(hitFade_);
        hitFade_ = StartCoroutine(FadeHitEffect());
    }
}

// The overlay flashes in and fades out, so every hit is seen and none covers the view.
zs::Sequence UIcontrol::FadeHitEffect() {
    // Alpha falls in a straight line from 0.6: after 0.25 seconds it is 0.3, and at 0.5 seconds
    // the object is switched off. The reference is fetched again each frame because the image may
    // be gone after a wait.
    constexpr float kFade = 0.5f;
    for (float t = 0; t < kFade; t += zs::Time::deltaTime()) {
        if (auto* hit = Hiteffect.get()) hit->SetAlpha(0.6f * (1 - t / kFade));
        co_await zs::next_frame();
    }
    if (auto* hit = Hiteffect.get()) hit->gameObject().SetActive(false);
}

void UIcontrol::Call_HeadshotEffect() {
    Show(_gHeadshotEffect, true);
    Invoke("DisableHead", 1.0f);
}

void UIcontrol::DisableHead() { Show(_gHeadshotEffect, false); }

void UIcontrol::Showavailablegrenadesnow() {
    Write(Avalialbegrenadestext, std::to_string(static_cast<int>(StaticVariables::_iGrenadeCount)));
}

void UIcontrol::Showtimebombcount() {
    Write(Text_TimeBomb, std::to_string(static_cast<int>(StaticVariables::_iTimeBombCount)));
}

void UIcontrol::Refreshcoins() {
    Write(Totalcoinstext, std::to_string(static_cast<int>(StaticVariables::_iTotalCoins)));
}

void UIcontrol::Moveplayertowave(zs::GameObject* moveobject) {
    if (auto* p = Playercontrol::Obj.get()) {
        p->indexvalue = 0;
        p->Reachtarget = moveobject;
    }
}

void UIcontrol::Shootnow() {
    // Only raises the flag; it stays up until Stopshootnow lowers it, so the button needs both its
    // press and its release connected.
    if (auto* p = Playercontrol::Obj.get()) p->IsFireing = true;
}

void UIcontrol::Stopshootnow() {
    if (auto* p = Playercontrol::Obj.get()) p->IsFireing = false;
}

void UIcontrol::CheckZoomstatus() {
    // Flipped first, so the flag already holds the new state when Zoombuttonclicked runs below.
    Enablezoom = !Enablezoom;
    if (Enablezoom) {
        if (auto* c = Crosshair.get()) c->SetEnabled(false);
        Playothersoundsource(1);
    } else {
        Playothersoundsource(0);
        if (auto* c = Crosshair.get()) c->SetEnabled(true);
    }
    if (auto* p = Playercontrol::Obj.get()) p->Zoombuttonclicked();
}

void UIcontrol::CheckCrouchStatus() {
    Playercontrol* p = Playercontrol::Obj.get();
    if (CheckCrouch) {
        CheckCrouch = false;
        if (p) p->Idlenow();
    } else {
        if (p) {
            // Must be saved before Crouchnow is called, so that Previousplayerstate holds the
            // stance the player is leaving. CheckProneStatus keeps the same order.
            p->Previousplayerstate = p->Currentplayerstate;
            p->Crouchnow();
        }
        CheckCrouch = true;
    }
}

void UIcontrol::CheckProneStatus() {
    Playercontrol* p = Playercontrol::Obj.get();
    if (CheckProne) {
        CheckProne = false;
        if (p) p->Idlenow();
    } else {
        if (p) {
            p->Previousplayerstate = p->Currentplayerstate;
            p->Pronenow();
        }
        CheckProne = true;
    }
}

void UIcontrol::CheckJumpfunc() {
    Playercontrol* p = Playercontrol::Obj.get();
    // When the player is in any state but Normal, the jump button calls Idlenow and no jump is
    // asked for. Otherwise CheckJump goes up and stays up until DisableJumpe.
    if (p && p->Currentplayerstate != Playercontrol::Playerstates::Normal) p->Idlenow();
    else CheckJump = true;
}

void UIcontrol::DisableJumpe() { CheckJump = false; }

void UIcontrol::CheckGrenadefunc() {
    Playercontrol* p = Playercontrol::Obj.get();
    if (StaticVariables::_iGrenadeCount > 0 && p) {
        p->Throwgrenade();
        // Written after the throw, so the label shows the count as the throw left it.
        Showavailablegrenadesnow();
    }
}

void UIcontrol::CheckTimeBombfunc() {
    Playercontrol* p = Playercontrol::Obj.get();
    // The player is tested first: with nobody to place the bomb, UseTimeBomb is not called at all.
    if (p && StaticVariables::UseTimeBomb()) {
        p->SetTimeBomb();
        Showtimebombcount();
    }
}

void UIcontrol::OnSoundClick() {
    // The toggle comes before the refresh, which reads the label and the volume back from
    // StaticVariables.
    StaticVariables::ToggleSound();
    RefreshSound();
}

void UIcontrol::CheckSlidervalue() {
    if (auto* s = _slidervalue.get()) zs::Log::Debugf("Sensitivityvalue{}", s->value());
}

void UIcontrol::Playothersoundsource(int index) {
    auto* source = Othersoundsource.get();
    // An index outside the clip list plays nothing and leaves the source as it was. The clips'
    // order is fixed by the callers: 0 zoom out, 1 zoom in, 2 win, 3 fail, 4 revive page.
    if (!source || index < 0 || index >= static_cast<int>(Othersoundclips.size())) return;
    source->clip = zs::AudioClipLibrary::Shared().Get(Othersoundclips[index]);
    source->Play();
}

// ---- pause ---------------------------------------------------------------------------------

void UIcontrol::PlayClick() {
    if (Sounds* s = SoundService()) s->PlaySound(0);
}

void UIcontrol::LogLevelEvent(const char* prefix, const char* suffix) {
    // The level number goes between the two parts: on level 3, "Lvl_" and "_PauseClick" give
    // "Lvl_3_PauseClick". Without a FirebaseController nothing is logged.
    if (auto* gate = FirebaseController::Instance.get())
        gate->LogFirebaseEvent(fmt::format("{}{}{}", prefix, Level(), suffix), "", "");
}

void UIcontrol::Showpauseset() {
    ShowObjective(false);
    PlayClick();
    LogLevelEvent("Lvl_", "_PauseClick");
    SetStartFrom(1);
    zs::Time::SetTimeScale(0);
    Show(Pauseset, true);
}

// ShowLevelComplete and Show_LF call this as well as the resume button, so a change here also
// reaches the outcome screens.
void UIcontrol::Hidepauseset() {
    PlayClick();
    zs::Time::SetTimeScale(1);
    LogLevelEvent("Lvl_", "_PauseResumeClick");
    SetStartFrom(0);
    Show(Pauseset, false);
}

void UIcontrol::OnPauseRetry() {
    // Read before the scale is set to 1. From the pause screen this is 0, and LoadOrStay puts it
    // back if the scene is refused.
    const float before = zs::Time::timeScale();
    PlayClick();
    LogLevelEvent("Lvl_", "_PauseRetryClick");
    zs::Time::SetTimeScale(1);
    Show(Loadingset, true);
    LoadOrStay(zs::SceneManager::GetActiveScene().name, false, Loadingset, before);
}

void UIcontrol::OnPauseHome() {
    const float before = zs::Time::timeScale();
    PlayClick();
    LogLevelEvent("Lvl_", "_PauseHomeClick");
    zs::Time::SetTimeScale(1);
    Show(Loadingset, true);
    LoadOrStay("0_Menu", false, Loadingset, before);
}

// ---- revive --------------------------------------------------------------------------------

void UIcontrol::ShowResuemPage() {
    // Leaving GamePlay also halts TimerScript, so the level clock stands still while the player
    // decides.
    if (auto* gm = GameManager::_instance.get()) gm->m_GameState = GameManager::e_GameState::Revive;
    timervalue = 5;
    Show(Resumepageset, true);
    Isresumepageopened = true;
    Playothersoundsource(4);
}

void UIcontrol::FixedUpdate() {
    if (!Isresumepageopened) return;
    timervalue -= zs::Time::deltaTime();
    // The ring empties over the page's 5 seconds: with 2 left it is filled to 0.4. The lower limit
    // covers the last step, which may go below zero.
    if (auto* ring = Resumefillimg.get()) ring->SetFillAmount(std::max(0.0f, timervalue / 5));
    if (timervalue <= 0) {
        timervalue = 5;
        // Closing clears Isresumepageopened, so the failure is started once and a video reward
        // that arrives later is dropped.
        ClosePage();
        ShowLevelFail();
    }
}

void UIcontrol::ClosePage() {
    Show(Resumepageset, false);
    Isresumepageopened = false;
}

void UIcontrol::Watchvideobuttonclicked() {
    LogLevelEvent("RewardVideo_Lvl_", "_WatchtoContinue_Call");
    AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    zs::Ref<UIcontrol> self = this;  // the screen may be gone when the video ends
    ads->ShowRewardVideoWithCallback([self](bool rewarded) {
        UIcontrol* ui = self.get();
        // A video without a reward changes nothing: the page stays open and its countdown goes on.
        if (!rewarded || !ui) return;
        // The countdown goes on while the video plays: a reward after it ran out would
        // revive the character behind the failed screen.
        if (!ui->Isresumepageopened) {
            zs::Log::Warning("Watchvideobuttonclicked: the revive page closed before the reward came; dropped");
            return;
        }
        ui->LogLevelEvent("RewardVideo_Lvl_", "_WatchtoContinue_Finish");
        ui->Resumegame();
    });
}

void UIcontrol::Resumegame() {
    // Stops the countdown first; left running, FixedUpdate would fail the level the player has
    // just resumed.
    ClosePage();
    if (auto* gm = GameManager::_instance.get()) gm->m_GameState = GameManager::e_GameState::GamePlay;
    // One or the other is restored: a level timer at zero or below gets 60 and health is left
    // alone, otherwise the character is alive again with 50 health.
    if (LevelTimervalue <= 0) {
        LevelTimervalue = 60;
    } else if (auto* p = Playercontrol::Obj.get()) {
        p->Health = 50;
        p->Isdead = false;
    }
    // Comes after the health change so that the bar shows the new value. It also plays the hit
    // flash.
    CheckHealth();
    if (auto* ads = AdManager::instance.get()) ads->RunActions(PageType::InGame, Levelselected, 0);
}

// ---- outcome -------------------------------------------------------------------------------

void UIcontrol::ShowLevelComplete() {
    SetStartFrom(0);
    Hidepauseset();
    // TimerScript asks for this method 3 seconds after the clock runs out, so the panel opens
    // after about 3.25 seconds.
    Invoke("Show_LC", 0.25f);
    if (auto* ads = AdManager::instance.get()) ads->RunActions(Actiontype::Lvl_Win, Level(), 0);
}

void UIcontrol::StopAndPlayBG(int page) {
    if (Sounds* s = SoundService()) {
        // The stop has to come before the page's own music is started. Show_LC and Show_LF play
        // their outcome clip after this call for the same reason.
        s->StopAllSounds();
        s->PlayBG(static_cast<Sounds::e_PageType>(page), false);
    }
}

void UIcontrol::SetTitle(const std::string& sprite) {
    if (auto* title = Levelstatustitle.get()) {
        title->SetSprite(zs::SpriteRegistry::Find(sprite));
        // The size is taken from the sprite, so the new sprite must be set first.
        title->SetNativeSize();
    }
}

// The label is more than text: OnLCNext compares it with "NEXT" to choose between going on and
// retrying. Changing or translating it here means changing that test.
void UIcontrol::OpenOutcome(const char* mainLabel) {
    Show(Allcontrols, false);
    Show(Levelcompleteset, true);
    Write(Nextbuttontext, mainLabel);
}

void UIcontrol::Show_LC() {
    StopAndPlayBG(static_cast<int>(Sounds::e_PageType::LC));
    SetTitle(Levelcompletespr);
    Show(Btn_SkipLevel, false);
    Show(Btn_DoubleRew, true);
    OpenOutcome("NEXT");
    Write(Totalkills, std::to_string(Noofenemieskilled));
    Write(Totalheadshots, std::to_string(Noofheadshots));
    // 12 kills and 3 headshots give 600 + 300 = 900. It must be stored before LevelReward is
    // called, which adds it to the level's base: with a base of 500 the reward is 1400.
    _iCurrentLvlReward = Noofenemieskilled * 50 + Noofheadshots * 100;
    const int reward = LevelReward();
    Write(Totalreward, std::to_string(reward));
    // The panel shows the reward either way, but coins are added only when UnlockNextLevelAfterWin
    // returns true. Refreshcoins runs later, so its total includes them.
    if (StaticVariables::UnlockNextLevelAfterWin()) StaticVariables::AddCoins(reward);
    Playothersoundsource(2);
    if (auto* ambience = Ambiencesource.get()) ambience->Stop();
    Refreshcoins();
    if (auto* funnel = Funnel()) funnel->Call_LCAnalytics(Level());
    if (auto* ads = AdManager::instance.get()) ads->RunActions(PageType::LCPage, Level(), 0);
}

void UIcontrol::ShowLevelFail() {
    // TimerScript has already set LF, but a player whose revive page ran out arrives here in the
    // Revive state.
    if (auto* gm = GameManager::_instance.get()) gm->m_GameState = GameManager::e_GameState::LF;
    SetStartFrom(0);
    Invoke("Show_LF", 0.25f);
    if (auto* ads = AdManager::instance.get()) ads->RunActions(Actiontype::Lvl_Fail, Level(), 0);
}

void UIcontrol::Show_LF() {
    StopAndPlayBG(static_cast<int>(Sounds::e_PageType::LF));
    Hidepauseset();
    Show(Btn_SkipLevel, false);
    Show(Btn_DoubleRew, false);
    // The button was hidden above, so it appears only when there is a next level to unlock.
    if (StaticVariables::CanUnlockNextLevel()) Show(Btn_SkipLevel, true);
    SetTitle(Levelfailspr);
    OpenOutcome("RETRY");
    Write(Totalkills, std::to_string(Noofenemieskilled));
    Write(Totalheadshots, std::to_string(Noofheadshots));
    Write(Totalreward, "0");
    Playothersoundsource(3);
    if (auto* ambience = Ambiencesource.get()) ambience->Stop();
    Refreshcoins();
    if (auto* funnel = Funnel()) funnel->Call_LFAnalytics(Level());
    if (auto* ads = AdManager::instance.get()) ads->RunActions(PageType::LFPage, Level(), 0);
}

void UIcontrol::ShowLoading() {
    // The upper bound is excluded, so four texts give indices 0 to 3. The check for an empty list
    // keeps the range from being empty; the overlay then opens with its old text.
    if (!RandomLoadingtexts.empty())
        Write(Loadingtext, RandomLoadingtexts[zs::Random::IntExclusive(0, static_cast<int>(RandomLoadingtexts.size()))]);
    Show(Loadingset, true);
}

void UIcontrol::OnLCNext() {
    const float before = zs::Time::timeScale();
    PlayClick();
    zs::Time::SetTimeScale(1);
    const zs::Text* label = Nextbuttontext.get();
    // Both outcomes share this button, and its label tells them apart. A missing label is treated
    // as a retry.
    if (label && label->text() == "NEXT") {
        LogLevelEvent("Lvl_", "_LCNextClick");
        // Gotohomenow loads the same menu scene but leaves this flag false.
        StaticVariables::_bShowLS = true;
        ShowLoading();
        LoadOrStay("0_Menu", true, Loadingset, before);
    } else {
        LogLevelEvent("Lvl_", "_LFRetryClick");
        zs::Time::SetTimeScale(1);
        ShowLoading();
        LoadOrStay(zs::SceneManager::GetActiveScene().name, false, Loadingset, before);
    }
}

void UIcontrol::Gotohomenow() {
    PlayClick();
    StaticVariables::_bShowLS = false;
    LogLevelEvent("Lvl_", "_HomeClick");
    ShowLoading();
    // The time scale is not changed on this path, so the current one is passed and a refused load
    // leaves it as it is.
    LoadOrStay("0_Menu", true, Loadingset, zs::Time::timeScale());
}

void UIcontrol::Call_2XRew() {
    PlayClick();
    LogLevelEvent("RewardVideo_", "_LC_2X_Call");
    AdManager* ads = AdManager::instance.get();
    if (!ads) {
        zs::Log::Warning("Call_2XRew: no ad manager in this scene; no video to double the reward");
        return;
    }
    zs::Ref<UIcontrol> self = this;
    ads->ShowRewardVideoWithCallback([self](bool rewarded) {
        UIcontrol* ui = self.get();
        if (!rewarded || !ui) return;
        ui->LogLevelEvent("RewardVideo_", "_LC_2X_Finish");
        // Adds the full reward once more: after a win that paid 1400, the total gained is 2800. It
        // relies on _iCurrentLvlReward still holding what Show_LC stored.
        StaticVariables::AddCoins(ui->LevelReward());
        ui->Refreshcoins();
        if (auto* a = AdManager::instance.get()) a->ShowToast("Coins Added Successfully!");
    });
}

void UIcontrol::Call_SkipLevel() {
    PlayClick();
    LogLevelEvent("RewardVideo_", "_LF_SkipLevel_Call");
    AdManager* ads = AdManager::instance.get();
    if (!ads) {
        zs::Log::Warning("Call_SkipLevel: no ad manager in this scene; no video to skip the level");
        return;
    }
    zs::Ref<UIcontrol> self = this;
    ads->ShowRewardVideoWithCallback([self](bool rewarded) {
        UIcontrol* ui = self.get();
        if (!rewarded || !ui) return;
        ui->LogLevelEvent("RewardVideo_", "_LF_SkipLevel_Finish");
        StaticVariables::UnlockNextLevelAfterWin();  // the skip unlocks as a win would
        // Unreferenced assets are freed by the scene load itself.
        StaticVariables::_iSelectedLevel = static_cast<int>(StaticVariables::_iUnlockedlevels);
        ui->ShowLoading();
        LoadOrStay("0_Menu", false, ui->Loadingset, zs::Time::timeScale());
        if (auto* a = AdManager::instance.get()) a->ShowToast("Level Skipped!!");
    });
}
