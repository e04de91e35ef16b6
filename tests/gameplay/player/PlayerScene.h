#pragma once
// A small level for the player's components: a floor, the character with its animator,
// gun and camera rig, a UI canvas with the joystick, real physics, animation and scripted
// input. The level's other managers are replaced by FakeLinks, which records the calls.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "gameplay/Camfollow.h"
#include "gameplay/PlayerLinks.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/Playermovement.h"
#include "gameplay/Virtualjoystick.h"
#include "gameplay/WeaponManger.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiEventSystem.h"

namespace player_test {

class FakeLinks : public PlayerLinks {
public:
    bool inPlay = true;
    bool jump = false;
    bool crosshair = true;
    bool scope = false;
    std::vector<std::string> calls;  // "LevelFail", "ResumeOffer:<caption>", ...

    bool InGamePlay() override { return inPlay; }
    bool JumpRequested() override { return jump; }
    void LevelFail() override { calls.push_back("LevelFail"); }
    void ResumeOffer(std::string_view caption) override {
        calls.push_back("ResumeOffer:" + std::string(caption));
    }
    void HealthChanged() override { calls.push_back("HealthChanged"); }
    void ShowCrosshair(bool on) override { crosshair = on; }
    void ShowSniperscope(bool on) override { scope = on; }
    void GrenadesChanged() override { calls.push_back("GrenadesChanged"); }
    void AlertWave() override { calls.push_back("AlertWave"); }
    void ShowSniperControls(int scopeIndex) override {
        calls.push_back("ShowSniperControls:" + std::to_string(scopeIndex));
    }
    int Count(std::string_view call) const;
};

class PlayerScene : public ::testing::Test {
protected:
    // Joystick background: pivot at its bottom-right corner (300, 50), 200 x 200 pixels.
    static constexpr zs::Vec2 kStickCentre{200, 150};
    static constexpr zs::Vec2 kFreeSpot{700, 300};
    static constexpr float kFrame = 1.0f / 60;

    PlayerScene();
    ~PlayerScene() override;

    void Frames(int n, float dt = kFrame) { engine.RunFrames(n, dt); }
    void Seconds(float s, float dt = kFrame) { Frames(static_cast<int>(s / dt + 0.5f), dt); }
    /// A static box collider.
    zs::GameObject* Box(const char* name, zs::Vec3 pos, zs::Vec3 size, const char* tag = "Untagged");
    /// The stance operation of `s`.
    void Enter(Playercontrol::Playerstates s);
    zs::Vec3 CharacterPos() const { return character->transform().position(); }
    int CountNamed(std::string_view name) const;
    /// Info lines logged since the last call.
    static std::vector<std::string> InfoLines();

    zs::Engine engine;
    zs::ScriptedInputSource* script = nullptr;
    zs::UiEventSystem* ui = nullptr;
    FakeLinks links;

    zs::GameObject* character = nullptr;
    zs::GameObject* cameraHome = nullptr;
    zs::GameObject* cameraTarget = nullptr;
    zs::GameObject* leftHand = nullptr;
    zs::GameObject* gunZoomOverlay = nullptr;
    zs::GameObject* muzzle = nullptr;
    zs::GameObject* gunObject = nullptr;
    zs::Animator* anim = nullptr;
    zs::Animator* rigAnim = nullptr;
    zs::Camera* camera = nullptr;
    Playercontrol* pc = nullptr;
    Playermovement* pm = nullptr;
    Camfollow* rig = nullptr;
    Virtualjoystick* stick = nullptr;
    WeaponManger* gun = nullptr;
};

}  // namespace player_test
