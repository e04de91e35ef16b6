#pragma once
// The rate pop-up: five stars; four or five lead to the app's store page, fewer only
// thank the player. Either answer writes "IsRated" = "true", after which the ad manager
// offers it no more and rate buttons grey out (RateSuccessCallBack).

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/Text.h"

class RatePage : public zs::Component {
    ZS_COMPONENT(RatePage)
public:
    static inline zs::Ref<RatePage> instance;

    zs::Ref<zs::GameObject> PopUp;
    std::vector<zs::Ref<zs::GameObject>> FillStars;
    zs::Ref<zs::GameObject> RateBtn;
    zs::Ref<zs::GameObject> ThankYouBtn;
    zs::Ref<zs::Text> Desc;
    static inline zs::Listeners<> RateSuccessCallBack;

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void StarClick(int StarCount);
    void RateClick();
    void ThankYouClick();
};
