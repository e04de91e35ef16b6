#pragma once
// A rate button on any page: opens the rate pop-up, and greys out once the player has
// rated (at scene start from "IsRated", and at once when the pop-up reports a rating).

#include "platform/engine/Component.h"

class RateBtnHandler : public zs::Component {
    ZS_COMPONENT(RateBtnHandler)
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void RateClicked();
    void SuccessCallBack();
    void FailCallBack();

private:
    int subscription_ = 0;
    int clickListener_ = 0;
};
