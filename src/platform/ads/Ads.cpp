/*
 * Keeps the process's one network in a function-local static, built on first use; Use replaces it,
 * and both getters return non-owning pointers, null until a matching network is installed.
 */
#include "platform/ads/Ads.h"

#include "platform/ads/SimulatedAdNetwork.h"

namespace zs::ads {
namespace {
std::shared_ptr<AdNetwork>& Installed() {
    static std::shared_ptr<AdNetwork> network;
    return network;
}
}  // namespace

AdNetwork* Ads::Network() { return Installed().get(); }

SimulatedAdNetwork* Ads::Simulated() { return dynamic_cast<SimulatedAdNetwork*>(Installed().get()); }

void Ads::Use(std::shared_ptr<AdNetwork> network) { Installed() = std::move(network); }

const char* AppStateName(AppState s) { return s == AppState::Foreground ? "Foreground" : "Background"; }

}  // namespace zs::ads
