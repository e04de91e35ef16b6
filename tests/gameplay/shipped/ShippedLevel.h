#pragma once
// A shipped level as the player gets it: the game started headless on level N (the map's
// scene built from content, the shipped rig, templates and pools), played to the moment the
// level runs. The character cannot die, so a crowd can lean on it as long as a test needs.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "gameplay/Camfollow.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/Playermovement.h"
#include "gameplay/ZombieController.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"

namespace shipped_test {

class ShippedLevel {
public:
    static constexpr float kFrame = 1.0f / 60;

    explicit ShippedLevel(int level);
    ~ShippedLevel();

    zs::Engine& engine() { return app_->engine(); }
    void Run(float seconds) { engine().RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    /// Puts the rig (the controller, the character, the camera arc) at `feet`, facing `yaw`
    /// degrees, and lets the camera settle there.
    void Place(zs::Vec3 feet, float yaw, float settle = 1.0f);
    /// A shipped zombie template cloned at `at`, coming for the player.
    ZombieController* Zombie(zs::Vec3 at, const char* templ = "Zombie_Walker_A");
    /// A map object by path ("Hazards/Mine_1").
    zs::GameObject* Object(const std::string& path);

    zs::GameObject* rig() const { return rig_; }
    zs::CharacterController* controller() const { return controller_; }
    Camfollow* cam() const { return Camfollow::_instance.get(); }
    zs::Camera* camera() const { return cam() ? cam()->_cameraobj.get() : nullptr; }
    Playercontrol* pc() const { return Playercontrol::Obj.get(); }
    Playermovement* pm() const { return Playermovement::Obj.get(); }
    zs::ScriptedInputSource& input() { return *app_->scriptedInput(); }
    zs::Vec3 Feet() const;

private:
    std::unique_ptr<zs::GameApp> app_;
    zs::GameObject* rig_ = nullptr;
    zs::CharacterController* controller_ = nullptr;
};

/// Static colliders (the map) overlapping a sphere: where a camera or a body must not be.
int StaticOverlaps(zs::Vec3 centre, float radius, std::string* names = nullptr);

}  // namespace shipped_test
