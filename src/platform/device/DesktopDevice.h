#pragma once
// Device services on a desktop: SDL's screen saver switch, the window's full-screen
// switch, and addresses opened through xdg-open as a process with an argument list.

#include <functional>
#include <string>
#include <vector>

#include "platform/device/DeviceServices.h"
#include "platform/device/ProcessLauncher.h"

struct SDL_Window;

namespace zs {

class DesktopDevice : public DeviceServices {
public:
    /// argv to start; false with the reason when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

    /// Without a window (headless) full screen is only remembered. Without a launcher the
    /// real one (posix_spawnp) is used.
    explicit DesktopDevice(SDL_Window* window = nullptr, Launcher launcher = {});

    void KeepScreenAwake(bool on) override;
    bool screenKeptAwake() const override { return awake_; }
    void SetFullScreen(bool on) override;
    bool fullScreen() const override;
    bool OpenURL(std::string_view url) override;

    static constexpr const char* kOpener = "xdg-open";

private:
    SDL_Window* window_;
    Launcher launcher_;
    ProcessLauncher processes_;
    bool awake_ = false;
    bool fullScreen_ = false;
};

}  // namespace zs
