// The reminder series over the desktop schedule: what one start leaves pending, with the
// shipped texts and with other tables, the stored start position, and what falls due.

#include <gtest/gtest.h>

#include "ServicesTestKit.h"
#include "platform/device/AppIdentity.h"
#include "platform/device/DeviceClock.h"
#include "platform/notify/DesktopNotifications.h"
#include "services/NotificationHandler.h"
#include "services/ServicesContent.h"

namespace svc {
namespace {

constexpr double kStart = 1767225600;  // 2026-01-01

// Each test starts from a clock pinned at kStart with no offset, so a fire time can be compared as
// a whole number of hours. Tests move time with SetOffset, which TearDown puts back because the
// clock is shared by the whole process.
class Reminders : public ::testing::Test {
protected:
    void SetUp() override {
        zs::Log::SetEcho(false);
        zs::Prefs::Use(nullptr);
        zs::DeviceClock::Pin(kStart);
        zs::DeviceClock::SetOffset(0);
        Reopen();
    }
    void TearDown() override {
        zs::LocalNotifications::Install(nullptr);
        zs::DeviceClock::SetOffset(0);
    }
    // Both references to the old service are dropped before a new one opens the same
    // reminders.json, so what the new one knows comes from the file. A pending list fetched
    // earlier does not follow the new service.
    void Reopen() {  // the game closes and starts again
        zs::LocalNotifications::Install(nullptr);
        service.reset();
        service = std::make_shared<zs::DesktopNotifications>(dir.Path() / "reminders.json", false);
        zs::LocalNotifications::Install(service);
    }
    /// One start of the handler with these tables (texts: the shipped ones when empty).
    void StartHandler(std::vector<std::string> texts = {}, std::vector<int> delays = {}) {
        engine.BeginBuild();
        // The tables are filled in after AddComponent and before EndBuild, and the series is
        // already pending when this method returns, without running a frame. Setting them after
        // EndBuild would be too late for the schedule.
        auto* h = engine.CreateObject("Reminders")->AddComponent<NotificationHandler>();
        h->Allnotificaiontexts = texts.empty() ? ServicesContent::Get().reminderTexts : texts;
        // With no delays given the component keeps its own table, which the cases below expect to
        // hold fourteen steps of 24 hours.
        if (!delays.empty()) h->AllTimervalueinhrs = delays;
        engine.EndBuild();
    }
    // Adding 0.5 before the cast rounds to the nearest hour for times at or after `from`: 86400
    // seconds ahead gives 24.5, cut to 24. Callers compare the whole vector, so the order of
    // Pending counts as well.
    std::vector<int> HoursAhead(double from = kStart) {
        std::vector<int> out;
        for (const zs::LocalNotification& n : service->Pending())
            out.push_back(static_cast<int>((n.fireTime - from) / 3600 + 0.5));
        return out;
    }
    // Numbering starts at 0, so a text names its own position in the table and shows where a
    // series began.
    static std::vector<std::string> Numbered(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back("text " + std::to_string(i));
        return out;
    }

