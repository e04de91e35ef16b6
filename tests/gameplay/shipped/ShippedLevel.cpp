/*
 * Starts the game headless on one level with a fixed seed, runs it until play has begun, and hands
 * tests the live scene. The constructor keeps the rig and its controller as raw pointers into that
 * scene, so they are good only while app_ lives. Place moves the player and then runs frames
 * itself, while Zombie and Object leave running frames to the caller. StaticOverlaps needs no
 * level object and queries the physics world as it stands.
 */
#include "ShippedLevel.h"

#include <vector>

#include "gameplay/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace shipped_test {

ShippedLevel::ShippedLevel(int level) {
    zs::Log::SetEcho(false);
    zs::GameAppOptions o;
    o.level = level;
    o.seed = 1;
    app_ = std::make_unique<zs::GameApp>(o);
    std::string error;
    EXPECT_TRUE(app_->Start(error)) << error;
    // Run rounds to whole frames: 2.2 s at 60 per second is 132.
    Run(2.2f);  // the objective banner; the level runs
    rig_ = engine().Find("PlayerRig");
    EXPECT_NE(rig_, nullptr);
    if (rig_) controller_ = rig_->GetComponent<zs::CharacterController>();
    EXPECT_EQ(GameManager::_instance ? GameManager::_instance->m_GameState : GameManager::e_GameState::None,
              GameManager::e_GameState::GamePlay);
    // Enough health that no crowd can end the level in mid-test.
    if (Playercontrol* p = pc()) p->Health = 1e9f;
}

ShippedLevel::~ShippedLevel() { app_.reset(); }

void ShippedLevel::Place(zs::Vec3 feet, float yaw, float settle) {
    if (!rig_ || !controller_) return;
    // The controller's capsule centre is its object's position plus its centre.
    rig_->transform().SetPosition(feet);
    rig_->transform().SetEulerAngles({0, yaw, 0});
    // The camera holds a yaw of its own, so it is turned along with the rig.
    if (Camfollow* c = cam()) c->roty = yaw;
    Run(settle);
}

zs::Vec3 ShippedLevel::Feet() const { return rig_ ? rig_->transform().position() : zs::Vec3(0); }

ZombieController* ShippedLevel::Zombie(zs::Vec3 at, const char* templ) {
    zs::GameObject* z = engine().Instantiate(templ, at, zs::Quat(1, 0, 0, 0));
    EXPECT_NE(z, nullptr) << templ;
    if (!z) return nullptr;
    auto* zc = z->GetComponent<ZombieController>();
    // A template without a ZombieController yields null with no failure recorded here.
    if (zc) {
        zc->m_BehaviorType = ZombieController::e_BehaviorType::AttacktoPlayer;
        zc->mb_CanRespondinStart = true;
        zc->mb_Alerted = true;
    }
    return zc;
}

zs::GameObject* ShippedLevel::Object(const std::string& path) {
    zs::GameObject* o = engine().FindAny(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
}

int StaticOverlaps(zs::Vec3 centre, float radius, std::string* names) {
    static std::vector<zs::Collider*> found;
    zs::Physics::OverlapSphere(centre, radius, found, zs::Physics::kAllLayers, zs::TriggerQuery::Ignore);
    int n = 0;
    for (zs::Collider* c : found) {
        // Bodies and character controllers can move, so only the map's own colliders count.
        if (c->attachedRigidbody() || c->isController()) continue;
        ++n;
        // Paths are appended; the caller's string is not cleared first.
        if (names) *names += c->gameObject().path() + " ";
    }
    return n;
}

}  // namespace shipped_test
