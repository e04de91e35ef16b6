#pragma once
// Input from a script: tests, bots and the automation driver. Calls queue events into the
// frame being written; NextFrame() moves on to the one after, and each poll (one engine
// frame) takes the oldest queued frame. So
//     src.Press(0, {100, 200}); src.NextFrame(); src.Release(0);
// is down on one frame and up on the next.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"

namespace zs {

class ScriptedInputSource : public InputSource {
public:
    /// Finger down at a screen point (pixels, origin bottom-left).
    void Press(int finger, Vec2 position);
    /// Finger moves to a screen point.
    void Move(int finger, Vec2 position);
    /// Lifted where it was last moved to.
    void Release(int finger);
    /// Taken away by the system, where it was last moved to.
    void Cancel(int finger);
    /// Press now, release on the next frame; writing then continues on that frame.
    void Tap(int finger, Vec2 position);
    /// Press, `frames` moves in even steps (one a frame), release on the frame after.
    void Drag(int finger, Vec2 from, Vec2 to, int frames);
    /// Key goes down / up.
    void HoldKey(Key key);
    void ReleaseKey(Key key);
    /// Key down now, up on the next frame.
    void TapKey(Key key);
    /// The axis reads `value` (clamped to [-1, 1]) until ClearAxis.
    void SetAxis(const std::string& axis, float value);
    /// Back to the keys.
    void ClearAxis(const std::string& axis);
    /// Hover position of the mouse.
    void MoveMouse(Vec2 position);
    /// A turn of the mouse wheel, in notches (y > 0 away from the user).
    void Scroll(Vec2 notches);
    /// The captured pointer moves by `delta` pixels (y up).
    void MoveMouseBy(Vec2 delta);
    /// The window loses or gains the keyboard focus.
    void SetFocus(bool focused);

    /// Later calls go `frames` frames further on.
    void NextFrame(int frames = 1);
    /// Later calls go to the frame the next poll takes, however far on the script had moved:
    /// a writer that answers what it sees each frame (the bot) must not run ahead of the
    /// game, or every move it made without a frame in between would delay all the later ones.
    void CatchUp() { cursor_ = 0; }
    /// Frames queued and not yet polled.
    std::size_t pendingFrames() const { return frames_.size(); }

    /// Hands out the oldest queued frame.
    void Poll(std::vector<InputEvent>& out) override;

private:
    void Queue(InputEvent e);
    InputEvent Pointer(InputEvent::Type type, int finger, Vec2 position);

    std::deque<std::vector<InputEvent>> frames_;
    std::size_t cursor_ = 0;  // index in frames_ of the frame being written
    std::map<int, Vec2> at_;  // last scripted position of each finger
};

}  // namespace zs
