#pragma once
// A gun of the player's character; the active one is WeaponManger::myScript. This holds
// what the character needs of its gun: rate of fire, the magazine and the hand-over to the
// character's reload, the camera rig's shooting animation and the muzzle flashes. The
// shot itself (the ray and its hit effects), the sound and the shells are not here yet.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Templates.h"
#include "platform/physics/RaycastHit.h"

class Playermovement;
class Poolmanager;

class WeaponManger : public zs::Component {
    ZS_COMPONENT(WeaponManger)
public:
    static zs::Ref<WeaponManger> myScript;

    int MagazineSize = 30;
    int FiredBullets = 0;
    bool Isreloading = false;
    float sendRate = 0.1f;  ///< s between two shots
    float nextTime = 0;     ///< s, game clock
    bool Is_Sniper = false;
    int Fieldofviewvalue = 60;  ///< degrees while zoomed
    int Scopeindexvalue = 0;
    zs::Ref<zs::GameObject> Camerobj;
    std::uint32_t _layermask = ~(1u << 8);
    zs::Ref<zs::GameObject> Muzzleflareobj, Muzzleflareobjwhenzoom;
    const zs::Template* shell = nullptr;
    zs::Ref<zs::GameObject> shellPos;
    std::vector<zs::Ref<zs::GameObject>> Bulletshells;
    std::string fireSound;  ///< clip name
    zs::Ref<zs::AudioSource> fireAudioSource;
    zs::Ref<Poolmanager> _Poolmanagerobj;
    zs::Ref<Playermovement> _Playermovementref;
    zs::RaycastHit hit;

    /// One fire attempt, at most one shot, rate-limited by `sendRate`.
    void Call_Fire();
    /// Hides the muzzle flashes.
    void Stopfire();
    /// The character's reload ended: a full magazine.
    void MagazineFill();
    /// One shot (counted even when it is dropped).
    void Firenow();

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ShowFlashes(bool on);
};
