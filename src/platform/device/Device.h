#pragma once
// The device services of this process. Headless (and until the desktop installs its own)
// a recording device: the screen switch and full screen are remembered, and an allowed
// address is kept in opened() instead of starting a browser.

#include <string>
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
};

}  // namespace zs
