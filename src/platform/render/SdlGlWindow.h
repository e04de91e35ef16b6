#pragma once
// The desktop window: SDL2 video, a resizable window and an OpenGL 3.3 core context
// (through libepoxy), vsync. The full-screen switch is a device service (DesktopDevice). Opening tells apart "no display" (the
// video driver does not start) from "no OpenGL 3.3" so the app can react to each.

#include <memory>
#include <string>

struct SDL_Window;

namespace zs {

struct WindowSettings {
    std::string title = "Zombie Siege";
    int width = 1280;   // window size in screen units
    int height = 720;
    bool fullScreen = false;
    bool vsync = true;
    int msaaSamples = 4;  // 0 for none; falls back to none when the driver refuses
    bool hidden = false;
};

enum class WindowError { None, NoDisplay, NoWindow, NoContext };

class SdlGlWindow {
public:
    struct OpenResult {
        std::unique_ptr<SdlGlWindow> window;
        WindowError error = WindowError::None;
        std::string message;  // what failed and SDL's reason
    };
    static OpenResult Open(const WindowSettings& settings);
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    void Swap();
    /// Pixels of the GL drawable (differs from the window size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    SDL_Window* sdl() const { return window_; }
    /// Renderer string of the GL driver, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& glRenderer() const { return glRenderer_; }

private:
    SdlGlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string glRenderer_;
};

}  // namespace zs
