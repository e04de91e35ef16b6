/*
 * Holds the character's stance, zoom, firing, reload, throws and health, and passes changes on to
 * the animator, the camera rig, the gun and PlayerLinks. Actions mostly set flags and camera
 * offsets; Update and LateUpdate read them each frame to drive the shots, the field of view, the
 * aimed bones and the camera target. Reload, the zoom overlay and the grenade release finish later
 * through Invoke, which takes the method's name as a string, so renaming one of those methods
 * means changing its string too.
 */
#include "gameplay/Playercontrol.h"

#include <algorithm>

#include "gameplay/Camfollow.h"
#include "gameplay/PlayerLinks.h"
#include "gameplay/Playermovement.h"
#include "gameplay/Virtualjoystick.h"
#include "gameplay/WeaponManger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "state/StaticVariables.h"

zs::Ref<Playercontrol> Playercontrol::Obj;

ZS_REFLECT(Playercontrol) {
    t.field("Mainpalyerobj", &Playercontrol::Mainpalyerobj);
    t.field("_Anim", &Playercontrol::_Anim);
    t.field("Chest", &Playercontrol::Chest);
    t.field("head", &Playercontrol::head);
    t.field("Target", &Playercontrol::Target);
    t.field("offset", &Playercontrol::offset);
    t.field("Headoffset", &Playercontrol::Headoffset);
    t.field("Cameratarget", &Playercontrol::Cameratarget);
    t.field("_Camfollowref", &Playercontrol::_Camfollowref);
    t.field("Allguns", &Playercontrol::Allguns);
    t.field("Allassaultgunszoom", &Playercontrol::Allassaultgunszoom);
    t.field("Issnipergun", &Playercontrol::Issnipergun);
    t.field("Weapondamagevalues", &Playercontrol::Weapondamagevalues).nonEmpty();  // the guns' damage by index
    t.field("_playermovementref", &Playercontrol::_playermovementref);
    t.field("Currentplayerstate", &Playercontrol::Currentplayerstate);
    t.field("Previousplayerstate", &Playercontrol::Previousplayerstate);
    t.field("Camxoffsetval", &Playercontrol::Camxoffsetval);
    t.field("Camyoffsetval", &Playercontrol::Camyoffsetval);
    t.field("Camzoffsetval", &Playercontrol::Camzoffsetval);
    t.field("Previouscamyoffset", &Playercontrol::Previouscamyoffset);
    t.field("camspeedval", &Playercontrol::camspeedval);
    t.field("IsCrouching", &Playercontrol::IsCrouching);
    t.field("IsProne", &Playercontrol::IsProne);
    t.field("IsReloading", &Playercontrol::IsReloading);
    t.field("IsZoom", &Playercontrol::IsZoom);
    t.field("Savezoomstatus", &Playercontrol::Savezoomstatus);
    t.field("IsFireing", &Playercontrol::IsFireing);
    t.field("IsShooting", &Playercontrol::IsShooting);
    t.field("timeval", &Playercontrol::timeval);
    t.field("Maxtimeval", &Playercontrol::Maxtimeval);
    t.field("Normalcammask", &Playercontrol::Normalcammask);
    t.field("Zoomcameramask", &Playercontrol::Zoomcameramask);
    t.field("Granadeprefab", &Playercontrol::Granadeprefab);
    t.field("Granadepos", &Playercontrol::Granadepos);
    t.field("TimeBombprefab", &Playercontrol::TimeBombprefab);
    t.field("mlist_TimeBombs", &Playercontrol::mlist_TimeBombs);
    t.field("_isHit", &Playercontrol::_isHit);
    t.field("Isdead", &Playercontrol::Isdead);
    t.field("Health", &Playercontrol::Health);
    t.field("Nooftimesdead", &Playercontrol::Nooftimesdead);
    t.field("Lefthandobj", &Playercontrol::Lefthandobj);
    t.field("Reachtarget", &Playercontrol::Reachtarget);
    t.field("indexvalue", &Playercontrol::indexvalue);
    t.field("Movepoints", &Playercontrol::Movepoints);
    t.op("Idlenow", &Playercontrol::Idlenow);
    t.op("Crouchnow", &Playercontrol::Crouchnow);
    t.op("Pronenow", &Playercontrol::Pronenow);
    t.op("CheckCrouch", &Playercontrol::CheckCrouch);
    t.op("CheckProne", &Playercontrol::CheckProne);
    t.op("Firenow", &Playercontrol::Firenow);
    t.op("Stopfire", &Playercontrol::Stopfire);
    t.op("Firebulletsnow", &Playercontrol::Firebulletsnow);
    t.op("Reloadnow", &Playercontrol::Reloadnow);
    t.op("Refillmagazine", &Playercontrol::Refillmagazine);
    t.op("Zoombuttonclicked", &Playercontrol::Zoombuttonclicked);
    t.op("Throwgrenade", &Playercontrol::Throwgrenade);
    t.op("SetTimeBomb", &Playercontrol::SetTimeBomb);
    t.op("Checkhealth", &Playercontrol::Checkhealth);
    t.op("SetPlayeranim", &Playercontrol::SetPlayeranim);
    t.op("SetCamShootanimnow", &Playercontrol::SetCamShootanimnow);
    t.op("SetIdlecamanim", &Playercontrol::SetIdlecamanim);
    t.op("Setweightnow", &Playercontrol::Setweightnow);
    t.op("Setzoomview", &Playercontrol::Setzoomview);
    t.op("Showzoomoverlay", &Playercontrol::Showzoomoverlay);
    t.op("Releasegrenade", &Playercontrol::Releasegrenade);
}

