#pragma once
// The device as game code reaches it: opening an address and leaving the app. The app
// installs its DeviceServices (the desktop's over SDL and xdg-open); without one (headless
// runs, tests) an address is decided by the same UrlPolicy and only recorded, so what the
// game would open is visible to tests and the driver either way.
//
// Leaving the app is a request the app's loop answers at its next frame: the desktop closes
// its window and exits with 0. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zs {

class DeviceServices;

class Device {
public:
    /// Null: none (the default).
    static void Use(DeviceServices* services);
    static DeviceServices* services();

    /// Through the UrlPolicy: true when the address was allowed (and handed to the device's
    /// opener when there is one). Every address asked for is recorded, allowed or not.
    static bool OpenURL(std::string_view url);
    /// Addresses asked for since the last ClearOpened, in order.
    static const std::vector<std::string>& opened();
    static void ClearOpened();

    static void RequestQuit();
    static bool quitRequested();
    static void ClearQuit();

    /// The app gained (true) or lost the input focus: the desktop window's focus events,
    /// an Android activity's resume and pause. Listeners run on the main thread.
    static void SetFocus(bool focused);
    static bool focused();
    /// Returns an id for RemoveFocusListener.
    static int AddFocusListener(std::function<void(bool focused)> listener);
    static void RemoveFocusListener(int id);
};

}  // namespace zs
