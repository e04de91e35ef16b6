/*
 * Turns SDL2 events into the engine's InputEvents. Poll first hands out what Feed and SetCaptured
 * left in fed_, then pumps SDL and drains its key, mouse and touch events, passing each one
 * through Translate. Translate depends on state kept between events: fingers_ ties an SDL finger,
 * or the mouse, to a small id from press to release, while mouseDown_ and captured_ decide whether
 * the left button acts as a finger or as a key.
 */
#include "platform/input/SdlInputSource.h"

#include <algorithm>

#include <SDL.h>

#include "platform/engine/Log.h"

namespace zs {
namespace {

// The mouse takes this id; touches share the same pool so the two never collide.
constexpr std::int64_t kMouse = -1;

// Letters, digits and F-keys are mapped by their distance from the first of the run, so Key must
// keep each of these runs unbroken and in SDL's order: SDLK_c is 2 past SDLK_a and becomes Key::A
// + 2. Whatever ends as Unknown is dropped by Translate.
Key FromKeycode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        default: return Key::Unknown;
    }
}

InputEvent Event(InputEvent::Type type, int finger, Vec2 position) {
    return {.type = type, .finger = finger, .position = position};
}

}  // namespace

SdlInputSource::SdlInputSource(int width, int height) : width_(1), height_(1) {
    SetWindowSize(width, height);
}

// Positions are converted when an event is translated, so events already waiting in fed_ keep the
// pixels of the old size.
void SdlInputSource::SetWindowSize(int width, int height) {
    ZS_ASSERT(width > 0 && height > 0, "SdlInputSource: window size must be positive");
    width_ = width;
    height_ = height;
}

// The extra 1 maps pixel rows onto pixel rows: in a window 720 high, row 719 (the lowest) becomes
// 0 and row 0 becomes 719.
Vec2 SdlInputSource::FromWindow(int x, int y) const {
    return {static_cast<float>(x), static_cast<float>(height_ - 1 - y)};
}

// Touch coordinates are fractions of the window from its top-left corner: y = 0.25 in a window 720
// high gives 540.
Vec2 SdlInputSource::FromNormalised(float x, float y) const {
    return {x * static_cast<float>(width_), (1.0f - y) * static_cast<float>(height_)};
}

// Returns the id already held, or else the lowest free one if `allocate` is set: with 0 and 2 in
// use, a new finger gets 1. Without `allocate` an unknown finger gives -1.
int SdlInputSource::FingerFor(std::int64_t sdl, bool allocate) {
    for (const auto& [s, id] : fingers_)
        if (s == sdl) return id;
    if (!allocate) return -1;
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers_.emplace_back(sdl, id);
    return id;
}

void SdlInputSource::FreeFinger(std::int64_t sdl) {
    std::erase_if(fingers_, [sdl](const auto& f) { return f.first == sdl; });
}

// Does nothing if the mode stays the same. The events go into fed_, so the next Poll delivers them
// ahead of anything still in SDL's queue.
void SdlInputSource::SetCaptured(bool on) {
    if (on == captured_) return;
    if (on && mouseDown_) {
        // The id has to be looked up before FreeFinger forgets it. With mouseDown_ cleared, the
        // button's later release no longer counts as a finger's.
        fed_.push_back(Event(InputEvent::Type::PointerCancel, FingerFor(kMouse, false), {0, 0}));
        FreeFinger(kMouse);
        mouseDown_ = false;
    }
    // Buttons held across the switch are let go: their release would come in the other mode.
    fed_.push_back({.type = InputEvent::Type::KeyUp, .key = Key::Mouse0});
    captured_ = on;
    if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) != 0)
        Log::Warningf("mouse capture: {}", SDL_GetError());
}

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), fed_.begin(), fed_.end());
    fed_.clear();
    // SDL_PeepEvents does not gather input by itself; without the pump the queue could stay empty.
    SDL_PumpEvents();
    SDL_Event events[64];
    // Each range is drained in turn, so one poll gives keys, then mouse, then touches; order is
    // kept only within a range. Window events are in none of them, so Focus comes only from events
    // handed to Translate or Feed.
    const std::pair<Uint32, Uint32> ranges[] = {{SDL_KEYDOWN, SDL_KEYUP},
                                                {SDL_MOUSEMOTION, SDL_MOUSEWHEEL},
                                                {SDL_FINGERDOWN, SDL_FINGERMOTION}};
    for (const auto& [first, last] : ranges) {
        int n;
        while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, first, last)) > 0)
            for (int i = 0; i < n; ++i) Translate(events[i], out);
    }
}

