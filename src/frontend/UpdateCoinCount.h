#pragma once
// A label that shows the player's coin total. The total is read every frame; the label is
// written only when it differs from the value shown (currentCoinVal, −1 until the first
// frame, so the first frame always fills it in).

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class UpdateCoinCount : public zs::Component {
    ZS_COMPONENT(UpdateCoinCount)
public:
    zs::Ref<zs::Text> _CoinText;
    int currentCoinVal = -1;

    /// Takes the label of its own object as _CoinText and refreshes at once.
    void OnAwake();
    void Update() override;

private:
    void Refresh();
};
