#pragma once
// The gift box after configured level wins: a rewarded video pays a random amount from
// GiftBoxCoinsList, at once or through the coins-added pop-up when CoinsAddedPopDesign is
// 1. An empty list pays nothing (logged) and the box closes. One prize per opening.

#include "monetisation/PageParts.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class GiftBoxPopUp : public zs::Component {
    ZS_COMPONENT(GiftBoxPopUp)
public:
    static inline zs::Ref<GiftBoxPopUp> instance;

    zs::Ref<zs::GameObject> PopUp;
    zs::Ref<zs::GameObject> ContinueBtn;
    zs::Ref<zs::GameObject> NoThanksBtn;

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void ContinueBtnClick();
    void NoThanksBtnClick();
    void Close();

private:
    void Reward();
    PayOnce pay_;
};
