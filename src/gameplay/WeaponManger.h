#pragma once
// A gun of the player's character; the active one is WeaponManger::myScript. Shots are
// hitscan: one ray from the camera, and the tag of what it hits decides the effect (zombie
// damage, blood, a land mine, barrel or time bomb set off, a bullet impact). The gun limits
// its rate of fire, counts its magazine and hands over to the character's reload; it plays
// its sound, shows its muzzle flashes and ejects spent shells (at most 10, reused).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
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

    static constexpr float kRange = 1000;        ///< m of the shot ray
    static constexpr float kHeadDamage = 100;
    static constexpr float kShellDelay = 0.1f;   ///< s from the shot to the ejection
    static constexpr float kShellPush = -25;     ///< force along the port's right and forward
    static constexpr int kMaxShells = 10;
    static constexpr int kBloodPool = 0;
    static constexpr int kImpactPool = 1;

    /// One body hit with this gun; a level gives it to the character that carries it (as
    /// Playercontrol's Weapondamagevalues[0], which the hit reads). 0: the character's own.
    int Damage = 0;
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
    /// Hands over to the character's reload (an empty magazine, or the player asked).
    void StartReload();
    /// The character's reload ended: a full magazine.
    void MagazineFill();
    /// One shot (counted even when it is dropped).
    void Firenow();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct HitRow;
    static const HitRow kHitTable[];

    void SetUpIfDue();
    void SetUp();
    void ApplyHit(zs::GameObject& target);
    // The actions of the hit table.
    void HitBody(zs::GameObject& target);
    void HitHead(zs::GameObject& target);
    void SetOffMine(zs::GameObject& target);
    void ExplodeBarrel(zs::GameObject& target);
    void LayBlood();
    void FlashLight();
    void PlaceEffect(int pool, zs::Quat rotation);
    void PlayFireSound();
    zs::Sequence Ejectshell();
    void Ejectnow();
    void ShowFlashes(bool on);

    bool setUpDue_ = false;   // the gun was activated and has not been set up since
    zs::ClipPtr fireClip_;    // fireSound, looked up at set-up
};