void SdlInputSource::Translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped: a held key gives a single KeyDown.
            if (ev.key.repeat) return;
            const Key k = FromKeycode(ev.key.keysym.sym);
            if (k == Key::Unknown) return;
            out.push_back({.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown
                                                          : InputEvent::Type::KeyUp,
                           .key = k});
            return;
        }
        case SDL_WINDOWEVENT: {
            const auto w = ev.window.event;
            if (w != SDL_WINDOWEVENT_FOCUS_LOST && w != SDL_WINDOWEVENT_FOCUS_GAINED) return;
            out.push_back({.type = InputEvent::Type::Focus,
                           .value = w == SDL_WINDOWEVENT_FOCUS_GAINED ? 1.0f : 0.0f});
            return;
        }
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return;  // SDL's echo of a touch
            if (captured_) {
                // SDL counts yrel downwards; the sign is turned for y up.
                out.push_back({.type = InputEvent::Type::MouseDelta,
                               .position = {static_cast<float>(ev.motion.xrel), static_cast<float>(-ev.motion.yrel)}});
                return;
            }
            const Vec2 p = FromWindow(ev.motion.x, ev.motion.y);
            out.push_back(Event(InputEvent::Type::MouseMove, 0, p));
            if (mouseDown_) out.push_back(Event(InputEvent::Type::PointerMove, FingerFor(kMouse, false), p));
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) return;
            const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            const auto button = ev.button.button;
            // The right button leaves here in both modes, the left one only while captured, so
            // neither touches mouseDown_ or the finger ids.
            if (button == SDL_BUTTON_RIGHT || (captured_ && button == SDL_BUTTON_LEFT)) {
                out.push_back({.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp,
                               .key = button == SDL_BUTTON_RIGHT ? Key::Mouse1 : Key::Mouse0});
                return;
            }
            if (button != SDL_BUTTON_LEFT) return;
            // Skips a release whose press was not taken as a finger, such as one cancelled by
            // SetCaptured or made while captured. It also keeps mouseDown_ in step with the
            // mouse's entry in fingers_, which the lookups without `allocate` need.
            if (down == mouseDown_) return;
            mouseDown_ = down;
            const Vec2 p = FromWindow(ev.button.x, ev.button.y);
            out.push_back(Event(InputEvent::Type::MouseMove, 0, p));
            const int id = FingerFor(kMouse, down);
            InputEvent press = Event(down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, id, p);
            press.fromMouse = true;
            out.push_back(press);
            if (!down) FreeFinger(kMouse);
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
            // With a flipped wheel SDL reports the opposite sign; this turns it back.
            const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.push_back({.type = InputEvent::Type::Scroll,
                           .position = Vec2(static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)) * flip});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's echo of the mouse
            const Vec2 p = FromNormalised(ev.tfinger.x, ev.tfinger.y);
            const std::int64_t sdl = ev.tfinger.fingerId;
            const int id = FingerFor(sdl, ev.type == SDL_FINGERDOWN);
            if (id < 0) return;  // a finger that went down before we listened
            const InputEvent::Type type = ev.type == SDL_FINGERDOWN  ? InputEvent::Type::PointerDown
                                          : ev.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                                    : InputEvent::Type::PointerMove;
            out.push_back(Event(type, id, p));
            // The id is free from here on, so the next touch may get it even within the same poll.
            if (ev.type == SDL_FINGERUP) FreeFinger(sdl);
            return;
        }
        default: return;
    }
}

}  // namespace zs