    // Declared first and so destroyed last: the folder outlives the service that keeps its file
    // there.
    TempDir dir;
    zs::Engine engine;
    std::shared_ptr<zs::DesktopNotifications> service;
};

const std::vector<int> kAllDays = {24, 48, 72, 96, 120, 144, 168, 192, 216, 240, 264, 288, 312, 336};

TEST_F(Reminders, TheShippedTextsGiveFourteenDailyRemindersEachWithItsOwnText) {
    const auto& texts = ServicesContent::Get().reminderTexts;
    ASSERT_EQ(texts.size(), 14u) << "content/services/services.json";
    zs::LocalNotification older;
    older.text = "left from an older version";
    // This entry has to vanish when the handler starts. If it were kept, fifteen would be pending
    // and the comparison with kAllDays would fail.
    service->Schedule(older, 5);
    StartHandler();
    EXPECT_EQ(HoursAhead(), kAllDays) << "nothing else is pending";
    const auto pending = service->Pending();
    for (std::size_t k = 0; k < pending.size(); ++k) {
        const zs::LocalNotification& n = pending[k];
        // Entry k must pair with text k, and the handler puts one space in front of it.
        EXPECT_EQ(n.text, " " + texts[k]);
        EXPECT_EQ(n.title, zs::AppIdentity::Get().productName);
        EXPECT_EQ(n.ticker, "Ticker");
        EXPECT_TRUE(n.sound && n.vibrate && n.lights);
        EXPECT_EQ(n.smallIcon, zs::LocalNotifications::kBellIcon);
        EXPECT_EQ(n.smallIconColor, (std::array<float, 4>{0, 0.5f, 0, 1}));
        EXPECT_EQ(n.largeIcon, "app_icon");
        EXPECT_GE(n.id, 0);
        EXPECT_LT(n.id, INT_MAX);
        // Each entry is compared with those before it, so every pair is checked once: 91 pairs for
        // fourteen reminders.
        for (std::size_t j = 0; j < k; ++j) EXPECT_NE(pending[j].text, n.text) << "texts repeat";
    }
}

// A series runs from the start index to the end of the shorter table. With fourteen of each and
// index 3, the first delay is the fourth one, 96 hours, and eleven reminders remain. A nonzero
// Stopnotification sends the start back to 0.
TEST_F(Reminders, TheSeriesFollowsTheShorterTableAndTheStoredStartPosition) {
    struct Case {
        const char* name;
        int texts;
        std::vector<int> delays;
        int index;
        int stop;
        std::vector<int> hours;
    };
    const std::vector<Case> kCases = {
        {"20 texts, 14 delays", 20, {}, 0, 0, kAllDays},
        {"5 texts, 14 delays", 5, {}, 0, 0, {24, 48, 72, 96, 120}},
        {"index 3", 14, {}, 3, 0, {96, 120, 144, 168, 192, 216, 240, 264, 288, 312, 336}},
        {"index 3 with Stopnotification", 14, {}, 3, 1, kAllDays},
        {"index past the tables", 14, {}, 14, 0, {}},
        {"a negative index reads as the first", 3, {}, -2, 0, {24, 48, 72}},
        {"scene delays", 14, {1, 2}, 0, 0, {1, 2}},
    };
    // The cases share one service, so each start must also clear the series of the case before.
    // The index past the tables shows this best: it schedules nothing and still has to leave
    // nothing pending.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        zs::Prefs::SetInt("Notificationtimerindex", c.index);
        zs::Prefs::SetInt("Stopnotification", c.stop);
        StartHandler(Numbered(c.texts), c.delays);
        EXPECT_EQ(HoursAhead(), c.hours);
        if (!c.hours.empty()) {
            EXPECT_EQ(service->Pending().front().text, " text " + std::to_string(c.stop ? 0 : std::max(c.index, 0)));
        }
        // The field keeps the index as stored, even when the series reads it differently: -2 stays
        // -2 here although the texts begin at 0.
        EXPECT_EQ(NotificationHandler::Instance->Notificationindexvalue, c.stop ? 0 : c.index);
    }
}

TEST_F(Reminders, ALaterStartReplacesTheSeriesAndItLivesBetweenStarts) {
    StartHandler();
    // One hour passes between the starts. The reopened file still counts from kStart, since fire
    // times are absolute, and only the second start moves the series an hour later.
    zs::DeviceClock::SetOffset(3600);
    Reopen();  // the next start of the game reads the schedule file
    EXPECT_EQ(HoursAhead(), kAllDays);
    StartHandler();
    EXPECT_EQ(HoursAhead(kStart + 3600), kAllDays) << "only the second start's series";
    Reopen();
    EXPECT_EQ(HoursAhead(kStart + 3600), kAllDays);
}

TEST_F(Reminders, AReminderThatFallsDueWhileTheGameRunsIsShownOnce) {
    StartHandler();
    zs::Log::Drain();
    // One second past the first reminder, and well short of the second at 48 hours.
    zs::DeviceClock::SetOffset(24 * 3600 + 1);
    service->Pump();
    // The second pump finds the same time and must not show the reminder again.
    service->Pump();
    const auto shown = service->TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, " " + ServicesContent::Get().reminderTexts[0]);
    EXPECT_EQ(service->Pending().size(), 13u);
    EXPECT_TRUE(Logged(zs::Log::Drain(), "Reminder due: Zombie Siege: " + ServicesContent::Get().reminderTexts[0]));
    Reopen();
    EXPECT_EQ(service->Pending().size(), 13u) << "a shown reminder is gone from the file too";
}

TEST_F(Reminders, ADamagedScheduleFileIsSetAsideAndTheGameStartsAFreshOne) {
    // The running service is released before the file is overwritten, so the damaged text is what
    // Reopen finds.
    service.reset();
    zs::LocalNotifications::Install(nullptr);
    { std::ofstream(dir.Path() / "reminders.json") << "{\"pending\": [{\"id\": \"x\"}]}"; }
    zs::Log::Drain();
    Reopen();
    EXPECT_TRUE(service->Pending().empty());
    bool named = false;
    // One error line must carry both the bad entry's position and the name the file was set aside
    // under; two separate lines would not do.
    for (const zs::LogLine& l : zs::Log::Drain())
        named |= l.level == zs::LogLevel::Error && l.text.find("pending entry 0") != std::string::npos &&
                 l.text.find(".broken-") != std::string::npos;
    EXPECT_TRUE(named);
    StartHandler();
    EXPECT_EQ(HoursAhead(), kAllDays);
}

}  // namespace
}  // namespace svc
