#pragma once
// Driver commands on the platform around the game: logs, clock (device clock offset),
// network (reachability), screenshot.

namespace zs {

class Driver;

class DriverPlatformCommands {
public:
    static void Register(Driver& driver);
};

}  // namespace zs
