/*
 * Delivers events on unscaled time, so an advert's countdown still runs at time scale 0, and
 * checks for cover afterwards, so an advert closed during delivery releases the game in that call.
 */
#include "platform/ads/AdsSystem.h"

#include "platform/ads/Ads.h"
#include "platform/engine/Engine.h"

namespace zs::ads {

void AdsSystem::OnInput(Engine& engine) {
    AdNetwork* network = Ads::Network();
    if (!network) return;
    network->DeliverEvents(engine.clock().unscaledTime);
    const bool covered = network->fullScreenShowing();
    if (covered && !holding_) {
        heldScale_ = Time::timeScale();
        Time::SetTimeScale(0);
        holding_ = true;
    } else if (!covered && holding_) {
        Time::SetTimeScale(heldScale_);
        holding_ = false;
    }
}

}  // namespace zs::ads
