#pragma once
// Driver commands of the frame and the session: help, status, scenes, load, step,
// advance, hash, quit.

namespace zs {

class Driver;

class DriverFrameCommands {
public:
    static void Register(Driver& driver);
};

}  // namespace zs
