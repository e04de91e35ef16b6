/*
 * Drains SDL's queue once per input phase or direct Pump call. The window's own keys fire their
 * callbacks first, and the listeners then get the same event.
 */
#include "platform/device/SdlEventPump.h"

#include <SDL2/SDL.h>

namespace zs {

bool SdlEventPump::IsFullScreenKey(const SDL_Event& e) {
    // Repeats are ignored, so holding the key down does not flip the screen back and forth.
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Keycode k = e.key.keysym.sym;
    return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT));
}

bool SdlEventPump::IsScreenshotKey(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F12;
}

void SdlEventPump::OnInput(Engine&) { Pump(); }

void SdlEventPump::Pump() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        if (IsFullScreenKey(e) && onFullScreenKey) onFullScreenKey();
        if (IsScreenshotKey(e) && onScreenshotKey) onScreenshotKey();
        for (auto& l : listeners_) l(e);
    }
}

}  // namespace zs
