#pragma once
// Driver commands on objects and their reflected members: find, get, set, call, activate.

namespace zs {

class Driver;

class DriverObjectCommands {
public:
    static void Register(Driver& driver);
};

}  // namespace zs
