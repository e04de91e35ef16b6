/*
 * Holds the character's tuning values, scene references, state and operations in one component.
 * The state is public because other components use it directly: Playermovement reads the stance
 * and firing flags and calls Idlenow to stand the character up. Stances should change through
 * Idlenow, Crouchnow and Pronenow, which keep flags, animator and camera height in step. Code that
 * writes IsZoom has to call Setzoomview afterwards.
 */
#pragma once
// The player's character: stances, firing, reload, zoom, grenades, time bombs, health,
// upper-body aim and the camera offset. The active character is Playercontrol::Obj.

#include <cstdint>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Templates.h"

class Camfollow;
class Playermovement;
class WeaponManger;

class Playercontrol : public zs::Component {
    ZS_COMPONENT(Playercontrol)
public:
    enum class Playerstates { Normal = 0, Crouch = 1, Prone = 2 };

    static zs::Ref<Playercontrol> Obj;

    static constexpr float kReloadTime = 2.5f;      ///< s
    static constexpr float kScopeDelay = 0.25f;     ///< s from zoom on to the scope
    static constexpr float kThrowDelay = 0.5f;      ///< s from the throw to the release
    static constexpr float kAimHold = 2;            ///< s of aim view after the last shot
    static constexpr float kThrowSpeed = 15;        ///< m/s
    static constexpr float kTimeBombAhead = 4;      ///< m
    static constexpr float kAimFieldOfView = 40;    ///< degrees
    static constexpr float kNormalFieldOfView = 60; ///< degrees
    static constexpr int kDeathsAllowed = 2;        ///< continues before the level fails

    zs::Ref<zs::GameObject> Mainpalyerobj;
    zs::Ref<zs::Animator> _Anim;
    zs::Ref<zs::GameObject> Chest, head;
    zs::Ref<zs::GameObject> Target;
    zs::Vec3 offset{0}, Headoffset{0};  ///< degrees
    zs::Ref<zs::GameObject> Cameratarget;
    zs::Ref<Camfollow> _Camfollowref;
    // Entry 0 is the gun in hand: Start activates it alone and Gun searches it first.
    std::vector<zs::Ref<zs::GameObject>> Allguns;
    std::vector<zs::Ref<zs::GameObject>> Allassaultgunszoom;
    bool Issnipergun = false;
    std::vector<int> Weapondamagevalues{20};
    zs::Ref<Playermovement> _playermovementref;
    Playerstates Currentplayerstate = Playerstates::Normal;
    Playerstates Previousplayerstate = Playerstates::Normal;
    // The local position towards which LateUpdate moves Cameratarget; stances write the height,
    // zoom writes all three.
    float Camxoffsetval = 0.7f, Camyoffsetval = 3.75f, Camzoffsetval = -1;
    // Camera height of the present stance, without the 0.5 that zoom takes off.
    float Previouscamyoffset = 0;
    float camspeedval = 2;
    // IsCrouching and IsProne are never both set by a stance. Savezoomstatus keeps the zoom over a
    // reload.
    bool IsCrouching = false, IsProne = false, IsReloading = false, IsZoom = false,
         Savezoomstatus = false;
    // The wish to fire, set by Firenow and cleared by Stopfire; it stays set during a reload.
    bool IsFireing = false;
    // The aim view, which lasts kAimHold seconds longer than the firing.
    bool IsShooting = false;
    // Running time and end of the aim hold, in seconds; timeval is reset to 0 when the hold ends.
    float timeval = 0, Maxtimeval = 0;
    // Camera culling masks without and with the zoom overlay; the default has all bits set, so it
    // leaves no layer out.
    std::uint32_t Normalcammask = 0xFFFFFFFFu, Zoomcameramask = 0xFFFFFFFFu;
    const zs::Template* Granadeprefab = nullptr;
    zs::Ref<zs::GameObject> Granadepos;
    const zs::Template* TimeBombprefab = nullptr;
    std::vector<zs::Ref<zs::GameObject>> mlist_TimeBombs;
    // Tells SetTimeBomb to use the rig's hit point instead of the spot ahead of the body.
    bool _isHit = false;
    bool Isdead = false;
    float Health = 100;
    int Nooftimesdead = 0;
    zs::Ref<zs::GameObject> Lefthandobj;
    zs::Ref<zs::GameObject> Reachtarget;
    int indexvalue = 0;
    std::vector<zs::Ref<zs::GameObject>> Movepoints;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnAnimatorIK(int layer) override;
    void OnDestroy() override;

    void Idlenow();
    void Crouchnow();
    void Pronenow();
    void CheckCrouch();
    void CheckProne();
    void Firenow();
    void Stopfire();
    void Firebulletsnow();
    void Reloadnow();
    void Refillmagazine();
    void Zoombuttonclicked();
    void Throwgrenade();
    void SetTimeBomb();
    void Checkhealth(int damage);
    void SetPlayeranim();
    void SetCamShootanimnow();
    void SetIdlecamanim();
    void Setweightnow();

    // Steps of the operations above, by name for delayed calls.
    void Setzoomview();
    void Showzoomoverlay();
    void Releasegrenade();

private:
    // What a stance changes, as one record. The definitions fill it by position, so a reordered
    // field must be reordered there too.
    struct Stance {
        Playerstates state;
        const char* trigger;
        bool idle, crouch, prone;
        float upperWeight, proneWeight;
        float camHeight;
    };
    void Apply(const Stance& s);
    void UpdateFieldOfView(float dt);
    void Aim(const zs::Ref<zs::GameObject>& bone, zs::Vec3 extra);
    Camfollow* Rig() const;
    WeaponManger* Gun() const;
    zs::Transform& Body() const;
};
