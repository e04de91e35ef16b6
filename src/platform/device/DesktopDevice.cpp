/*
 * Carries out device requests through SDL and an external opener program. OpenURL asks UrlPolicy
 * first and hands only the target it returns to the launcher, as a separate argument.
 */
#include "platform/device/DesktopDevice.h"

#include <SDL2/SDL.h>

#include "platform/device/UrlPolicy.h"
#include "platform/engine/Log.h"

namespace zs {

DesktopDevice::DesktopDevice(SDL_Window* window, Launcher launcher)
    : window_(window), launcher_(std::move(launcher)) {
    // The default launcher captures this, so the object must stay at its address while the
    // launcher can be called.
    if (!launcher_)
        launcher_ = [this](const std::vector<std::string>& argv, std::string& error) {
            return processes_.Start(argv, error);
        };
    if (window_) fullScreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopDevice::KeepScreenAwake(bool on) {
    awake_ = on;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // headless: nothing to keep awake
    on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void DesktopDevice::SetFullScreen(bool on) {
    // A failed switch returns before fullScreen_ changes. Without a window the flag alone is set.
    if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Errorf("full-screen switch failed: {}", SDL_GetError());
        return;
    }
    fullScreen_ = on;
}

bool DesktopDevice::fullScreen() const {
    // The window is asked each time, since its state can change without SetFullScreen.
    if (window_) return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return fullScreen_;
}

bool DesktopDevice::OpenURL(std::string_view url) {
    const UrlDecision d = UrlPolicy::Decide(url);
    if (!d.allowed) {
        Log::Errorf("OpenURL refused \"{}\": {}", url, d.reason);
        return false;
    }
    std::string error;
    if (!launcher_({kOpener, d.target}, error)) {
        Log::Errorf("OpenURL \"{}\" failed: {}", d.target, error);
        return false;
    }
    Log::Infof("OpenURL {}", d.target);
    return true;
}

}  // namespace zs
