#pragma once
// The device services of this process, as game code reaches them. Headless (and until the
// desktop installs its own) a recording device: the screen switch and full screen are
// remembered, and an allowed address is kept in opened() instead of starting a browser.
//
// Besides the services: every address game code asked to open (allowed or not, as asked,
// before the UrlPolicy maps it), a request to leave the app that the app's loop answers at
// its next frame (the desktop closes its window and exits with 0), and the app's focus
// changes (the desktop window's focus events; an Android activity's resume and pause).
// Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/DeviceServices.h"

namespace zs {

class RecordingDevice : public DeviceServices {
public:
    void KeepScreenAwake(bool on) override { awake_ = on; }
    bool screenKeptAwake() const override { return awake_; }
    void SetFullScreen(bool on) override;
    bool fullScreen() const override { return fullScreen_; }
    bool OpenURL(std::string_view url) override;
    /// Targets of the allowed addresses, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }
    /// Every full-screen switch, in order.
    const std::vector<bool>& fullScreenChanges() const { return changes_; }

private:
    bool awake_ = false;
    bool fullScreen_ = false;
    std::vector<std::string> opened_;
    std::vector<bool> changes_;
};

class Device {
public:
    static DeviceServices& Services();
    /// Null: back to the recording device.
    static void Use(DeviceServices* services);
    static RecordingDevice& Recording();

    /// Opens `url` through the services (which apply the UrlPolicy); true when allowed.
    /// The address is recorded in requested() either way.
    static bool OpenURL(std::string_view url);
    /// Addresses asked for since the last ClearRequested, as asked, in order.
    static const std::vector<std::string>& requested();
    static void ClearRequested();

    static void RequestQuit();
    static bool quitRequested();
    static void ClearQuit();

    static void SetFocus(bool focused);
    static bool focused();
    /// Returns an id for RemoveFocusListener.
    static int AddFocusListener(std::function<void(bool focused)> listener);
    static void RemoveFocusListener(int id);
};

}  // namespace zs
