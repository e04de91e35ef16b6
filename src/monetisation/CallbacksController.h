#pragma once
// The framework's one coin-crediting door: timed rewards, reward pop-ups and social
// follows all pay here, and every credit reaches the player through
// StaticVariables::AddCoins (saturating, committed before it returns). The description
// and kind travel with a credit for the log; they never change the amount.

#include <string>

#include "monetisation/AdPlacement.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class CallbacksController : public zs::Component {
    ZS_COMPONENT(CallbacksController)
public:
    static inline zs::Ref<CallbacksController> instance;

    void Awake() override;
    void OnDestroy() override;

    void AddCoins(int coins, RewardDescType rewardDescType, RewardType rewardType);
    void AddCoins(int coins);

    /// Credits through the instance when there is one, else straight to the player state,
    /// so a page never loses a payment for want of the controller.
    static void Credit(int coins, RewardDescType desc = RewardDescType::Other, RewardType kind = RewardType::Coins);

    /// 2 x coins, held at the int32 maximum.
    static int Doubled(int coins);
    /// The text of every coins-added toast: "1000 coins added successfully".
    static std::string CoinsAddedText(long long coins);
    /// Shows that toast through the ad manager (skipped without one).
    static void ToastCoinsAdded(long long coins);
};
