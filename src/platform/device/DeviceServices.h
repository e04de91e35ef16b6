#pragma once
// What the game asks of the device: keep the screen awake, the full-screen switch, open
// an address in the browser or the store. The desktop implements it over SDL and the
// desktop's opener; an Android build implements it over the host activity.

#include <string_view>

namespace zs {

class DeviceServices {
public:
    virtual ~DeviceServices() = default;
    virtual void KeepScreenAwake(bool on) = 0;
    virtual bool screenKeptAwake() const = 0;
    virtual void SetFullScreen(bool on) = 0;
    virtual bool fullScreen() const = 0;
    void ToggleFullScreen() { SetFullScreen(!fullScreen()); }
    /// True when the address was handed to the opener; refused ones log why.
    virtual bool OpenURL(std::string_view url) = 0;
};

}  // namespace zs
