#pragma once
// The bot's hands: the fingers it keeps on the screen, written into the scripted input
// one frame at a time, so every action reaches the game as a phone's touches would.
//
//   fingers.Look({12, -3});      // drag the look finger by that many pixels
//   fingers.Hold(Finger::Fire, fireButtonCentre, true);
//   fingers.Stick(joystickCentre, {0, -1}, 100);  // push the joystick back
//   fingers.Flush();             // this frame's events; then step the engine once

#include <array>
#include <optional>

#include "platform/engine/Math.h"

namespace zs {

class ScriptedInputSource;

enum class Finger { Look = 0, Fire = 1, Stick = 2, Tap = 3 };

class BotFingers {
public:
    explicit BotFingers(ScriptedInputSource& source) : source_(source) {}

    /// Moves the look finger by `delta` pixels; it is put down at `home` when up, and lifted
    /// and put back at `home` when the move would leave the area around it.
    void Look(Vec2 delta, Vec2 home, float reach);
    /// Keeps a finger down at `at` (or lifts it).
    void Hold(Finger f, Vec2 at, bool down);
    /// The joystick finger at `centre` + `direction` × `radius` (a zero direction lifts it).
    void Stick(Vec2 centre, Vec2 direction, float radius);
    /// A tap: down this frame, up on the next. Refused while the previous tap is down.
    bool Tap(Vec2 at);
    /// Lifts every finger.
    void LiftAll();
    bool IsDown(Finger f) const { return state(f).down; }

    /// Writes this frame's events and moves the script on by one frame.
    void Flush();

private:
    struct State {
        bool down = false;
        Vec2 at{0};
        std::optional<Vec2> wantAt;  // down there this frame
        bool wantUp = false;
        bool changedThisFrame = false;  // one edge a frame, as a finger has
    };
    State& state(Finger f) { return fingers_[static_cast<int>(f)]; }
    const State& state(Finger f) const { return fingers_[static_cast<int>(f)]; }

    ScriptedInputSource& source_;
    std::array<State, 4> fingers_{};
    bool tapPending_ = false;
};

}  // namespace zs
