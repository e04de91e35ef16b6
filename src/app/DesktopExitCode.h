#pragma once
// Exit codes of the desktop game; the play script runs the headless game on kNoDisplay.

namespace zs {

enum DesktopExitCode : int {
    kExitOk = 0,
    kExitBadArguments = 2,
    kExitNoDisplay = 3,     // no X11 / Wayland display, or SDL video does not start
    kExitNoRenderer = 4,    // a display, but no OpenGL 3.3 core context or shaders
    kExitScreenshotFailed = 5,
};

}  // namespace zs
