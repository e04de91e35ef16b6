#include "gameplay/Camfollow.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "gameplay/PlayerLinks.h"
#include "gameplay/Playercontrol.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiEventSystem.h"

zs::Ref<Camfollow> Camfollow::_instance;

ZS_REFLECT(Camfollow) {
    t.field("CamAnim", &Camfollow::CamAnim);
    t.field("Mainplayerobj", &Camfollow::Mainplayerobj);
    t.field("_cameraobj", &Camfollow::_cameraobj);
    t.field("_Raycaster", &Camfollow::_Raycaster);
    t.field("_layermask", &Camfollow::_layermask);
    t.field("Ignorevalue", &Camfollow::Ignorevalue);
    t.field("roty", &Camfollow::roty);
    t.field("RotateSpeed", &Camfollow::RotateSpeed);
    t.field("Radius", &Camfollow::Radius);
    t.field("_centre", &Camfollow::_centre);
    t.field("_angle", &Camfollow::_angle);
    t.field("Targetpos", &Camfollow::Targetpos);
    t.field("Targetobj", &Camfollow::Targetobj);
    t.field("Maincameraobj", &Camfollow::Maincameraobj);
    t.field("CamMainPos", &Camfollow::CamMainPos);
    t.field("currentangles", &Camfollow::currentangles);
    t.field("RayPos", &Camfollow::RayPos);
    t.op("CheckHitforTimeBomb", &Camfollow::CheckHitforTimeBomb);
}

namespace {
constexpr int kIgnoredLayer = 8;

bool IsCharacterTag(std::string_view tag) {
    return tag == "Player" || tag == "Body" || tag == "Head";
}

zs::Vec3 MoveFraction(zs::Vec3 from, zs::Vec3 to, float t) { return from + (to - from) * t; }
}  // namespace

void Camfollow::Awake() { _instance = this; }

void Camfollow::OnDestroy() {
    // A rig that registered itself later keeps its place when this one is destroyed.
    if (_instance.get() == this) _instance.reset();
}

void Camfollow::Start() {
    if (zs::GameObject* c = Targetobj.get()) _centre = c->transform().position();
    zs::Input::SetMultiTouchEnabled(true);
    _Eventsystemref = gameObject().engine().GetSystem<zs::UiEventSystem>();
    _pointereventdata = {};
    // This mask and CamMainPos below are overwritten here, so values given to them before Start do
    // not last.
    _layermask = zs::Physics::AllLayersExcept(kIgnoredLayer);
    CamMainPos = Maincameraobj;
    BuildRays();
}

void Camfollow::Update() {
    if (!PlayerLinks::Get().InGamePlay()) return;
    ReadTouches();  // a frame without a physics step keeps its drag for the next step
}

void Camfollow::LateUpdate() {
    // The character walked since the last physics step, carrying the camera with it: keep
    // it out of the walls it was carried into before the frame is drawn.
    if (!PlayerLinks::Get().InGamePlay()) return;
    zs::Camera* cam = _cameraobj.get();
    if (!cam || !Mainplayerobj) return;
    zs::Transform& ct = cam->transform();
    ct.SetPosition(ClearToward(ClearanceOrigin(), ct.position()));
}

void Camfollow::FixedUpdate() {
    if (!PlayerLinks::Get().InGamePlay()) return;
    const float dt = zs::Time::deltaTime();
    if (zs::GameObject* c = Targetobj.get()) _centre = c->transform().position();
    ReadTouches();
    roty += pendingYaw_;
    _angle += pendingPitch_;
    // Cleared once applied, so a second physics step in the same frame does not add the same drag
    // again.
    pendingYaw_ = pendingPitch_ = 0;
    // The order matters: the arc's axes come from the rig, which turns with the character, and the
    // wall test needs the home position that PlaceOnArc has just set.
    TurnCharacter(dt);
    _angle = std::clamp(_angle, 1.0f, 2.0f);
    PlaceOnArc(dt);
    AvoidWalls(dt);
}

