#pragma once
// The upgrade shop: the gun page and the character page show one item at a time as a 3D
// model in front of the shop camera, which glides to the displayed gun's spot (CamPos).
// Items unlock for coins or for a number of rewarded videos; an unlocked gun leads to the
// character page, an unlocked character loads the selected level's map. Also sells the
// store's grenades (750) and time bombs (1050).
//
// Items are numbered from 1; item n uses index n - 1 in every per-item array, in the
// ownership strings and in the video counters "WatchVideo_Gun" + i / "WatchVideo_Char" + i.
// CamPos holds one entry more than there are guns: opening the gun page starts the camera
// at the spot after the selected gun's own.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Text.h"

class UpgradeManager : public zs::Component {
    ZS_COMPONENT(UpgradeManager)
public:
    static zs::Ref<UpgradeManager> _instance;

    static constexpr int kGrenadePrice = 750;
    static constexpr int kTimeBombPrice = 1050;

    int mi_GunID = 1;
    int mi_CharID = 1;
    bool canMove = false;

    std::vector<zs::Ref<zs::GameObject>> mg_Guns, mg_Characters;
    std::vector<std::string> ms_GunNames, ms_CharacterNames;
    std::vector<int> mi_GunCost, mi_CharacterCost;
    std::vector<int> WatchVideoCount_Gun, WatchVideoCount_Char;
    std::vector<int> AccuracyValues, DamageValues, ReloadSpeedValue;
    std::vector<zs::Ref<zs::GameObject>> CamPos;

    zs::Ref<zs::Text> Text_GunName, Text_CharacterName, Text_GunCost, Text_CharacterCost;
    zs::Ref<zs::Text> AccuracyTxt, DamageTxt, ReloadSpeedTxt;
    zs::Ref<zs::GameObject> mg_BtnBuyGun, mg_BtnBuyCharacter;
    zs::Ref<zs::GameObject> _gCoinGun, _gVideoGun, _gCoinChar, _gVideoChar;
    zs::Ref<zs::GameObject> mg_BtnNextGun, mg_BtnPrevGun, mg_BtnNextChar, mg_BtnPrevChar;
    zs::Ref<zs::GameObject> _gUpgradeCam, _gGunReflection, _gOfcEnvi, Loading, _gConumables;
    zs::Ref<zs::Text> Text_GrenadeCount, Text_TimeBombCount;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    /// The camera glide.
    void Update() override;

    void Enable_GunUpgrade();
    void Enable_CharacterUpgrade();
    void OnBtnClick(std::string name);
    void SelectGun(int ID);
    void SelectCharacter(int ID);
    void Call_Consumables(bool show);
    void LoadLevel();

    /// The rewarded-video callbacks of "Btn_BuyGun" / "Btn_BuyChar": the item asked for
    /// gets the video when `rewarded`.
    void OnGunVideo(bool rewarded);
    void OnCharVideo(bool rewarded);

    void HideAllModels();
    int GunCount() const { return static_cast<int>(mg_Guns.size()); }
    int CharCount() const { return static_cast<int>(mg_Characters.size()); }
    /// The video counter of gun / character `id` (1-based).
    int GunVideos(int id) const;
    int CharVideos(int id) const;

private:
    struct Kind;  // the gun or the character side of a shared step
    zs::Sequence ShowGun(float delay);
    zs::Sequence ShowCharacter(float delay);
    void CheckGun();
    void CheckChar();
    void Check(const Kind& k);
    void Buy(const Kind& k);
    void Rewarded(const Kind& k, int id);
    Kind Guns();
    Kind Chars();
    void RefreshCounts();
    /// A stored selection out of range reads as item 1, logged.
    static int ValidId(int id, int count, const char* what);
    zs::GameObject* CamSpot(int index);

    std::vector<std::string> gunKeys_, charKeys_;
    std::vector<zs::Vec3> charRest_;
    int videoGun_ = 0, videoChar_ = 0;  // the item a video was asked for
    bool camClampLogged_ = false;
    char label_[32] = {};
};
