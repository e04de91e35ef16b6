#pragma once
// The ad network of this process: the app installs one at start-up (the simulated network
// on the desktop and headless; the real one on Android), the adapter reaches it here.

#include <memory>

#include "platform/ads/AdNetwork.h"

namespace zs::ads {

class SimulatedAdNetwork;

class Ads {
public:
    static AdNetwork* Network();
    /// The installed network when it is the simulated one (the driver and the overlay).
    static SimulatedAdNetwork* Simulated();
    static void Use(std::shared_ptr<AdNetwork> network);
};

}  // namespace zs::ads
