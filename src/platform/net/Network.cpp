/*
 * Holds one process-wide reachability value that starts as local network and changes only through
 * SetReachability.
 */
#include "platform/net/Network.h"

namespace zs {
namespace {
NetworkReachability g_reach = NetworkReachability::ReachableViaLocalAreaNetwork;
}

NetworkReachability Network::reachability() { return g_reach; }
void Network::SetReachability(NetworkReachability r) { g_reach = r; }

}  // namespace zs
