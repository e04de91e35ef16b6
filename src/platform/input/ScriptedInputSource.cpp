/*
 * Plays back input written ahead of time, one list of events per poll. The script calls add events
 * at a write position, NextFrame moves that position on, and Poll hands out the front list and
 * moves everything one frame nearer. The position counts from the next poll, so script calls and
 * polls may be interleaved.
 */
#include "platform/input/ScriptedInputSource.h"

namespace zs {

void ScriptedInputSource::Queue(InputEvent e) {
    // Frames skipped by NextFrame come into being here as empty lists, so they still take up a
    // poll each.
    if (frames_.size() <= cursor_) frames_.resize(cursor_ + 1);
    frames_[cursor_].push_back(std::move(e));
}

InputEvent ScriptedInputSource::Pointer(InputEvent::Type type, int finger, Vec2 position) {
    // Remembered when queued, not when polled, so Release and Cancel can end the touch where the
    // script last put it.
    at_[finger] = position;
    return {.type = type, .finger = finger, .position = position};
}

void ScriptedInputSource::Press(int finger, Vec2 p) {
    Queue(Pointer(InputEvent::Type::PointerDown, finger, p));
}
void ScriptedInputSource::Move(int finger, Vec2 p) {
    Queue(Pointer(InputEvent::Type::PointerMove, finger, p));
}
void ScriptedInputSource::Release(int finger) {
    Queue(Pointer(InputEvent::Type::PointerUp, finger, at_[finger]));
}
void ScriptedInputSource::Cancel(int finger) {
    Queue(Pointer(InputEvent::Type::PointerCancel, finger, at_[finger]));
}

// Leaves the position on the release frame; what is queued next joins that frame unless NextFrame
// is called.
void ScriptedInputSource::Tap(int finger, Vec2 p) {
    Press(finger, p);
    NextFrame();
    Release(finger);
}

void ScriptedInputSource::Drag(int finger, Vec2 from, Vec2 to, int frames) {
    Press(finger, from);
    for (int i = 1; i <= frames; ++i) {
        NextFrame();
        // From x 0 to 100 in 4 frames moves to 25, 50, 75 and 100, and the release follows a frame
        // later. With 0 frames there is no move, and the finger lifts at `from`.
        Move(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    }
    NextFrame();
    Release(finger);
}

void ScriptedInputSource::HoldKey(Key key) { Queue({.type = InputEvent::Type::KeyDown, .key = key}); }

void ScriptedInputSource::ReleaseKey(Key key) { Queue({.type = InputEvent::Type::KeyUp, .key = key}); }

void ScriptedInputSource::TapKey(Key key) {
    HoldKey(key);
    NextFrame();
    ReleaseKey(key);
}

void ScriptedInputSource::SetAxis(const std::string& axis, float value) {
    Queue({.type = InputEvent::Type::SetAxis, .axis = axis, .value = value});
}

void ScriptedInputSource::ClearAxis(const std::string& axis) {
    Queue({.type = InputEvent::Type::ClearAxis, .axis = axis});
}

void ScriptedInputSource::MoveMouse(Vec2 p) {
    Queue({.type = InputEvent::Type::MouseMove, .position = p});
}

void ScriptedInputSource::Scroll(Vec2 notches) {
    Queue({.type = InputEvent::Type::Scroll, .position = notches});
}

void ScriptedInputSource::MoveMouseBy(Vec2 delta) {
    Queue({.type = InputEvent::Type::MouseDelta, .position = delta});
}

void ScriptedInputSource::SetFocus(bool focused) {
    Queue({.type = InputEvent::Type::Focus, .value = focused ? 1.0f : 0.0f});
}

void ScriptedInputSource::NextFrame(int frames) {
    if (frames > 0) cursor_ += static_cast<std::size_t>(frames);
}

void ScriptedInputSource::Poll(std::vector<InputEvent>& out) {
    if (frames_.empty()) {
        if (cursor_ > 0) --cursor_;  // an empty frame was skipped over: it passes now
        return;
    }
    for (InputEvent& e : frames_.front()) out.push_back(std::move(e));
    frames_.pop_front();
    // Keeps the position on the same scripted frame after the front is removed; at 0, new events
    // go to the next poll.
    if (cursor_ > 0) --cursor_;
}

}  // namespace zs
