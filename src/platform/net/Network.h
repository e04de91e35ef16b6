#pragma once
// Whether the device can reach the internet, as the game asks before a download or an
// advert request. On the desktop: a local network when any interface other than loopback
// is up (carrier data has no desktop meaning). The command line (--network on|off) and the
// driver can force the answer. Main thread only.

#include <optional>

namespace zs {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Network {
public:
    static NetworkReachability reachability();
    static bool IsReachable() { return reachability() != NetworkReachability::NotReachable; }
    /// Forces the answer until the next UseDefault or UseDetection (the driver's command).
    static void SetReachability(NetworkReachability r);
    /// Asks the device's interfaces at every query.
    static void UseDetection();
    /// --network on|off: kept for the process; UseDefault honours it.
    static void SetCommandLine(std::optional<bool> on);
    /// The app's start: the command line's choice if given; else a forced local network
    /// headless (runs repeat wherever they run) and detection on the desktop.
    static void UseDefault(bool headless);
    /// Any non-loopback interface up (getifaddrs).
    static bool DetectInterfaceUp();
};

}  // namespace zs
