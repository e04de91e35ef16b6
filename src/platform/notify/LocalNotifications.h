#pragma once
// The local notifications plug-in: cancel every pending notification of the app, schedule
// one. A phone's notification service keeps the series between starts; the desktop
// implementation keeps it in a file. Main thread only.

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zs {

struct LocalNotification {
    int id = 0;
    double fireTime = 0;  // device clock, seconds since the epoch
    std::string title;
    std::string text;
    std::string ticker;
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string smallIcon;
    std::array<float, 4> smallIconColor{0, 0, 0, 1};
    std::string largeIcon;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void CancelAll() = 0;
    /// Schedules `n` to show `delaySeconds` from now (its fireTime is set here).
    virtual void Schedule(LocalNotification n, double delaySeconds) = 0;
    /// Pending notifications, soonest first.
    virtual std::vector<LocalNotification> Pending() const = 0;
    /// Main-thread tick: shows what has fallen due (the engine calls it every frame).
    virtual void Pump() {}

    /// The installed plug-in; null when none (the calls are then skipped).
    static LocalNotifications* Get();
    static void Install(std::shared_ptr<LocalNotifications> service);

    static constexpr const char* kBellIcon = "notify_icon_small";
};

}  // namespace zs
