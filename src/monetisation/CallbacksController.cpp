/*
 * Joins the framework's pop-ups to the player's coin total. While the component lives, the
 * pop-ups' AddCoins hook leads to Credit(), which goes through the instance for its log line or
 * straight to StaticVariables without one.
 */
#include "monetisation/CallbacksController.h"

#include "monetisation/FrameworkPopUps.h"

#include <cstdint>

#include "monetisation/AdManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "state/StaticVariables.h"

ZS_REFLECT(CallbacksController) {
    // The cast picks the one-argument overload; the bare name would be ambiguous between the two.
    t.op("AddCoins", static_cast<void (CallbacksController::*)(int)>(&CallbacksController::AddCoins));
}

void CallbacksController::Awake() {
    instance = this;
    // The hook calls the static Credit() and captures nothing, so it holds no pointer to this
    // component.
    FrameworkPopUps::Get().AddCoins = [](int c, RewardDescType d, RewardType k) { CallbacksController::Credit(c, d, k); };
}

void CallbacksController::OnDestroy() {
    // If another component has since become the instance, the hook belongs to it and must survive
    // this one's destruction.
    if (instance.get() != this) return;
    instance.reset();
    FrameworkPopUps::Get().AddCoins = nullptr;
}

void CallbacksController::AddCoins(int coins, RewardDescType rewardDescType, RewardType rewardType) {
    const int total = StaticVariables::AddCoins(coins);
    zs::Log::Infof("CallbacksController: +{} coins ({}, {}) -> {}", coins, static_cast<int>(rewardDescType),
                   static_cast<int>(rewardType), total);
}

void CallbacksController::AddCoins(int coins) { AddCoins(coins, RewardDescType::Other, RewardType::Coins); }

void CallbacksController::Credit(int coins, RewardDescType desc, RewardType kind) {
    if (auto* c = instance.get()) c->AddCoins(coins, desc, kind);
    else StaticVariables::AddCoins(coins);
}

int CallbacksController::Doubled(int coins) {
    // Doubled in 64 bits before the comparison: 1500000000 gives 3000000000, which is returned as
    // 2147483647.
    const long long d = 2ll * coins;
    return d > INT32_MAX ? INT32_MAX : static_cast<int>(d);
}

std::string CallbacksController::CoinsAddedText(long long coins) {
    return std::to_string(coins) + " coins added successfully";
}

void CallbacksController::ToastCoinsAdded(long long coins) {
    if (auto* ad = AdManager::instance.get()) ad->ShowToast(CoinsAddedText(coins));
}
