/*
 * Keeps a sorted schedule in memory, mirrors it to a JSON file and announces entries as they fall
 * due. Changes only mark the schedule dirty; the next Pump, or the destructor, writes them. Pump
 * also moves due entries from pending_ to shown_ and passes a copy to the popup thread. That
 * thread shares only popups_ and stop_, both under mutex_, so the schedule itself needs no lock.
 */
#include "platform/notify/DesktopNotifications.h"

#include "platform/engine/UtcStamp.h"

#include <libnotify/notify.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/automation/AutomationCommands.h"
#include "platform/device/DeviceClock.h"
#include "platform/engine/Log.h"

namespace zs {
namespace {

// Only an integer id and a numeric fireTime are required. Other absent keys fall back to defaults,
// so a shorter entry still loads.
bool FromJson(const nlohmann::json& j, LocalNotification& n) {
    if (!j.is_object() || !j.contains("id") || !j.contains("fireTime") || !j["id"].is_number_integer() ||
        !j["fireTime"].is_number())
        return false;
    n.id = j["id"].get<int>();
    n.fireTime = j["fireTime"].get<double>();
    n.title = j.value("title", "");
    n.text = j.value("text", "");
    n.ticker = j.value("ticker", "");
    n.sound = j.value("sound", true);
    n.vibrate = j.value("vibrate", true);
    n.lights = j.value("lights", true);
    n.smallIcon = j.value("smallIcon", "");
    n.largeIcon = j.value("largeIcon", "");
    // A colour that is not a list of four leaves the struct's default in place.
    if (j.contains("smallIconColor") && j["smallIconColor"].is_array() && j["smallIconColor"].size() == 4)
        for (int i = 0; i < 4; ++i) n.smallIconColor[i] = j["smallIconColor"][i].get<float>();
    return true;
}

void SortSoonestFirst(std::vector<LocalNotification>& v) {
    // Stable, so reminders with equal fire times keep the order in which they were added.
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
}

}  // namespace

nlohmann::json DesktopNotifications::ToJson(const LocalNotification& n) {
    return {{"id", n.id},
            {"fireTime", n.fireTime},
            {"title", n.title},
            {"text", n.text},
            {"ticker", n.ticker},
            {"sound", n.sound},
            {"vibrate", n.vibrate},
            {"lights", n.lights},
            {"smallIcon", n.smallIcon},
            {"smallIconColor", n.smallIconColor},
            {"largeIcon", n.largeIcon}};
}

// Appends to `out` as it goes, so a bad entry leaves the earlier ones there; the caller must
// discard them on false.
bool DesktopNotifications::ReadFile(const std::filesystem::path& file, std::vector<LocalNotification>& out,
                                    std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "no reminder schedule at " + file.string();
        return false;
    }
    // With exceptions off, a syntax error comes back as a discarded value, which the next check
    // turns into an error.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("pending") || !j["pending"].is_array()) {
        error = file.string() + ": not a reminder schedule (an object with a 'pending' list)";
        return false;
    }
    std::size_t index = 0;
    for (const nlohmann::json& e : j["pending"]) {
        LocalNotification n;
        if (!FromJson(e, n)) {
            error = file.string() + ": pending entry " + std::to_string(index) + " lacks an integer id or a fireTime";
            return false;
        }
        out.push_back(std::move(n));
        ++index;
    }
    SortSoonestFirst(out);
    return true;
}

DesktopNotifications::DesktopNotifications(std::filesystem::path file, bool desktopPopups)
    : file_(std::move(file)), desktopPopups_(desktopPopups) {
    std::error_code ec;
    if (std::filesystem::exists(file_, ec)) {
        std::string error;
        if (!ReadFile(file_, pending_, error)) {
            // Drops the entries read before the bad one. The file is then renamed because the next
            // Save would replace it.
            pending_.clear();
            std::filesystem::path aside = file_;
            aside += ".broken-" + UtcStamp();
            std::filesystem::rename(file_, aside, ec);
            Log::Errorf("DesktopNotifications: {}; moved it to {} and started an empty schedule", error, aside.string());
        }
    }
    // Started once the members are initialised, since the thread uses the mutex, condition and
    // queue at once. Without popups it never starts, hence the joinable() check in the destructor.
    if (desktopPopups_) popupThread_ = std::thread([this] { RunPopups(); });
}

