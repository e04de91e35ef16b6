#pragma once
// The desktop's event loop as an engine system: at the input phase it drains SDL's
// queue, answers the window's own keys (F11 or Alt+Enter: full screen; F12: screenshot),
// notes a close request, and hands every event to the listeners (the input source turns
// mouse, touch and keys into the game's input).

#include <functional>
#include <vector>

#include "platform/engine/EngineSystem.h"

union SDL_Event;

namespace zs {

class SdlEventPump : public EngineSystem {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    void OnInput(Engine&) override;
    /// Drains the queue now (also usable outside the engine's frame).
    void Pump();

    void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
    std::function<void()> onFullScreenKey;
    std::function<void()> onScreenshotKey;

    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    /// True for the keys the pump answers itself (tests use it on synthetic events).
    static bool IsFullScreenKey(const SDL_Event& e);
    static bool IsScreenshotKey(const SDL_Event& e);

private:
    std::vector<Listener> listeners_;
    bool quit_ = false;
};

}  // namespace zs