namespace {
using S = Playercontrol::Playerstates;
constexpr int kUpperLayer = 1;
// Playermovement also writes the weight of this layer and has its own constant for it; the two
// numbers must stay equal.
constexpr int kProneLayer = 2;

// An index past the end or an empty reference is ignored, so callers can pass slot 0 without
// checking that the list has one.
void SetActive(const std::vector<zs::Ref<zs::GameObject>>& list, std::size_t i, bool on) {
    if (i < list.size())
        if (zs::GameObject* o = list[i].get()) o->SetActive(on);
}

// Null when the animator has no such bone; Aim then leaves that bone to the animation.
zs::GameObject* BoneObject(zs::Animator& anim, zs::HumanBone bone) {
    zs::Transform* t = anim.GetBoneTransform(bone);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

// ---- set-up ------------------------------------------------------------------------------

void Playercontrol::OnEnable() {
    Obj = this;
    if (Camfollow* rig = Rig()) rig->roty = Body().eulerAngles().y;
}

void Playercontrol::OnDestroy() {
    // Another instance may have been enabled since and taken over Obj; only the one it still
    // points to may clear it.
    if (Obj.get() == this) Obj.reset();
}

void Playercontrol::Start() {
    if (!_Anim) _Anim = GetComponent<zs::Animator>();
    if (zs::Animator* a = _Anim.get()) {
        Chest = BoneObject(*a, zs::HumanBone::Chest);
        head = BoneObject(*a, zs::HumanBone::Head);
        a->SetLayerWeight(kUpperLayer, 1);
        a->SetLayerWeight(kProneLayer, 1);
    }
    Idlenow();
    // Slot 0 is where Gun() looks first, so it is the one left active after the rest are switched
    // off.
    for (std::size_t i = 0; i < Allguns.size(); ++i) SetActive(Allguns, i, false);
    SetActive(Allguns, 0, true);
}

// ---- stances -----------------------------------------------------------------------------

void Playercontrol::Apply(const Stance& s) {
    // Without an animator the flags and the camera height still change, so code that reads the
    // stance keeps working. Previouscamyoffset remembers the stance's height for Setzoomview,
    // which lowers the camera from it.
    if (zs::Animator* a = _Anim.get()) {
        a->SetTrigger(s.trigger);
        a->SetBool("Isprone", s.prone);
        a->SetBool("Idlemode", s.idle);
        a->SetBool("Crouchmode", s.crouch);
        a->SetBool("Pronemode", s.prone);
        a->SetLayerWeight(kUpperLayer, s.upperWeight);
        a->SetLayerWeight(kProneLayer, s.proneWeight);
    }
    IsCrouching = s.crouch;
    IsProne = s.prone;
    Camyoffsetval = Previouscamyoffset = s.camHeight;
    Currentplayerstate = s.state;
}

// The last number is the camera height: 4 standing, 3 crouched, 2 prone. Prone also swaps the two
// layer weights and is the stance in which LateUpdate leaves the chest alone.
void Playercontrol::Idlenow() { Apply({S::Normal, "Idle", true, false, false, 1, 0, 4}); }
void Playercontrol::Crouchnow() { Apply({S::Crouch, "Crouch", false, true, false, 1, 0, 3}); }
void Playercontrol::Pronenow() { Apply({S::Prone, "Prone", false, false, true, 0, 1, 2}); }

// Looks at IsCrouching alone, so a press while prone goes straight to the crouch and a second
// press stands the character up. CheckProne mirrors this.
void Playercontrol::CheckCrouch() {
    if (IsCrouching) Idlenow();
    else Crouchnow();
}

void Playercontrol::CheckProne() {
    if (IsProne) Idlenow();
    else Pronenow();
}

// ---- every frame -------------------------------------------------------------------------

void Playercontrol::Update() {
    const float dt = zs::Time::deltaTime();
    // Runs ahead of the firing block, so it sees IsShooting as the previous frame left it and the
    // aim view starts one frame after the first shot.
    UpdateFieldOfView(dt);
    if (IsFireing) {
        // A shot is asked for on every frame while IsFireing is set; no fire rate is applied at
        // this level.
        Firebulletsnow();
        if (IsReloading) SetIdlecamanim();
        else SetCamShootanimnow();
        IsShooting = true;
        // Each firing frame restarts the hold, so IsShooting outlasts the trigger by about
        // kAimHold seconds. Fire let go at 12 s leaves the limit at 12 + kAimHold, and the block
        // below moves timeval towards it by dt. A timeval of zero means that nothing is being
        // counted.
        timeval = static_cast<float>(zs::Time::time());
        Maxtimeval = timeval + kAimHold;
    } else {
        SetIdlecamanim();
    }
    if (IsShooting && timeval != 0) {
        timeval += dt;
        if (timeval > Maxtimeval) {
            IsShooting = false;
            timeval = 0;
        }
    }
}

void Playercontrol::UpdateFieldOfView(float dt) {
    Camfollow* rig = Rig();
    zs::Camera* cam = rig ? rig->_cameraobj.get() : nullptr;
    if (!cam) return;
    float wanted = IsShooting ? kAimFieldOfView : kNormalFieldOfView;
    // Zoom overrides the firing view: the gun's own value is used even while IsShooting is set,
    // and the normal view if there is no gun.
    if (IsZoom) {
        WeaponManger* gun = Gun();
        wanted = gun ? static_cast<float>(gun->Fieldofviewvalue) : kNormalFieldOfView;
    }
    // Closes a share of 5 * dt of the remaining gap: at 0.02 s that is a tenth, so going from 60
    // to 40 gives 58 after one frame. The cap at 1 keeps a long frame from overshooting.
    cam->fieldOfView += (wanted - cam->fieldOfView) * std::min(1.0f, 5 * dt);
}

void Playercontrol::LateUpdate() {
    // The chest must be turned before the head, because turning it carries the head along and
    // would spoil an aim already set.
    if (!IsProne) Aim(Chest, offset);
    Aim(head, Headoffset);
    if (zs::GameObject* ct = Cameratarget.get()) {
        const zs::Vec3 wanted(Camxoffsetval, Camyoffsetval, Camzoffsetval);
        // The same easing as for the field of view, with a speed set by Setzoomview: a 0.02 s
        // frame covers 0.3 of the remaining way at speed 15, but 0.04 at speed 2.
        const float t = std::min(1.0f, camspeedval * zs::Time::deltaTime());
        const zs::Vec3 now = ct->transform().localPosition();
        ct->transform().SetLocalPosition(now + (wanted - now) * t);
    }
}

void Playercontrol::Aim(const zs::Ref<zs::GameObject>& bone, zs::Vec3 extra) {
    zs::GameObject* b = bone.get();
    zs::GameObject* target = Target.get();
    if (!b || !target) return;
    zs::Transform& bt = b->transform();
    bt.LookAt(target->transform().position());
    // Multiplying on the right applies the extra angles about the bone's own axes, after it has
    // been made to face the target.
    bt.SetRotation(bt.rotation() * zs::EulerToQuat(extra));
}

void Playercontrol::OnAnimatorIK(int) {
    zs::Animator* a = _Anim.get();
    zs::GameObject* hand = Lefthandobj.get();
    // The left hand is pinned to Lefthandobj only while prone; during a reload this is skipped so
    // that the animation can move the hand.
    if (!IsProne || IsReloading || !hand || !a) return;
    a->SetIKPosition(zs::IKGoal::LeftHand, hand->transform().position());
    a->SetIKRotation(zs::IKGoal::LeftHand, hand->transform().rotation());
    a->SetIKPositionWeight(zs::IKGoal::LeftHand, 1);
    a->SetIKRotationWeight(zs::IKGoal::LeftHand, 1);
}

// ---- firing and reload -------------------------------------------------------------------

void Playercontrol::Firenow() { IsFireing = true; }

void Playercontrol::Stopfire() {
    IsFireing = false;
    // Clearing the flag only ends the calls made from Update, so the gun is told separately.
    if (WeaponManger* gun = Gun()) gun->Stopfire();
}

void Playercontrol::Firebulletsnow() {
    // IsFireing may stay set through a reload. Shots are dropped here meanwhile and start again by
    // themselves once Refillmagazine clears IsReloading.
    if (IsReloading) return;
    if (zs::Animator* a = _Anim.get()) a->SetTrigger("Fire");
    if (WeaponManger* gun = Gun()) gun->Call_Fire();
}

void Playercontrol::Reloadnow() {
    // A second call would save the zoom already switched off and lose it.
    if (IsReloading) return;
    if (zs::Animator* a = _Anim.get()) {
        // A fire trigger still pending is cleared so that it cannot compete with the reload
        // animation.
        a->ResetTrigger("Crouchfire");
        a->ResetTrigger("Idlefire");
        a->SetTrigger("Reload");
    }
    Invoke("Refillmagazine", kReloadTime);
    IsReloading = true;
    // The order matters: the zoom is saved before it is cleared, and Setzoomview comes last
    // because it acts on IsZoom. Refillmagazine puts the saved value back after kReloadTime.
    Savezoomstatus = IsZoom;
    IsZoom = false;
    Setzoomview();
}

void Playercontrol::Refillmagazine() {
    // The gun is looked up now, not when the reload began, so a gun put into slot 0 in the
    // meantime is the one that gets filled.
    if (WeaponManger* gun = Gun()) gun->MagazineFill();
    IsReloading = false;
    // Whatever happened to IsZoom during the reload is replaced by the state saved at its start.
    IsZoom = Savezoomstatus;
    Setzoomview();
}

// ---- zoom --------------------------------------------------------------------------------

void Playercontrol::Zoombuttonclicked() {
    IsZoom = !IsZoom;
    Setzoomview();
}

void Playercontrol::Setzoomview() {
    PlayerLinks& links = PlayerLinks::Get();
    // Both sights are hidden first, whichever way the zoom goes. Zooming in therefore shows
    // neither until Showzoomoverlay runs after kScopeDelay, while the camera is already moving in.
    links.ShowCrosshair(false);
    links.ShowSniperscope(false);
    // A zoom switched off within the delay must not show the overlay afterwards.
    CancelInvoke("Showzoomoverlay");
    if (IsZoom) {
        camspeedval = 15;
        Camxoffsetval = 0.5f;
        // Worked out from the stance's height, not from the current offset, so repeated calls do
        // not sink the camera further: standing gives 4 - 0.5 = 3.5 and prone 2 - 0.5 = 1.5.
        Camyoffsetval = Previouscamyoffset - 0.5f;
        Camzoffsetval = 2;
        Invoke("Showzoomoverlay", kScopeDelay);
        return;
    }
    Camxoffsetval = 0.7f;
    Camyoffsetval = Previouscamyoffset;
    Camzoffsetval = -1;
    camspeedval = 2;
    // From here on, what Showzoomoverlay switched on is undone, including the culling mask.
    // Nothing here depends on the overlay having been shown, so this also serves a zoom cancelled
    // during the delay.
    SetActive(Allassaultgunszoom, 0, false);
    links.ShowCrosshair(true);
    if (Camfollow* rig = Rig())
        if (zs::Camera* cam = rig->_cameraobj.get()) cam->cullingMask = Normalcammask;
}

void Playercontrol::Showzoomoverlay() {
    // This is also registered as an op and can be called without Setzoomview, so it checks the
    // zoom for itself.
    if (!IsZoom) return;
    if (Issnipergun) PlayerLinks::Get().ShowSniperscope(true);
    else SetActive(Allassaultgunszoom, 0, true);
    if (Camfollow* rig = Rig())
        if (zs::Camera* cam = rig->_cameraobj.get()) cam->cullingMask = Zoomcameramask;
}

// ---- grenade and time bomb ---------------------------------------------------------------

void Playercontrol::Throwgrenade() {
    if (zs::Animator* a = _Anim.get()) a->SetTrigger("Idlethrowgrenade");
    // Unlike a reload, a throw does not save the zoom: it ends here and the player has to zoom
    // again.
    if (IsZoom) {
        IsZoom = false;
        Setzoomview();
    }
    Invoke("Releasegrenade", kThrowDelay);
}

void Playercontrol::Releasegrenade() {
    // The stock is checked at the press but taken here: two quick presses with one
    // grenade left must not throw two.
    if (!zs::StaticVariables::UseGrenade()) return;
    zs::GameObject* hand = Granadepos.get();
    if (Granadeprefab && hand) {
        zs::GameObject* g = gameObject().engine().Instantiate(
            Granadeprefab, hand->transform().position(), zs::QuatIdentity());
        // A prefab without a rigidbody is still placed at the hand but gets no push.
        if (zs::Rigidbody* rb = g ? g->GetComponent<zs::Rigidbody>() : nullptr) {
            Camfollow* rig = Rig();
            zs::Camera* cam = rig ? rig->_cameraobj.get() : nullptr;
            // The throw follows the camera's view, or the body's facing when there is no rig or
            // camera.
            const zs::Vec3 fwd = cam ? cam->transform().forward() : Body().forward();
            // An impulse changes speed by impulse / mass, so multiplying by the mass makes every
            // grenade leave at kThrowSpeed: one of 2 kg gets twice the impulse of one of 1 kg and
            // the same speed.
            rb->AddForce(fwd * rb->mass() * kThrowSpeed, zs::ForceMode::Impulse);
        }
    }
    PlayerLinks::Get().GrenadesChanged();
}

void Playercontrol::SetTimeBomb() {
    Camfollow* rig = Rig();
    // Has to come before the branch below, which reads _isHit and the rig's _hit to choose the
    // place.
    if (rig) rig->CheckHitforTimeBomb();
    if (!TimeBombprefab) return;
    zs::Engine& engine = gameObject().engine();
    zs::GameObject* bomb = nullptr;
    if (_isHit && rig) {
        const zs::RaycastHit& h = rig->_hit;
        bomb = engine.Instantiate(TimeBombprefab, h.point, zs::EulerToQuat(h.normal));
    } else {
        bomb = engine.Instantiate(TimeBombprefab);
        // With no hit or no rig, the bomb is set kTimeBombAhead in front of the body, at the
        // body's own height if its forward is level.
        if (bomb) bomb->transform().SetPosition(Body().position() + Body().forward() * kTimeBombAhead);
    }
    if (bomb) mlist_TimeBombs.emplace_back(bomb);
}

// ---- health ------------------------------------------------------------------------------

void Playercontrol::Checkhealth(int damage) {
    // Further hits on a dead character are ignored, so several landing in one frame count as one
    // death in Nooftimesdead.
    if (Isdead) return;
    // Health is not held at zero: 10 left and a hit of 25 give -15, so code that reads it must
    // cope with negative values.
    Health -= static_cast<float>(damage);
    PlayerLinks& links = PlayerLinks::Get();
    if (Health <= 0) {
        Isdead = true;
        ++Nooftimesdead;
        // The counter has already been raised, so the first kDeathsAllowed deaths offer a resume
        // and the one after them fails the level.
        if (Nooftimesdead > kDeathsAllowed) links.LevelFail();
        else links.ResumeOffer("GET 50% HEALTH NOW!");
    }
    links.HealthChanged();
}

// ---- animation ---------------------------------------------------------------------------

void Playercontrol::SetPlayeranim() {
    // Copies Issnipergun as it is at the call; after the flag changes, this must be called again
    // for the animator to follow.
    if (zs::Animator* a = _Anim.get()) a->SetBool("IsSniper", Issnipergun);
}

void Playercontrol::SetCamShootanimnow() {
    Camfollow* rig = Rig();
    zs::Animator* a = rig ? rig->CamAnim.get() : nullptr;
    if (!a) return;
    // Firing takes precedence over the walking motion of the camera, so Ismoving is forced off
    // even if the stick is pushed.
    a->SetBool("IsFiring", true);
    a->SetBool("Ismoving", false);
}

void Playercontrol::SetIdlecamanim() {
    Camfollow* rig = Rig();
    zs::Animator* a = rig ? rig->CamAnim.get() : nullptr;
    if (!a) return;
    // Stays false without zoom, so the camera's moving animation plays only when zoomed in with
    // the stick off centre. A missing movement reference or joystick counts as standing still.
    bool moving = false;
    if (IsZoom) {
        Playermovement* m = _playermovementref.get();
        Virtualjoystick* stick = m ? m->_Joystick.get() : nullptr;
        moving = stick && (stick->Horizontal() != 0 || stick->Vertical() != 0);
    }
    a->SetBool("IsFiring", false);
    a->SetBool("Ismoving", moving);
}

void Playercontrol::Setweightnow() {
    if (zs::Animator* a = _Anim.get()) a->SetLayerWeight(kUpperLayer, 1);
}

// ---- helpers -----------------------------------------------------------------------------

Camfollow* Playercontrol::Rig() const {
    // A rig set on this component wins over the shared instance. Both may be empty, so callers
    // check the result for null.
    if (Camfollow* r = _Camfollowref.get()) return r;
    return Camfollow::_instance.get();
}

// Searched afresh on each call, so a change in slot 0 takes effect at once and no pointer to an
// old gun is kept. Falls back to the shared WeaponManger and may return null.
WeaponManger* Playercontrol::Gun() const {
    if (!Allguns.empty())
        if (zs::GameObject* g = Allguns[0].get())
            if (auto* w = g->GetComponentInChildren<WeaponManger>(true)) return w;
    return WeaponManger::myScript.get();
}

zs::Transform& Playercontrol::Body() const {
    // Falls back to this component's own transform, so callers get a valid reference without a
    // null check.
    if (zs::GameObject* m = Mainpalyerobj.get()) return m->transform();
    return transform();
}
