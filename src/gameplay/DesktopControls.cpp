/*
 * Turns mouse and keyboard input into UIcontrol calls and camera rig changes, once a frame. Update
 * goes by the last device used: it fades the on-screen circles, runs down the hint and sets the
 * pointer capture before reading any input, because looking and firing depend on that capture.
 * Playing gates both, and a fire started here is remembered so that it can be ended even after
 * play stops.
 */
#include "gameplay/DesktopControls.h"

#include <algorithm>

#include "gameplay/Camfollow.h"
#include "gameplay/GameManager.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/UIcontrol.h"
#include "gameplay/WeaponManger.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/CanvasGroup.h"

ZS_REFLECT(DesktopControls) {
    t.field("Circles", &DesktopControls::Circles);
    t.field("Hint", &DesktopControls::Hint);
}

namespace {

// An empty reference counts as hidden, and so does a page that is on itself but sits under a
// switched-off parent.
bool Shows(const zs::Ref<zs::GameObject>& o) {
    const zs::GameObject* g = o.get();
    return g && g->activeInHierarchy();
}

}  // namespace

// Keeps one canvas group per circle, adding it where the object has none; empty entries are
// skipped, so groups_ can be shorter than Circles.
void DesktopControls::Start() {
    groups_.clear();
    for (const auto& c : Circles) {
        zs::GameObject* g = c.get();
        if (!g) continue;
        auto* group = g->GetComponent<zs::CanvasGroup>();
        groups_.push_back(group ? group : g->AddComponent<zs::CanvasGroup>());
    }
    if (zs::GameObject* hint = Hint.get()) {
        const bool first = zs::Prefs::GetInt(kHintShownKey, 0) == 0;
        const bool touching = zs::Input::lastDevice() == zs::InputDevice::Touch;
        hint->SetActive(first && !touching);
        if (first && !touching) {
            // Written behind: a synced commit here stalled the level's first frame, and a
            // hint shown twice after a crash costs nothing.
            zs::Prefs::SetIntDeferred(kHintShownKey, 1);
            hintLeft_ = kHintSeconds;
        }
    }
}

// Update no longer runs once this is disabled, so the pointer is freed here.
void DesktopControls::OnDisable() { zs::Input::SetPointerCaptured(false); }

bool DesktopControls::Playing() const {
    const GameManager* gm = GameManager::_instance.get();
    const UIcontrol* ui = UIcontrol::Obj.get();
    if (!gm || !ui || gm->m_GameState != GameManager::e_GameState::GamePlay) return false;
    if (zs::Time::timeScale() == 0) return false;  // paused, or a pop-up that stops the game
    for (const auto* page : {&ui->Pauseset, &ui->Levelcompleteset, &ui->Resumepageset, &ui->Loadingset,
                             &ui->Tutorialset, &ui->_gHelpPopup, &ui->_gTimeBombHelp, &ui->_gBarrelHelp})
        if (Shows(*page)) return false;
    return true;
}

void DesktopControls::Update() {
    const zs::InputDevice device = zs::Input::lastDevice();
    ShowCircles(device != zs::InputDevice::MouseKeyboard);
    if (hintLeft_ > 0) {
        hintLeft_ -= zs::Time::deltaTime();  // game time: it waits through a pause
        if (hintLeft_ <= 0 || device == zs::InputDevice::Touch)
            if (zs::GameObject* hint = Hint.get()) hint->SetActive(false), hintLeft_ = 0;
    }
    UIcontrol* ui = UIcontrol::Obj.get();
    const bool playing = Playing();
    zs::Input::SetPointerCaptured(playing && device != zs::InputDevice::Touch);
    // Comes before the early return below, so fire also ends when a page opens or the game pauses
    // mid-burst. The held state is checked besides the release event, in case that event was
    // missed. firing_ limits this to fire begun by the mouse.
    if (ui && firing_ && (!playing || zs::Input::GetKeyUp(zs::Key::Mouse0) || !zs::Input::GetKey(zs::Key::Mouse0))) {
        ui->Stopshootnow();
        firing_ = false;
    }
    if (!ui || !playing) return;
    if (zs::Input::pointerCaptured()) Look();
    ReadKeys(*ui);
}

void DesktopControls::ReadKeys(UIcontrol& ui) {
    using zs::Input;
    using zs::Key;
    if (Input::pointerCaptured() && Input::GetKeyDown(Key::Mouse0)) {
        ui.Shootnow();
        firing_ = true;
    }
    if (Input::GetKeyDown(Key::Mouse1)) ui.CheckZoomstatus();
    if (Input::GetKeyDown(Key::R)) Reload();
    if (Input::GetKeyDown(Key::C)) ui.CheckCrouchStatus();
    if (Input::GetKeyDown(Key::Z)) ui.CheckProneStatus();
    if (Input::GetKeyDown(Key::G)) ui.CheckGrenadefunc();
    // The time bomb button is hidden on the first levels; its key follows it.
    if (Input::GetKeyDown(Key::B) && Shows(ui._gBtn_TimeBomb)) ui.CheckTimeBombfunc();
}

void DesktopControls::Look() {
    Camfollow* rig = Camfollow::_instance.get();
    const zs::Vec2 d = zs::Input::mouseDelta();
    if (!rig || (d.x == 0 && d.y == 0)) return;
    // The same feel as a drag of the same length (Camfollow::ReadTouches).
    rig->roty += d.x * Camfollow::kLookFactor;
    // Pitch is scaled by the fixed step, yaw is not: with a 0.02 s step and RotateSpeed 1, 100
    // pixels turn the character 15 degrees and add 0.02 * 100 * 0.15 = 0.3 rad here, from 1.5 to
    // 1.8.
    rig->_angle = std::clamp(rig->_angle + zs::Time::fixedDeltaTime() * rig->RotateSpeed * d.y * Camfollow::kLookFactor,
                             1.0f, 2.0f);
}

void DesktopControls::Reload() {
    Playercontrol* pc = Playercontrol::Obj.get();
    WeaponManger* gun = WeaponManger::myScript.get();
    if (!pc || !gun || pc->IsReloading || gun->Isreloading || gun->FiredBullets == 0) return;
    gun->StartReload();
}

void DesktopControls::ShowCircles(bool on) {
    // Acts on a change only, since Update calls it each frame. Raycasts go off along with the
    // alpha, as a transparent circle would otherwise still take clicks.
    if (hidden_ == !on) return;
    hidden_ = !on;
    for (zs::CanvasGroup* g : groups_) {
        g->alpha = on ? 1.0f : 0.0f;
        g->blocksRaycasts = on;
        g->interactable = on;
    }
}
