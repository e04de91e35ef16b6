#pragma once
// Walking, jumping and falling of the player's character on its character controller,
// relative to the camera's yaw; drives the animator's locomotion floats and fall/land
// flags. Runs every frame in every game state. A character that falls below the map (out
// through a gap in its walls) is put back where it last stood on the ground.

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/CharacterController.h"

class Playercontrol;
class Virtualjoystick;

class Playermovement : public zs::Component {
    ZS_COMPONENT(Playermovement)
public:
    static zs::Ref<Playermovement> Obj;

    static constexpr float kLandFall = 10;  ///< m of fall that plays the landing
    static constexpr float kFloatDamp = 0.5f;  ///< s
    /// m below the map's lowest static geometry at which a falling character is lost and is
    /// put back where it last stood.
    static constexpr float kBelowMap = 5;

    zs::Ref<zs::Animator> Playeranim;
    zs::Ref<Virtualjoystick> _Joystick;
    zs::Ref<Playercontrol> _playercontrolref;
    float horizontal = 0, Vertical = 0;
    zs::Ref<zs::CharacterController> controller;
    zs::Ref<zs::GameObject> mycamera;
    zs::Ref<zs::GameObject> reference;
    zs::Vec3 forward{0, 0, 1}, right{1, 0, 0}, targetDirection{0}, moveDirection{0};
    float speed = 5;
    float jumpHeight = 5;  ///< m/s upward
    float gravity = 20;    ///< m/s²
    float jumpinterval = 1, nextjump = 0;  ///< s
    float Fallpos = 0, Groundpos = 0;
    bool running = false;

    /// Times the character fell off the map and was put back.
    int putBackCount() const { return putBacks_; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool WantsJump();
    void Grounded(float dt, bool proneFiring);
    void Airborne(float dt);
    float Height() const;

    void KeepOnMap(zs::CharacterController& cc);

    // A jump key press that stood the character up does not also jump while held.
    bool standPress_ = false;
    // Where the controller last stood on the ground, and the height below which it left
    // the map (none while the map has no static geometry).
    zs::Vec3 lastGround_{0};
    bool haveGround_ = false;
    float lostBelow_ = -1e30f;
    int putBacks_ = 0;
};
