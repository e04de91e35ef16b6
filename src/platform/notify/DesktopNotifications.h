#pragma once
// Local notifications on a desktop. The pending series is kept in a JSON file in the data
// folder (written whole, through a temporary file and a rename, at every change), so it
// lives between starts as on a phone. A notification that falls due while the game runs is
// handed to the popup (a desktop notification through libnotify, off the main thread) and
// logged; without a desktop that shows them it is only logged.
// A file that cannot be read is set aside beside itself with one error line.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/notify/LocalNotifications.h"

namespace zs {

class DesktopNotifications final : public LocalNotifications {
public:
    /// `desktopPopups`: try libnotify for due notifications (false: headless, log only).
    DesktopNotifications(std::filesystem::path file, bool desktopPopups);
    ~DesktopNotifications() override;

    void CancelAll() override;
    void Schedule(LocalNotification n, double delaySeconds) override;
    std::vector<LocalNotification> Pending() const override { return pending_; }
    void Pump() override;

    /// Notifications that fell due since the last call, oldest first.
    std::vector<LocalNotification> TakeShown();
    const std::filesystem::path& file() const { return file_; }

    /// Reads a schedule file; false with the reason when it cannot.
    static bool ReadFile(const std::filesystem::path& file, std::vector<LocalNotification>& out, std::string& error);
    static nlohmann::json ToJson(const LocalNotification& n);
    static constexpr std::string_view kFileName = "reminders.json";

    /// Installs the driver's "reminders" command for this service.
    void RegisterAutomation();

private:
    void Save();
    void Popup(const LocalNotification& n);
    void RunPopups();

    std::filesystem::path file_;
    bool desktopPopups_;
    std::vector<LocalNotification> pending_;  // soonest first
    std::vector<LocalNotification> shown_;
    bool dirty_ = false;  // the file is behind the schedule

    std::mutex mutex_;  // the popup queue
    std::condition_variable wake_;
    std::deque<LocalNotification> popups_;
    bool stop_ = false;
    std::thread popupThread_;
};

}  // namespace zs
