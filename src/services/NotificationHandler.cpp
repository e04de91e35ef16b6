/*
 * Replaces the app's pending reminders on each Awake. The loop there hands each entry to
 * SetNotifications through the fields content and Timervalueinhrs, so both must be set before the
 * call. Allnotificaiontexts must be filled before Awake, or nothing is scheduled.
 */
#include "services/NotificationHandler.h"

#include <climits>
#include <random>

#include "platform/device/AppIdentity.h"
#include "platform/engine/Reflect.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/prefs/Prefs.h"

zs::Ref<NotificationHandler> NotificationHandler::Instance;

namespace {
// Ids draw from a generator of their own, so scheduling reminders moves none of the game's
// seeded draws.
int NewId() {
    static std::mt19937 ids{std::random_device{}()};
    // The range is inclusive, 0 to INT_MAX - 1. Ids are random and are not checked against those
    // already in use.
    return std::uniform_int_distribution<int>(0, INT_MAX - 1)(ids);
}
}  // namespace

ZS_REFLECT(NotificationHandler) {
    t.field("title", &NotificationHandler::title);
    t.field("content", &NotificationHandler::content);
    t.field("Allnotificaiontexts", &NotificationHandler::Allnotificaiontexts);
    t.field("AllTimervalueinhrs", &NotificationHandler::AllTimervalueinhrs);
    t.field("Timervalueinhrs", &NotificationHandler::Timervalueinhrs);
    t.field("Notificationindexvalue", &NotificationHandler::Notificationindexvalue);
}

void NotificationHandler::Awake() {
    Instance = this;
    // Must come before the start position is read below, or the reset would only take effect at
    // the next Awake.
    if (zs::Prefs::GetInt("Stopnotification", 0) == 1) zs::Prefs::SetInt("Notificationtimerindex", 0);
    zs::LocalNotifications* service = zs::LocalNotifications::Get();
    // New ids are drawn every time, so old reminders are not replaced by id; without this each
    // launch would add another series.
    if (service) service->CancelAll();
    const int p = zs::Prefs::GetInt("Notificationtimerindex", 0);
    Notificationindexvalue = p;
    const int count = static_cast<int>(std::min(Allnotificaiontexts.size(), AllTimervalueinhrs.size()));
    // With 14 texts and the default delays, a start of 12 schedules entries 12 and 13, at 312 and
    // 336 hours from now. A start of 14 or more schedules none, and a negative one counts as 0.
    for (int k = p < 0 ? 0 : p; k < count; ++k) {
        Timervalueinhrs = AllTimervalueinhrs[k];
        content = Allnotificaiontexts[k];
        SetNotifications("General");
    }
}

void NotificationHandler::SetNotifications(const std::string& /*NotificationType*/) {
    zs::LocalNotifications* service = zs::LocalNotifications::Get();
    if (!service) return;
    zs::LocalNotification n;
    n.id = NewId();
    n.title = zs::AppIdentity::Get().productName;
    n.text = " " + content;
    n.ticker = "Ticker";
    n.sound = n.vibrate = n.lights = true;
    n.smallIcon = zs::LocalNotifications::kBellIcon;
    n.smallIconColor = {0, 0.5f, 0, 1};
    n.largeIcon = "app_icon";
    // Converts hours to seconds, 24 becoming 86400. The double factor keeps a large hour count
    // from overflowing int.
    service->Schedule(std::move(n), Timervalueinhrs * 3600.0);
}
