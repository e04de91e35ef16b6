#pragma once
// The sample upgrade page: reports its page; any car starts the sample level.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class UpgradeSample : public zs::Component {
    ZS_COMPONENT(UpgradeSample)
public:
    static inline zs::Ref<UpgradeSample> instance;
    zs::Ref<zs::Text> CoinsTxt;

    void Awake() override { instance = this; }
    void Start() override;
    void CarClick(int lvlIndex);
    void BackClick();
    void WatchVideo();
    void AddCoins(int value);
};
