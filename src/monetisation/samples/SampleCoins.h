#pragma once
// The sample pages' own coin count, "MyCoins" (100 at first), kept apart from the game's
// player state so checking a configuration never changes a real player's coins.

#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace SampleCoins {
int Get();
/// Adds `value` and returns the new count.
int Add(int value);
/// "Coins:" followed by the count, on `label`.
void Show(const zs::Ref<zs::Text>& label);
/// Every sample page's rewarded-video request: `onReward` only when rewarded.
void WatchVideo(std::function<void()> onReward);
}  // namespace SampleCoins
