#pragma once
// Announces a coin amount with a thank-you line and offers to double it by a video.
// Claim pays the amount and closes; a rewarded double pays twice the amount and closes
// 0.5 s later. One payment per opening, as on every paying page.

#include <string>

#include "monetisation/AdPlacement.h"
#include "monetisation/PageParts.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class CoinsAddedPopUp : public zs::Component {
    ZS_COMPONENT(CoinsAddedPopUp)
public:
    static inline zs::Ref<CoinsAddedPopUp> instance;

    zs::Ref<zs::GameObject> PopUp;
    zs::Ref<zs::GameObject> ClaimBtn;
    zs::Ref<zs::GameObject> Claim2XBtn;
    zs::Ref<zs::Text> Desc;
    zs::Ref<zs::Text> RewardDesc;
    int gotCoins = 0;

    void Awake() override;
    void OnDestroy() override;

    void Open(int Coins, RewardDescType rewardType);
    void ClaimBtnClick();
    void Claim2XBtnClick();
    void Close();

    /// The thank-you line for a description 1..6; null for one that leaves Desc alone.
    static const char* ThankYouLine(RewardDescType type);

private:
    void Pay(int coins);
    PayOnce pay_;
    RewardDescType desc_ = RewardDescType::Other;
};
