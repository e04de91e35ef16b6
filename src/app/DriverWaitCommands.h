#pragma once
// Driver commands that step until something holds: until (a condition) and quiet (the
// game is ready for the next input).

namespace zs {

class Driver;

class DriverWaitCommands {
public:
    static void Register(Driver& driver);
};

}  // namespace zs
