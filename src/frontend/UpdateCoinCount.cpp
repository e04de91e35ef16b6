/*
 * Polls the shared coin total and copies it to a text label. Refresh does the work for both
 * OnAwake and Update, and returns early while the total equals the last one written.
 */
#include "frontend/UpdateCoinCount.h"

#include <string>

#include "platform/engine/Reflect.h"
#include "state/StaticVariables.h"

ZS_REFLECT(UpdateCoinCount) {
    t.field("_CoinText", &UpdateCoinCount::_CoinText);
    t.field("currentCoinVal", &UpdateCoinCount::currentCoinVal);
    t.op("OnAwake", &UpdateCoinCount::OnAwake);
}

void UpdateCoinCount::OnAwake() {
    _CoinText = GetComponent<zs::Text>();
    Refresh();
}

void UpdateCoinCount::Update() { Refresh(); }

void UpdateCoinCount::Refresh() {
    const int coins = zs::StaticVariables::_iTotalCoins;
    if (coins == currentCoinVal) return;
    zs::Text* label = _CoinText.get();
    // Without a label there is nothing to show; try again when one is wired.
    if (!label) return;
    // Recorded only past the label check; set earlier, a total seen without a label would count as
    // already shown.
    currentCoinVal = coins;
    label->SetText(std::to_string(coins));
}
