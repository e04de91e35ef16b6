#pragma once
// Watch a video to unlock one showcase gun. The offered ids (UnlockUpgradeIndexs) are gun
// ids 1..20; each has its display object in AllUpgrades, shown inside Upgrades_N_Camera's
// frame. The rotation cursor "CurrentUpgradeIndex" walks the list across launches,
// skipping ids already unlocked here ("Velocane_" + id nonzero).
//
// An unlocked gun is the player's: the video unlock marks it owned through the player
// state, as a purchase in the shop does (the shop's ownership string keeps being written
// only by StaticVariables). The "Velocane_" flags only steer this pop-up's rotation.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class WatchToUnlockPopUp : public zs::Component {
    ZS_COMPONENT(WatchToUnlockPopUp)
public:
    static inline zs::Ref<WatchToUnlockPopUp> instance;

    zs::Ref<zs::GameObject> PopUp;
    zs::Ref<zs::GameObject> NoThanksBtn;
    zs::Ref<zs::GameObject> WatchTounlockPop;
    zs::Ref<zs::GameObject> CongratulationsPop;
    bool IsShowUnlockedPop = false;
    std::vector<zs::Ref<zs::GameObject>> AllUpgrades;
    int SelectedUpgradeIndex = 0;
    std::vector<int> UnlockUpgradeIndexs;

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void WatchToUnlockBtnClick();
    void ContinueBtnClick();
    void Close();
    bool IsAllUpgradesUnLocked() const;
    int GetLockedUpgradeIndex();
    void ShowUpgrade();

private:
    int opening_ = 0;
};
