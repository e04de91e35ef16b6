#pragma once
// The sample level selection: reports its page, picks the level the sample plays.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class LevelSelectionSample : public zs::Component {
    ZS_COMPONENT(LevelSelectionSample)
public:
    static inline zs::Ref<LevelSelectionSample> instance;
    zs::Ref<zs::Text> CoinsTxt;

    void Awake() override { instance = this; }
    void Start() override;
    void LevelClick(int LvlIndex);
    void BackClick();
    void WatchVideo();
    void AddCoins(int value);
};