bool Camfollow::OnJoystick(zs::Vec2 screenPoint) {
    _pointereventdata.position = screenPoint;
    if (zs::GraphicRaycaster* r = _Raycaster.get()) r->Raycast(screenPoint, uiHits_);
    else zs::GraphicRaycaster::RaycastAll(screenPoint, uiHits_);
    for (const zs::UiHit& h : uiHits_) {
        const std::string& name = h.name();
        // "Joystickdummy" contains "Joystick"; both names are the joystick's.
        if (name.find("Joystick") != std::string::npos) return true;
    }
    return false;
}

void Camfollow::ReadTouches() {
    const std::uint64_t frame = zs::Time::frameCount();
    // Update and FixedUpdate both call this; without the check, one frame's drag would be added
    // more than once.
    if (readFrame_ == frame) return;
    readFrame_ = frame;
    const float step = zs::Time::fixedDeltaTime();
    for (int i = 0; i < zs::Input::touchCount(); ++i) {
        const zs::Touch& t = zs::Input::GetTouch(i);
        if (t.phase == zs::TouchPhase::Ended || t.phase == zs::TouchPhase::Canceled) {
            Ignorevalue = -1;
            continue;
        }
        // The index stays ignored even if the finger slides off the joystick, so steering does not
        // turn the view. Ignorevalue goes back to −1 when a touch ends.
        if (OnJoystick(t.position)) Ignorevalue = i;
        if (i == Ignorevalue) continue;
        // Free touches and touches on other controls (fire) all turn the view.
        pendingPitch_ += step * RotateSpeed * t.deltaPosition.y * kLookFactor;
        // Yaw is in degrees and takes pixels directly: a 100-pixel drag adds 15. Pitch is in
        // radians and is also scaled by the step: at 0.02 s and RotateSpeed 1, the same drag adds
        // 0.3.
        pendingYaw_ += t.deltaPosition.x * kLookFactor;
    }
}

void Camfollow::TurnCharacter(float dt) {
    zs::GameObject* player = Mainplayerobj.get();
    if (!player) return;
    zs::Transform& pt = player->transform();
    const zs::Vec3 now = pt.eulerAngles();
    // Only the yaw is replaced; the character keeps its present pitch and roll. roty may grow past
    // 360, since the quaternion made from it is the same heading.
    currentangles = zs::Vec3(now.x, roty, now.z);
    const float fov = _cameraobj ? _cameraobj->fieldOfView : 60.0f;
    // Slower while zoomed: the narrower view magnifies every degree.
    const float t = std::clamp(dt * (fov / 60.0f) * 20.0f, 0.0f, 1.0f);
    // With a 0.02 s step the character covers 0.4 of the remaining turn at a field of view of 60,
    // and 0.2 at 30.
    pt.SetRotation(glm::slerp(pt.rotation(), zs::EulerToQuat(currentangles), t));
}

void Camfollow::PlaceOnArc(float dt) {
    zs::GameObject* home = Maincameraobj.get();
    if (!home) return;
    const zs::Transform& rig = transform();
    const zs::Vec3 f = rig.forward(), u = rig.up();
    // With Radius 3, an angle of 1 puts the home about 2.5 m behind the centre and 1.6 m above it;
    // an angle of 2 puts it about 2.7 m behind and 1.2 m below.
    Targetpos = _centre - Radius * (std::sin(_angle) * f - std::cos(_angle) * u);
    zs::Transform& ht = home->transform();
    ht.SetPosition(Targetpos);
    const zs::Vec3 look = _centre - Targetpos;
    // With Radius near 0 the home sits on the centre and there is no direction to look in, so the
    // old rotation stays.
    if (glm::length(look) < 1e-5f) return;
    const float t = std::min(1.0f, dt * 18.0f);
    ht.SetRotation(glm::slerp(ht.rotation(), zs::LookRotation(look, zs::kUp), t));
}

void Camfollow::BuildRays() {
    zs::GameObject* origin = RayPos.get();
    if (!origin) return;
    ray.origin = rayb.origin = origin->transform().position();
    ray.direction = origin->transform().forward();
    rayb.direction = -ray.direction;
}

