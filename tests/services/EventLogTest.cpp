// The local event log: nothing acknowledged lost on a clean exit, bounded with the oldest
// dropped, reads after a mark, a foreign file set aside; the dependency-check plans.

#include <gtest/gtest.h>

#include "platform/analytics/DependencyCheckPlan.h"
#include "platform/analytics/EventLog.h"
#include "ServicesTestKit.h"

namespace svc {
namespace {

// Ids start at 1, so the last of 500 events has id 500. Its loop index is 499, and 499 % 20 + 1 =
// 20 gives the name "Lvl_20_Start".
TEST(EventLog, EveryAppendedEventIsOnDiskAfterACleanCloseWithItsSessionTimeAndParameters) {
    TempDir dir;
    const auto file = dir.Path() / "events.sqlite3";
    {
        zs::EventLog log(file);
        for (int i = 0; i < 500; ++i)
            log.Append("s1", 1000.0 + i, "Lvl_" + std::to_string(i % 20 + 1) + "_Start", R"({"k":"v"})");
    }  // no Flush: the close drains what was queued
    // Read straight from the file after the log object is gone, so events that were only in memory
    // would be missing.
    std::vector<zs::LoggedEvent> events;
    std::string error;
    ASSERT_TRUE(zs::EventLog::ReadFile(file, events, error)) << error;
    ASSERT_EQ(events.size(), 500u);
    EXPECT_EQ(events[0].session, "s1");
    EXPECT_EQ(events[0].deviceTime, 1000.0);
    EXPECT_EQ(events[499].name, "Lvl_20_Start");
    EXPECT_EQ(events[499].parameters, R"({"k":"v"})");
    EXPECT_EQ(events[499].id, 500);
}

// Of 25 events with a bound of 10, numbers 16 to 25 remain. ReadAfter leaves out the id it is
// given, so ReadAfter(23) returns 24 and 25.
TEST(EventLog, ItKeepsTheNewestEventsUpToItsBoundAndIdsOnlyGrow) {
    TempDir dir;
    const auto file = dir.Path() / "events.sqlite3";
    {
        zs::EventLog log(file, {.maxEvents = 10});
        for (int i = 1; i <= 25; ++i) {
            log.Append("s", i, "e" + std::to_string(i), "{}");
            // Flushes after events 7, 14 and 21. Events 22 to 25 are not flushed here, yet the
            // read below must still return them.
            if (i % 7 == 0) log.Flush();  // several batches
        }
        const auto all = log.ReadAfter(0);
        ASSERT_EQ(all.size(), 10u);
        EXPECT_EQ(all.front().name, "e16");
        EXPECT_EQ(all.back().name, "e25");
        EXPECT_EQ(log.ReadAfter(23).size(), 2u);
    }
    zs::EventLog again(file, {.maxEvents = 10});  // the next start goes on numbering
    again.Append("t", 0, "next", "{}");
    // The file holds only 10 events by now, but the new one must get id 26. A mark kept by a
    // reader, such as 25, therefore stays valid across restarts.
    const auto tail = again.ReadAfter(25);
    ASSERT_EQ(tail.size(), 1u);
    EXPECT_EQ(tail[0].id, 26);
}

TEST(EventLog, AFileThatIsNotAnEventLogIsSetAsideAndAFreshOneStarted) {
    TempDir dir;
    // Fills the file with 4096 letters, so something exists at the path that cannot be opened as a
    // database.
    const auto file = dir.Path() / "events.sqlite3";
    { std::ofstream(file) << std::string(4096, 'x'); }
    zs::Log::SetEcho(false);
    // Empties the log first, so the error searched for below must come from opening this file.
    zs::Log::Drain();
    {
        zs::EventLog log(file);
        EXPECT_TRUE(log.persistent());
        log.Append("s", 0, "MenuPage", "{}");
        EXPECT_EQ(log.ReadAfter(0).size(), 1u);
    }
    bool named = false;
    // A single error line has to carry both the original path and the ".broken-" mark of the new
    // name.
    for (const zs::LogLine& l : zs::Log::Drain())
        named |= l.level == zs::LogLevel::Error && l.text.find(file.string()) != std::string::npos &&
                 l.text.find(".broken-") != std::string::npos;
    EXPECT_TRUE(named);
    int broken = 0;
    // A find result of 0 means the name begins with that text. Exactly one such file may exist, so
    // the foreign file is renamed once and not deleted.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        broken += e.path().filename().string().find("events.sqlite3.broken-") == 0;
    EXPECT_EQ(broken, 1);
}

// Parts are joined by commas, as in "late:1,fail:UnavailableUpdating", which gives a delay of 1
// and that status. A bare "fail" means UnavailableOther, while "fail:Available" is refused because
// it contradicts itself.
TEST(DependencyCheckPlan, ReadsTheOptionAndNamesWhatIsWrong) {
    struct Case {
        const char* text;
        bool ok;
        double delay;
        bool hold;
        zs::DependencyStatus status;
    };
    using S = zs::DependencyStatus;
    const Case kCases[] = {
        {"now", true, 0, false, S::Available},
        {"late:2.5", true, 2.5, false, S::Available},
        {"hold", true, 0, true, S::Available},
        {"fail", true, 0, false, S::UnavailableOther},
        {"fail:UnavailableMissing", true, 0, false, S::UnavailableMissing},
        {"late:1,fail:UnavailableUpdating", true, 1, false, S::UnavailableUpdating},
        {"fail:Available", false, 0, false, S::Available},
        {"late:-1", false, 0, false, S::Available},
        {"late:x", false, 0, false, S::Available},
        {"soon", false, 0, false, S::Available},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        zs::DependencyCheckPlan plan;
        std::string error;
        ASSERT_EQ(zs::DependencyCheckPlan::Parse(c.text, plan, error), c.ok);
        if (!c.ok) {
            // A refused option must be quoted in the error. The plan's values are not checked for
            // such rows, so nothing is promised about them.
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(plan.delaySeconds, c.delay);
        EXPECT_EQ(plan.hold, c.hold);
        EXPECT_EQ(plan.status, c.status);
    }
}

}  // namespace
}  // namespace svc
