#pragma once
// Input from SDL2: the left mouse button as finger 0 (hover as the mouse position), real
// touches as fingers with small ids (the lowest free one), the keyboard (Android's back key
// as Escape), window focus. Positions become pixels from the bottom-left corner of the window.
// While the pointer is captured (SDL's relative mouse mode, for mouse look) the mouse moves
// by deltas and its left and right buttons are the keys Mouse0 and Mouse1; the right button
// is Mouse1 at any time.
//
// Poll() takes only input events from SDL's queue and leaves window and quit events to the
// app; an app that runs its own SDL_PollEvent loop hands events to Translate() instead.

#include <cstdint>
#include <vector>

#include "platform/input/InputSource.h"

union SDL_Event;

namespace zs {

class SdlInputSource : public InputSource {
public:
    /// Window size in pixels (> 0); needed to turn SDL's top-left coordinates around.
    SdlInputSource(int width, int height);
    /// After a resize.
    void SetWindowSize(int width, int height);

    /// Takes the keyboard, mouse and touch events from SDL's queue.
    void Poll(std::vector<InputEvent>& out) override;
    /// One SDL event into zero or more input events.
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
    /// For an app whose event pump drains SDL's queue: translated now, handed out by the
    /// next Poll.
    void Feed(const SDL_Event& event) { Translate(event, fed_); }
    /// Capture (or free) the pointer; a left button held as a finger is cancelled first.
    void SetCaptured(bool on);
    bool captured() const { return captured_; }

private:
    int FingerFor(std::int64_t sdlFinger, bool allocate);
    void FreeFinger(std::int64_t sdlFinger);
    Vec2 FromWindow(int x, int y) const;
    Vec2 FromNormalised(float x, float y) const;

    int width_, height_;
    bool mouseDown_ = false;
    bool captured_ = false;
    std::vector<std::pair<std::int64_t, int>> fingers_;  // SDL finger -> our id
    std::vector<InputEvent> fed_;
};

}  // namespace zs
