/*
 * Opens an SDL window with an OpenGL 3.3 core context and owns both until destruction. Open runs
 * in a fixed order: start video, refuse a driver that shows nothing, create window and context,
 * make the context current, then check the version and set vsync. A failure returns an error and a
 * message with no window; only success moves the window into the result. Swap and DrawableSize use
 * the handles that Open filled in.
 */
#include "platform/render/SdlGlWindow.h"

#include <cstdlib>
#include <cstring>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/engine/Log.h"

namespace zs {
namespace {

void SetContextAttributes(int samples) {
    // Attributes persist between calls and must be set before the window is created, so each
    // attempt starts again from SDL's defaults.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

}  // namespace

SdlGlWindow::OpenResult SdlGlWindow::Open(const WindowSettings& s) {
    OpenResult r;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        r.error = WindowError::NoDisplay;
        r.message = std::string("SDL video does not start: ") + SDL_GetError();
        return r;
    }
    // With a DISPLAY that names no server SDL falls back to a driver that shows nothing, and
    // the game would run at full speed with no window: that is no display. Asked for by name
    // (SDL_VIDEODRIVER), such a driver is used.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        r.error = WindowError::NoDisplay;
        // The driver's name is copied into the message before SDL_QuitSubSystem, since the string
        // belongs to SDL.
        r.message = std::string("no display server answers (SDL could only start its invisible '") + driver +
                    "' video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return r;
    }
    std::unique_ptr<SdlGlWindow> w(new SdlGlWindow);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (s.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Multisampling first; a driver without it still gets a window.
    for (int samples : {s.msaaSamples, 0}) {
        SetContextAttributes(samples);
        w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      s.width, s.height, flags);
        if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
        // With 4 samples asked for, a failed first try drops its window and goes round again with
        // 0, as the window's pixel format is chosen when it is made. The try with 0 ends the loop
        // whatever it produced, and the checks below tell a missing window from a missing context.
        if (w->context_ || samples == 0) break;
        if (w->window_) SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->window_) {
        r.error = WindowError::NoWindow;
        r.message = std::string("the window cannot be made: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return r;
    }
    if (!w->context_) {
        r.error = WindowError::NoContext;
        r.message = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return r;  // the window closes with w
    }
    // The version query and glGetString need a current context.
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // epoxy reports ten times the major version plus the minor, so 3.3 is 33 and 4.6 is 46.
    if (epoxy_gl_version() < 33) {
        r.error = WindowError::NoContext;
        r.message = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version()) +
                    ", 33 (3.3 core) is needed";
        return r;
    }
    // Adaptive vsync where offered, else plain vsync; Xvfb has neither and runs free.
    if (s.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    // glGetString can return null; the name then stays empty.
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) w->glRenderer_ = name;
    Log::Infof("window {}x{}, OpenGL {} on {}", s.width, s.height,
               reinterpret_cast<const char*>(glGetString(GL_VERSION)), w->glRenderer_);
    r.window = std::move(w);
    return r;
}

SdlGlWindow::~SdlGlWindow() {
    // The context goes before the window it was made for. Null handles are skipped, since Open
    // also drops windows that never got a context.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlGlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void SdlGlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace zs
