#pragma once
// The player's scene with a fully wired gun: an aim object at eye height looking down +z
// (the gun's camera), the level's effect pools (0 blood, 1 impact), a shell template with
// its clink sounds, a fire sound on a headless audio device, and builders for what a shot
// can hit, 10 m ahead.

#include <vector>

#include "gameplay/Poolmanager.h"
#include "gameplay/ZombieController.h"
#include "gameplay/player/PlayerScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioBackend.h"

namespace weapons_test {

inline constexpr const char* kShellName = "TestShell";

class WeaponScene : public player_test::PlayerScene {
  protected:
    static constexpr zs::Vec3 kAimFrom{0, 1.5f, 0};
    static constexpr float kTargetDistance = 10;  ///< m ahead of the aim, +z

    WeaponScene();
    ~WeaponScene() override;

    /// A box 10 m ahead across the shot's path, with `tag`.
    zs::GameObject* Ahead(const char* tag);
    /// A zombie (10 m ahead unless placed elsewhere) whose child collider carries `partTag`.
    ZombieController* ZombieAhead(const char* partTag,
                                  zs::Vec3 at = kAimFrom + zs::Vec3(0, 0, kTargetDistance));
    /// Deactivates and reactivates the gun: the way characters switch guns.
    void Reactivate(zs::GameObject& gunObj);
    /// Active objects of effect pool `index`.
    std::vector<zs::GameObject*> Effects(int index) const;
    /// Live shells in the scene.
    std::vector<zs::GameObject*> Shells() const;
    /// Starts recorded on the headless device since the last call.
    std::vector<zs::PlayRecord> Sounds();

    zs::GameObject* aim = nullptr;
    zs::GameObject* port = nullptr;  // the shell port, right of the character
    Poolmanager* pools = nullptr;
    zs::AudioSource* fireSource = nullptr;
    zs::HeadlessAudioBackend* audio = nullptr;
};

}  // namespace weapons_test
