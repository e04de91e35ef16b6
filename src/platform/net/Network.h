#pragma once
// Whether the device can reach the internet, as the game asks before a download or an
// advert request. The real check belongs to the host; here it is a switch the app or the
// driver sets (default: reachable over a local network). Main thread only.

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
    static void SetReachability(NetworkReachability r);
};

}  // namespace zs
