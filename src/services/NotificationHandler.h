#pragma once
// The return reminders: when its object is created it cancels every pending notification
// of the app and schedules a fresh series, one per entry of the shorter of the two tables,
// from the stored start position on ("Notificationtimerindex"; "Stopnotification" = 1
// resets it to 0 first).

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class NotificationHandler : public zs::Component {
    ZS_COMPONENT(NotificationHandler)
public:
    static zs::Ref<NotificationHandler> Instance;

    std::string title;
    std::string content;
    std::vector<std::string> Allnotificaiontexts;
    std::vector<int> AllTimervalueinhrs{24, 48, 72, 96, 120, 144, 168, 192, 216, 240, 264, 288, 312, 336};
    int Timervalueinhrs = 10;
    int Notificationindexvalue = 0;

    void Awake() override;
    void SetNotifications(const std::string& NotificationType);
};
