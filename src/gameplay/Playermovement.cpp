/*
 * Each Update reads the stick, rebuilds forward and right, lets Grounded or Airborne settle the
 * vertical speed and then moves the controller. moveDirection carries its y from frame to frame,
 * while x and z are set anew, so the stick steers in the air too. Stance and firing come from
 * Playercontrol, and the jump key writes back to it by standing the character up. Grounded and
 * Airborne share the animator's Fall flag and the two recorded heights to tell a long fall from a
 * short one.
 */
#include "gameplay/Playermovement.h"

#include <cmath>

#include "gameplay/PlayerLinks.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/Virtualjoystick.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"

zs::Ref<Playermovement> Playermovement::Obj;

ZS_REFLECT(Playermovement) {
    t.field("Playeranim", &Playermovement::Playeranim);
    t.field("_Joystick", &Playermovement::_Joystick);
    t.field("_playercontrolref", &Playermovement::_playercontrolref);
    t.field("horizontal", &Playermovement::horizontal);
    t.field("Vertical", &Playermovement::Vertical);
    t.field("controller", &Playermovement::controller);
    t.field("mycamera", &Playermovement::mycamera);
    t.field("reference", &Playermovement::reference);
    t.field("forward", &Playermovement::forward);
    t.field("right", &Playermovement::right);
    t.field("targetDirection", &Playermovement::targetDirection);
    t.field("moveDirection", &Playermovement::moveDirection);
    t.field("speed", &Playermovement::speed);
    t.field("jumpHeight", &Playermovement::jumpHeight);
    t.field("gravity", &Playermovement::gravity);
    t.field("jumpinterval", &Playermovement::jumpinterval);
    t.field("nextjump", &Playermovement::nextjump);
    t.field("Fallpos", &Playermovement::Fallpos);
    t.field("Groundpos", &Playermovement::Groundpos);
    t.field("running", &Playermovement::running);
}

namespace {
using S = Playercontrol::Playerstates;
constexpr int kProneLayer = 2;
}  // namespace

void Playermovement::OnEnable() { Obj = this; }

void Playermovement::OnDestroy() {
    if (Obj.get() == this) Obj.reset();
    // Start makes this object when content gives none, and nothing else in this class removes it.
    if (zs::GameObject* r = reference.get()) gameObject().engine().Destroy(r);
}

void Playermovement::Start() {
    if (!controller) controller = GetComponent<zs::CharacterController>();
    if (!reference) reference = gameObject().engine().CreateObject("reference");
    // The joystick sits on the screens, which the character's content cannot reach.
    if (!_Joystick) _Joystick = gameObject().engine().FindObjectOfType<Virtualjoystick>();
    Fallpos = Groundpos = Height();
    zs::Vec3 lo, hi;
    // With the lowest static geometry at -3 the limit becomes -3 - 5 = -8. If there is no geometry
    // the very low default stays, and KeepOnMap does not act.
    if (zs::PhysicsWorld* world = zs::PhysicsWorld::Of(gameObject().engine()); world && world->StaticBounds(lo, hi))
        lostBelow_ = lo.y - kBelowMap;
}

void Playermovement::KeepOnMap(zs::CharacterController& cc) {
    zs::Transform& t = cc.transform();
    if (cc.isGrounded()) {
        lastGround_ = t.position();
        haveGround_ = true;
        return;
    }
    // Being below the limit is not enough: until the character has stood on the ground once, there
    // is no place to put it back to.
    if (!haveGround_ || t.position().y >= lostBelow_) return;
    zs::Log::Warningf("The character fell off the map at ({:.1f}, {:.1f}, {:.1f}); put back at ({:.1f}, {:.1f}, {:.1f})",
                   t.position().x, t.position().y, t.position().z, lastGround_.x, lastGround_.y, lastGround_.z);
    t.SetPosition(lastGround_);
    // The speed gained in the fall would otherwise carry on into the next move.
    moveDirection.y = 0;
    // Levelling both heights keeps the drop off the map from counting as a long fall at the next
    // touch-down.
    Fallpos = Groundpos = Height();
    ++putBacks_;
}

float Playermovement::Height() const {
    const zs::CharacterController* c = controller.get();
    return c ? c->transform().position().y : transform().position().y;
}

bool Playermovement::WantsJump() {
    Playercontrol* pc = _playercontrolref.get();
    const bool key = zs::Input::GetButton("Jump");
    // Done ahead of the stance check, so letting go of the key is noticed in any stance and the
    // next press can jump.
    if (!key) standPress_ = false;
    if (pc && pc->Currentplayerstate != S::Normal) {
        // The jump key stands the character up instead, as the jump button does.
        if (zs::Input::GetButtonDown("Jump")) {
            pc->Idlenow();
            standPress_ = true;
        }
        return false;
    }
    return (key && !standPress_) || PlayerLinks::Get().JumpRequested();
}

