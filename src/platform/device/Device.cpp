#include "platform/device/Device.h"

#include "platform/device/DeviceServices.h"
#include "platform/device/UrlPolicy.h"
#include "platform/engine/Log.h"

namespace zs {
namespace {
struct State {
    DeviceServices* services = nullptr;
    std::vector<std::string> opened;
    bool quit = false;
    bool focused = true;
    int lastListener = 0;
    std::vector<std::pair<int, std::function<void(bool)>>> focusListeners;
};
State g;
}  // namespace

void Device::Use(DeviceServices* services) { g.services = services; }
DeviceServices* Device::services() { return g.services; }

bool Device::OpenURL(std::string_view url) {
    g.opened.emplace_back(url);
    if (g.services) return g.services->OpenURL(url);
    const UrlDecision d = UrlPolicy::Decide(url);
    if (!d.allowed) {
        Log::Errorf("OpenURL refused \"{}\": {}", url, d.reason);
        return false;
    }
    Log::Infof("OpenURL {} (no opener on this device)", d.target);
    return true;
}

const std::vector<std::string>& Device::opened() { return g.opened; }
void Device::ClearOpened() { g.opened.clear(); }

void Device::RequestQuit() { g.quit = true; }
bool Device::quitRequested() { return g.quit; }
void Device::ClearQuit() { g.quit = false; }

void Device::SetFocus(bool focused) {
    g.focused = focused;
    // A copy: a listener may remove itself (a page that closes on the change).
    const auto listeners = g.focusListeners;
    for (const auto& [id, fn] : listeners) fn(focused);
}

bool Device::focused() { return g.focused; }

int Device::AddFocusListener(std::function<void(bool)> listener) {
    g.focusListeners.emplace_back(++g.lastListener, std::move(listener));
    return g.lastListener;
}

void Device::RemoveFocusListener(int id) {
    std::erase_if(g.focusListeners, [id](const auto& e) { return e.first == id; });
}

}  // namespace zs
