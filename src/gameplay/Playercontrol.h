#pragma once
// The player's character: stances, firing, reload, zoom, grenades, time bombs, health.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class Playercontrol : public zs::Component {
    ZS_COMPONENT(Playercontrol)
public:
    enum class Playerstates { Normal = 0, Crouch = 1, Prone = 2 };

    static zs::Ref<Playercontrol> Obj;

    Playerstates Currentplayerstate = Playerstates::Normal;
    Playerstates Previousplayerstate = Playerstates::Normal;
    bool IsCrouching = false, IsProne = false, IsReloading = false, IsZoom = false,
         Savezoomstatus = false;
    bool IsFireing = false;
    bool Issnipergun = false;
    std::vector<int> Weapondamagevalues{20};
    bool _isHit = false;
    bool Isdead = false;
    float Health = 100;
    int Nooftimesdead = 0;
    zs::Ref<zs::GameObject> Reachtarget;
    int indexvalue = 0;

    void OnEnable() override;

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
};