void Playermovement::Update() {
    const float dt = zs::Time::deltaTime();
    Playercontrol* pc = _playercontrolref.get();
    zs::CharacterController* cc = controller.get();

    // 1. input
    const Virtualjoystick* stick = _Joystick.get();
    horizontal = stick ? stick->Horizontal() : 0;
    Vertical = stick ? stick->Vertical() : 0;

    // 2. the camera's yaw defines forward
    if (zs::GameObject* ref = reference.get()) {
        // Only the yaw is taken, so a camera looking up or down does not tilt the walking
        // direction or slow it.
        const float yaw = mycamera ? mycamera->transform().eulerAngles().y : 0;
        ref->transform().SetEulerAngles({0, yaw, 0});
        forward = ref->transform().forward();
    }
    // Forward turned a quarter about the y axis: (0, 0, 1) gives (1, 0, 0).
    right = zs::Vec3(forward.z, 0, -forward.x);

    // 3., 4. speed and direction
    const bool crouching = pc && pc->IsCrouching;
    const bool prone = pc && pc->IsProne;
    const bool proneFiring = prone && pc->IsFireing;
    speed = crouching ? 2.0f : prone ? 1.0f : 5.0f;
    targetDirection = horizontal * right + Vertical * forward;

    // 5.-7.
    if (cc) cc->SetEnabled(true);
    if (cc && cc->isGrounded()) Grounded(dt, proneFiring);
    else Airborne(dt);

    // 8., 9. a prone character cannot crawl while firing
    moveDirection.x = targetDirection.x * speed;
    moveDirection.z = targetDirection.z * speed;
    if (cc && cc->enabled() && !proneFiring) cc->Move(moveDirection * dt);
    // Comes after the move, so it judges the position and ground contact that this frame produced.
    if (cc) KeepOnMap(*cc);

    // 10.
    running = cc && glm::length(cc->velocity()) > 2;
}

void Playermovement::Grounded(float dt, bool proneFiring) {
    zs::Animator* anim = Playeranim.get();
    const double now = zs::Time::time();
    // WantsJump has to stand first in the condition: it also tracks the key's release and stands
    // the character up, and neither may wait for nextjump.
    if (WantsJump() && now > nextjump) {
        nextjump = static_cast<float>(now) + jumpinterval;
        // Despite its name this is a launch speed. With 5 m/s and a gravity of 20 the rise is
        // about 25 / 40 = 0.6 m.
        moveDirection.y = jumpHeight;
        if (anim) anim->SetTrigger("Jump");
    } else if (anim) {
        anim->ResetTrigger("Jump");
    }
    if (!anim) return;

    const Playercontrol* pc = _playercontrolref.get();
    const float step = 2 * dt;
    // Firing while prone eases the floats to zero, matching the move that Update skips, and gives
    // the prone layer full weight. Prone without firing takes that weight away again.
    if (proneFiring) {
        anim->SetFloat("Horizontal", 0, kFloatDamp, step);
        anim->SetFloat("Vertical", 0, kFloatDamp, step);
        anim->SetLayerWeight(kProneLayer, 1);
    } else {
        anim->SetFloat("Horizontal", horizontal, kFloatDamp, step);
        anim->SetFloat("Vertical", Vertical, kFloatDamp, step);
        if (pc && pc->IsProne) anim->SetLayerWeight(kProneLayer, 0);
    }

    if (anim->GetBool("Fall")) {
        Groundpos = Height();
        // Fallpos is the height where the fall began: from 12 down to 1.5 is 10.5 m and plays the
        // landing, while exactly 10 m does not.
        if (std::fabs(Groundpos - Fallpos) > kLandFall) anim->SetBool("Land", true);
        anim->SetBool("Fall", false);
    }
}

void Playermovement::Airborne(float dt) {
    moveDirection.y -= gravity * dt;
    // Pushed on in every airborne frame, so the interval in effect runs from touch-down: last in
    // the air at 8 s with an interval of 1 s, the next jump comes after 9 s.
    nextjump = static_cast<float>(zs::Time::time()) + jumpinterval;
    zs::Animator* anim = Playeranim.get();
    // Setting Fall closes this condition, so Fallpos keeps the height at which the fall began
    // until Grounded clears the flag.
    if (anim && !anim->GetBool("Jump") && !anim->GetBool("Fall")) {
        anim->SetBool("Land", false);
        anim->SetBool("Fall", true);
        Fallpos = Height();
    }
}
