/*
 * Answers the reachability query from a forced value or from a fresh interface scan, with g_detect
 * choosing between them. Forcing a value turns detection off. UseDefault picks the mode at start
 * and lets the stored command-line choice win over the headless rule.
 */
#include "platform/net/Network.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace zs {
namespace {
bool g_detect = false;
NetworkReachability g_reach = NetworkReachability::ReachableViaLocalAreaNetwork;
std::optional<bool> g_commandLine;
}  // namespace

NetworkReachability Network::reachability() {
    if (!g_detect) return g_reach;
    return DetectInterfaceUp() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Network::SetReachability(NetworkReachability r) {
    g_detect = false;
    g_reach = r;
}

void Network::UseDetection() { g_detect = true; }

void Network::SetCommandLine(std::optional<bool> on) { g_commandLine = on; }

void Network::UseDefault(bool headless) {
    if (g_commandLine)
        SetReachability(*g_commandLine ? NetworkReachability::ReachableViaLocalAreaNetwork
                                       : NetworkReachability::NotReachable);
    else if (headless)
        SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    else
        UseDetection();
}

// A failed getifaddrs counts as nothing up, so reachability() then answers NotReachable. The scan
// stops at the first match, and the list must be released with freeifaddrs.
bool Network::DetectInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}

}  // namespace zs
