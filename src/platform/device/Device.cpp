/*
 * Keeps the process-wide device state and passes calls to the installed services, or to a
 * recording device when none is installed. Requests to open an address are noted before the
 * services judge them. Quit and focus are plain flags, and a focus change is also told to the
 * listeners.
 */
#include "platform/device/Device.h"

#include <utility>

#include "platform/device/UrlPolicy.h"
#include "platform/engine/Log.h"

namespace zs {
namespace {
DeviceServices* installed = nullptr;
struct State {
    std::vector<std::string> requested;
    bool quit = false;
    bool focused = true;
    int lastListener = 0;
    std::vector<std::pair<int, std::function<void(bool)>>> focusListeners;
};
State g;
}  // namespace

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

// The pointer is borrowed: its owner must call Use(nullptr) before the services die.
void Device::Use(DeviceServices* services) { installed = services; }

bool Device::OpenURL(std::string_view url) {
    g.requested.emplace_back(url);
    return Services().OpenURL(url);
}

const std::vector<std::string>& Device::requested() { return g.requested; }
void Device::ClearRequested() { g.requested.clear(); }

void Device::RequestQuit() { g.quit = true; }
bool Device::quitRequested() { return g.quit; }
void Device::ClearQuit() { g.quit = false; }

void Device::SetFocus(bool focused) {
    g.focused = focused;
    // A copy: a listener may remove itself (a page that closes on the change).
    const auto listeners = g.focusListeners;
    // Because of the copy, a listener removed by an earlier one still gets this change.
    for (const auto& [id, fn] : listeners) fn(focused);
}

bool Device::focused() { return g.focused; }

int Device::AddFocusListener(std::function<void(bool)> listener) {
    // Ids count up from 1 and are not reused, so a stale id removes nothing.
    g.focusListeners.emplace_back(++g.lastListener, std::move(listener));
    return g.lastListener;
}

void Device::RemoveFocusListener(int id) {
    std::erase_if(g.focusListeners, [id](const auto& e) { return e.first == id; });
}

}  // namespace zs
