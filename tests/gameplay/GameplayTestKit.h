#pragma once
// Small scenes for gameplay tests: an engine with the animation system, zombies built in
// code with the shipped animator controllers, a fixed frame of 0.02 s and a fixed seed.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "gameplay/ZombieController.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ControllerLoader.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace gameplay_test {

enum class Body { Walker, Crawler, Special };

const char* BodyName(Body b);
/// content/anim/zombie_human.json or zombie_brute.json, loaded once.
std::shared_ptr<const zs::AnimatorController> ZombieAnimController(bool human);

class GameplayFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override;
    void TearDown() override;

    /// A zombie of the given body with its animator playing; Start has run.
    ZombieController* MakeZombie(Body body, zs::Vec3 at = zs::Vec3(0));
    /// A child collider object of `parent` carrying `tag`.
    zs::GameObject* MakePart(zs::GameObject& parent, const std::string& name, const std::string& tag);
    /// A sphere collider on `object` (static unless the object has a rigid body).
    static void Solid(zs::GameObject& object, float radius = 0.3f);
    void Frames(int n) { engine.RunFrames(n, kFrame); }
    /// Frames covering `seconds` of game time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    static int AnimCount(const ZombieController& z);
    static std::string AnimState(const ZombieController& z);

    zs::Engine engine;
};

}  // namespace gameplay_test
