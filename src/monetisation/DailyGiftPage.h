#pragma once
// The daily gift: offered by the ad manager when 24 hours have passed since it last
// opened. Opening renews the wait whether or not the gift is claimed. Claim pays
// DailyBonus; the double button pays twice that after a rewarded video (a video without
// its reward pays the plain amount). One payment per opening: from the paying press the
// claim buttons stay non-interactable until the page opens again, over the 1.5 s it stays
// up after a claim.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "monetisation/PageParts.h"

class DailyGiftPage : public zs::Component {
    ZS_COMPONENT(DailyGiftPage)
public:
    static inline zs::Ref<DailyGiftPage> Instance;

    zs::Ref<zs::GameObject> PopUp;
    zs::Ref<zs::GameObject> ClaimDouble;
    zs::Ref<zs::GameObject> Claim;
    zs::Ref<zs::GameObject> CloseBtn;
    int CoinsCount = 0;
    zs::Ref<zs::Text> RewardValueTxt;
    zs::Ref<zs::GameObject> CoinEffect;

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void ClaimBtnClick();
    void ClaimVideoBtnClick();
    void Close();

private:
    void Pay(int coins);
    PayOnce pay_;
};