DesktopNotifications::~DesktopNotifications() {
    // Changes made since the last Pump would otherwise be lost.
    if (dirty_) Save();
    {
        // Setting stop_ under the lock keeps the thread from missing the wake-up between testing
        // its condition and going to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (popupThread_.joinable()) popupThread_.join();
    // The registered command captures this object, so it must not outlive it.
    AutomationCommands::Unregister("reminders");
}

void DesktopNotifications::Save() {
    // Cleared before writing, so a failed write is not repeated at every Pump.
    dirty_ = false;
    nlohmann::json list = nlohmann::json::array();
    for (const LocalNotification& n : pending_) list.push_back(ToJson(n));
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // The temporary file sits in the same folder, so the rename stays on one file system and
    // readers see the old schedule or the new one, not half of one.
    std::filesystem::path temp = file_;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << nlohmann::json{{"pending", list}}.dump(2) << '\n';
        // Flushing brings buffered write errors out before the check; on failure the previous file
        // stays untouched. Leaving this block closes the stream before the rename.
        out.flush();
        if (!out) {
            Log::Errorf("DesktopNotifications: cannot write {}; the reminders live only in this run", temp.string());
            return;
        }
    }
    std::filesystem::rename(temp, file_, ec);
    if (ec) Log::Errorf("DesktopNotifications: cannot replace {}: {}", file_.string(), ec.message());
}

void DesktopNotifications::CancelAll() {
    pending_.clear();
    dirty_ = true;
}

void DesktopNotifications::Schedule(LocalNotification n, double delaySeconds) {
    // Overwrites whatever fireTime the caller set: at clock 1000, a delay of 60 gives 1060.
    n.fireTime = DeviceClock::Now() + delaySeconds;
    pending_.push_back(std::move(n));
    SortSoonestFirst(pending_);
    dirty_ = true;
}

void DesktopNotifications::Pump() {
    if (dirty_) Save();  // a start's cancel and its fourteen schedules: one write
    if (pending_.empty() || pending_.front().fireTime > DeviceClock::Now()) return;
    // One clock reading fixes the cut-off for the whole batch. With fire times 10, 20 and 30 and
    // now at 25, the loop takes 10 and 20 from the front and stops at 30. The sort order is what
    // makes testing only the front enough.
    const double now = DeviceClock::Now();
    while (!pending_.empty() && pending_.front().fireTime <= now) {
        LocalNotification n = std::move(pending_.front());
        pending_.erase(pending_.begin());
        Popup(n);
        shown_.push_back(std::move(n));
    }
    // Written once after the batch, so reminders already shown do not return at the next start.
    Save();
}

std::vector<LocalNotification> DesktopNotifications::TakeShown() { return std::exchange(shown_, {}); }

void DesktopNotifications::Popup(const LocalNotification& n) {
    Log::Infof("Reminder due: {}:{}", n.title, n.text);
    if (!desktopPopups_) return;
    {
        std::lock_guard lock(mutex_);
        // A copy, because Pump still moves the original into shown_.
        popups_.push_back(n);
    }
    wake_.notify_one();
}

// libnotify talks to the desktop over D-Bus, which may take a while or fail: never on the
// main thread.
void DesktopNotifications::RunPopups() {
    // `tried` limits notify_init to one attempt, made when the first popup arrives; if it fails,
    // later popups are taken off the queue and dropped.
    bool ready = false, tried = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !popups_.empty(); });
        // Stopping takes precedence over queued popups, so shutdown does not wait to show the
        // rest.
        if (stop_) break;
        LocalNotification n = std::move(popups_.front());
        popups_.pop_front();
        // Released during the desktop calls so that Popup() on the main thread is not held up by
        // them; `n` is already out of the queue and owned here.
        lock.unlock();
        if (!tried) {
            tried = true;
            ready = notify_init("Zombie Siege");
            if (!ready) Log::Warning("DesktopNotifications: the desktop shows no notifications; reminders are logged");
        }
        if (ready) {
            NotifyNotification* popup = notify_notification_new(n.title.c_str(), n.text.c_str(), nullptr);
            GError* error = nullptr;
            if (!notify_notification_show(popup, &error)) {
                Log::Warningf("DesktopNotifications: the reminder was not shown: {}", error ? error->message : "?");
                if (error) g_error_free(error);
            }
            g_object_unref(G_OBJECT(popup));
        }
        lock.lock();
    }
    if (ready) notify_uninit();
}

void DesktopNotifications::RegisterAutomation() {
    AutomationCommands::Register({"reminders", "the pending reminder series, and those shown since the last read", {},
                                  [this](const AutomationArgs&) {
        nlohmann::json pending = nlohmann::json::array(), shown = nlohmann::json::array();
        for (const LocalNotification& n : pending_) pending.push_back(ToJson(n));
        // TakeShown empties shown_, so running this command consumes the list; pending_ is only
        // read.
        for (const LocalNotification& n : TakeShown()) shown.push_back(ToJson(n));
        return nlohmann::json{{"pending", pending}, {"shown", shown}, {"now", DeviceClock::Now()}};
    }});
}

}  // namespace zs
