/*
 * Keeps the count in preferences, with no copy in memory.
 */
#include "monetisation/samples/SampleCoins.h"

#include "monetisation/AdManager.h"
#include "platform/prefs/Prefs.h"

namespace SampleCoins {

int Get() { return zs::Prefs::GetInt("MyCoins", 100); }

int Add(int value) {
    // Sums in 64 bits, then clamps: 2147483647 plus 1 stays 2147483647 instead of overflowing.
    const long long sum = static_cast<long long>(Get()) + value;
    const int clamped = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum);
    zs::Prefs::SetInt("MyCoins", clamped);
    return clamped;
}

void Show(const zs::Ref<zs::Text>& label) {
    if (auto* t = label.get()) t->SetText("Coins:" + std::to_string(Get()));
}

void WatchVideo(std::function<void()> onReward) {
    auto* ad = AdManager::instance.get();
    if (!ad) return;
    // Moves the callback into the lambda, which outlives this call.
    ad->ShowRewardVideoWithCallback([onReward = std::move(onReward)](bool rewarded) {
        if (rewarded && onReward) onReward();
    });
}

}  // namespace SampleCoins
