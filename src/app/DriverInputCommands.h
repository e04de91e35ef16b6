#pragma once
// Driver commands that act as the player: press (a UI button, as a tap at its centre),
// tap, drag, hold and touch at screen points, key, axis. They go through the scripted
// input source, so the game sees them exactly as it sees a finger or a keyboard: the input
// system builds the frame's touches and keys, the UI event system raycasts them.
//
// By default each command steps the frames its input takes (a tap: down on one frame, up
// on the next) and replies when the game has seen all of it; "wait": false only queues,
// to combine inputs on the same frames (hold a key and move the joystick, then "step").

namespace zs {

class Driver;

class DriverInputCommands {
public:
    static void Register(Driver& driver);
};

}  // namespace zs
