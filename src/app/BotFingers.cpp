#include "app/BotFingers.h"

#include <glm/geometric.hpp>

#include "platform/input/ScriptedInputSource.h"

namespace zs {

void BotFingers::Look(Vec2 delta, Vec2 home, float reach) {
    State& s = state(Finger::Look);
    if (!s.down) {
        s.wantAt = home;  // a finger that lands does not turn the view: its delta is 0
        return;
    }
    Vec2 next = s.at + delta;
    if (glm::length(next - home) > reach) {
        s.wantUp = true;  // lifted here, put down at home on a later frame
        return;
    }
    s.wantAt = next;
}

void BotFingers::Hold(Finger f, Vec2 at, bool down) {
    State& s = state(f);
    if (down) s.wantAt = at;
    else if (s.down) s.wantUp = true;
}

void BotFingers::Stick(Vec2 centre, Vec2 direction, float radius) {
    float n = glm::length(direction);
    if (n < 1e-3f) {
        Hold(Finger::Stick, centre, false);
        return;
    }
    // Only over-long pushes are shortened: (3, 4) becomes (0.6, 0.8), which at radius 100 is 60
    // and 80 pixels off the centre, while (0.3, 0) stays a gentle 30.
    if (n > 1) direction /= n;
    Hold(Finger::Stick, centre + direction * radius, true);
}

bool BotFingers::Tap(Vec2 at) {
    State& s = state(Finger::Tap);
    if (s.down || tapPending_) return false;
    s.wantAt = at;
    tapPending_ = true;
    return true;
}

void BotFingers::LiftAll() {
    for (State& s : fingers_) {
        s.wantAt.reset();
        if (s.down) s.wantUp = true;
    }
}

void BotFingers::Flush() {
    // Into the frame the game polls next, even when the last flush had no frame after it.
    source_.CatchUp();
    for (int i = 0; i < static_cast<int>(fingers_.size()); ++i) {
        State& s = fingers_[i];
        const bool wasChanged = s.changedThisFrame;
        s.changedThisFrame = false;
        if (s.wantUp && s.down && !wasChanged) {
            source_.Release(i);
            s.down = false;
            s.changedThisFrame = true;
            s.wantAt.reset();
        } else if (s.wantAt && !s.down && !wasChanged) {
            source_.Press(i, *s.wantAt);
            s.down = true;
            s.at = *s.wantAt;
            s.changedThisFrame = true;
        } else if (s.wantAt && s.down && *s.wantAt != s.at) {
            source_.Move(i, *s.wantAt);
            s.at = *s.wantAt;
        }
        s.wantUp = false;
        s.wantAt.reset();
    }
    // The tap finger lifts on the frame after it went down.
    State& tap = state(Finger::Tap);
    if (tap.down && !tap.changedThisFrame) tap.wantUp = true;
    else if (!tap.down && !tap.changedThisFrame) tapPending_ = false;
    source_.NextFrame();
}

}  // namespace zs