void Camfollow::AvoidWalls(float dt) {
    BuildRays();
    zs::Camera* cam = _cameraobj.get();
    if (!RayPos || !cam) return;
    zs::Transform& ct = cam->transform();
    const float t = std::min(1.0f, 5.0f * dt);
    const zs::Ray* used = &ray;
    const zs::RaycastHit* found = nullptr;
    if (zs::Physics::Raycast(ray, hit, kWallTest, _layermask)) {
        found = &hit;
    } else if (zs::Physics::Raycast(rayb, hitb, BackTestReach(), _layermask)) {
        used = &rayb;
        found = &hitb;
    }
    // The wall tests' rule: toward the point before the wall they hit, home when neither
    // hits, and stay while a zombie or the character is in the way.
    zs::Vec3 wanted = ct.position();
    if (found) {
        zs::GameObject* what = found->gameObject();
        if (!what || !IsCharacterTag(what->tag())) wanted = found->point - glm::normalize(used->direction) * kWallGap;
    } else if (zs::GameObject* home = CamMainPos.get()) {
        wanted = home->transform().position();
    }
    // Cast from the head, the tests can put the camera in front of the character or inside
    // it (facing a wall a step away, or backed against one): there the camera goes as far
    // toward its home as the walls let it instead.
    const zs::Vec3 origin = ClearanceOrigin();
    if (glm::dot(wanted - origin, Behind()) < kMinBehind) wanted = ClearToward(origin, HomePosition(wanted));
    ct.SetPosition(MoveFraction(ct.position(), wanted, t));
    // Whatever moved it, the camera never ends up inside or behind a wall.
    ct.SetPosition(ClearToward(origin, ct.position()));
}

zs::Vec3 Camfollow::ClearanceOrigin() const {
    // From just above the character's head on its axis (inside the room whatever the
    // walls), toward the aim centre off its shoulder as far as the walls let it: a camera
    // pulled in all the way still looks past the head, not over it.
    const zs::GameObject* player = Mainplayerobj.get();
    if (!player) return _centre;
    const zs::Vec3 p = player->transform().position();
    return ClearToward({p.x, _centre.y, p.z}, _centre);
}

zs::Vec3 Camfollow::Behind() const {
    zs::Vec3 f = transform().forward();
    f.y = 0;
    const float len = glm::length(f);
    return len > 1e-5f ? -f / len : zs::Vec3(0, 0, -1);
}

zs::Vec3 Camfollow::HomePosition(zs::Vec3 fallback) const {
    const zs::GameObject* home = CamMainPos.get();
    return home ? home->transform().position() : fallback;
}

zs::Vec3 Camfollow::ClearToward(zs::Vec3 origin, zs::Vec3 to) const {
    const zs::Vec3 d = to - origin;
    const float len = glm::length(d);
    if (len < 1e-4f) return to;
    zs::RaycastHit h;
    if (!zs::Physics::SphereCastStatic(origin, kCameraRadius, d, h, len)) return to;
    return origin + d / len * std::max(0.0f, h.distance - kClearMargin);
}

float Camfollow::BackTestReach() const {
    // Tests cast from the character's head: a wall further behind it than the test reaches
    // but nearer than the camera's place on the arc would leave the camera outside the room,
    // showing the wall's far side. The back test reaches the camera's home.
    const zs::GameObject* home = CamMainPos.get();
    if (!home) return kWallTest;
    // A home 3.2 m away gives a 3.2 m test; one at 1 m still gives 1.5 m.
    return std::max(kWallTest, glm::distance(rayb.origin, home->transform().position()));
}

void Camfollow::CheckHitforTimeBomb() {
    Playercontrol* player = Playercontrol::Obj.get();
    if (!zs::Physics::Raycast(ray, _hit, kTimeBombTest, _layermask)) {
        zs::Log::Debug("No hit...");
        if (player) player->_isHit = false;
        return;
    }
    zs::GameObject* what = _hit.gameObject();
    if (!what || what->tag().find("Wall") == std::string::npos) return;
    zs::Log::Debug(what->tag() + " hit...");
    if (player) player->_isHit = true;
}
