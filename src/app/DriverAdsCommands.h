#pragma once
// Driver command "ads": what the simulated ad network has loaded and on screen, its
// settings (fill, latency, errors, failure to show, the closing-event order, who watches),
// and the player's actions on a test advert (watch to the end, close early, tap) and the
// app's foreground/background changes. docs/driver.md.

namespace zs {

class Driver;

class DriverAdsCommands {
public:
    static void Register(Driver& driver);
};

}  // namespace zs
