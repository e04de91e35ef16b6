#pragma once
// The camera rig: the look drag turns the character (yaw) and swings the camera along an
// arc around the aim centre (pitch); the camera looks at the aim centre and is pulled in
// when a wall is right in front of or behind it. Runs at the physics rate, in GamePlay only.
//
// Whatever the wall tests do, the camera never ends up inside a wall, behind one, or in
// front of or inside the character: a sphere swept from above the character's head toward
// the camera pulls it in to the first static hit (less a margin), and where the tests would
// put it nearer than `kMinBehind` behind the character's axis it goes toward its home as
// far as the walls allow instead. Zombies never move it.
//
// Scene shape: the rig object turns with the character (its forward and up span the
// arc's plane); `Maincameraobj` is the camera's home on the arc; the rendering camera
// `_cameraobj` sits on it and is what the wall tests move; `RayPos` is the origin and
// direction of the wall tests (the shipped rig has it at the aim centre above the right
// shoulder, facing ahead, so the back test looks toward the camera; it reaches at least
// the camera's home).

#include <cstdint>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/input/PointerEvents.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/ui/GraphicRaycaster.h"

namespace zs {
class UiEventSystem;
}

class Camfollow : public zs::Component {
    ZS_COMPONENT(Camfollow)
public:
    static zs::Ref<Camfollow> _instance;

    static constexpr float kLookFactor = 0.15f;  ///< degrees (yaw) per pixel of drag
    static constexpr float kWallTest = 1.5f;     ///< m; the back test reaches at least the camera's home
    static constexpr float kWallGap = 0.5f;      ///< m kept before a wall
    static constexpr float kTimeBombTest = 5;    ///< m
    /// m the camera keeps behind the character's axis when a wall test would put it nearer
    /// (in front of the character or inside it).
    static constexpr float kMinBehind = 0.6f;
    static constexpr float kCameraRadius = 0.2f;  ///< m of room the camera keeps from walls
    static constexpr float kClearMargin = 0.05f;  ///< m less than the sweep reached

    zs::Ref<zs::Animator> CamAnim;
    zs::Ref<zs::GameObject> Mainplayerobj;
    zs::Ref<zs::Camera> _cameraobj;
    zs::Ref<zs::GraphicRaycaster> _Raycaster;  ///< empty: every canvas is tested
    zs::UiEventSystem* _Eventsystemref = nullptr;
    zs::PointerEventData _pointereventdata;
    std::uint32_t _layermask = ~(1u << 8);  ///< every layer but 8
    int Ignorevalue = -1;
    float roty = 0;  ///< wanted yaw of the character, degrees
    float RotateSpeed = 1;
    float Radius = 3;
    zs::Vec3 _centre{0};
    float _angle = 1.5f;  ///< radians on the arc, kept within [1, 2]
    zs::Vec3 Targetpos{0};
    zs::Ref<zs::GameObject> Targetobj;
    zs::Ref<zs::GameObject> Maincameraobj;
    zs::Ref<zs::GameObject> CamMainPos;
    zs::Vec3 currentangles{0};
    zs::Ref<zs::GameObject> RayPos;
    zs::Ray ray, rayb;
    zs::RaycastHit hit, hitb;
    zs::RaycastHit _hit;

    /// The time bomb's wall test: the front ray, 5 m; sets the character's `_isHit`.
    void CheckHitforTimeBomb();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ReadTouches();
    bool OnJoystick(zs::Vec2 screenPoint);
    void TurnCharacter(float dt);
    void PlaceOnArc(float dt);
    void BuildRays();
    void AvoidWalls(float dt);
    float BackTestReach() const;
    zs::Vec3 ClearanceOrigin() const;
    zs::Vec3 Behind() const;
    zs::Vec3 HomePosition(zs::Vec3 fallback) const;
    /// As far from `origin` toward `to` as a sphere of the camera's room gets past static
    /// geometry (zombies and the character do not stop it).
    zs::Vec3 ClearToward(zs::Vec3 origin, zs::Vec3 to) const;

    // A drag is read once per frame and applied at the next physics step, so the look
    // speed does not depend on how many steps a frame holds.
    std::uint64_t readFrame_ = 0;
    float pendingYaw_ = 0;
    float pendingPitch_ = 0;
    std::vector<zs::UiHit> uiHits_;
};
