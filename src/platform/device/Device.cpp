#include "platform/device/Device.h"

#include "platform/device/UrlPolicy.h"
#include "platform/engine/Log.h"

namespace zs {
namespace {
DeviceServices* installed = nullptr;
}

void RecordingDevice::SetFullScreen(bool on) {
    fullScreen_ = on;
    changes_.push_back(on);
}

bool RecordingDevice::OpenURL(std::string_view url) {
    const UrlDecision d = UrlPolicy::Decide(url);
    if (!d.allowed) {
        Log::Errorf("OpenURL: refused '{}': {}", url, d.reason);
        return false;
    }
    opened_.push_back(d.target);
    return true;
}

RecordingDevice& Device::Recording() {
    static RecordingDevice device;
    return device;
}

DeviceServices& Device::Services() { return installed ? *installed : Recording(); }

void Device::Use(DeviceServices* services) { installed = services; }

}  // namespace zs
