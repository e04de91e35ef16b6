// The analytics gate's start-up against the real local vendor: the dependency answer on
// the vendor's worker thread, events before it dropped, failures logged and the gate kept
// shut, service errors swallowed.

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "ServicesTestKit.h"
#include "platform/crash/CrashReporter.h"

namespace svc {
namespace {

using Names = std::vector<std::string>;

// The "hold" plan keeps the vendor from answering until Answer() is called, so the test decides
// which events fall before the answer and which after it.
TEST(Gate, EventsBeforeTheDependencyAnswerAreDroppedAndThoseAfterItSent) {
    GateWorld w("hold");
    w.engine.RunFrames(1, 1 / 60.f);  // Start: the check is asked for and held
    w.gate->LogFirebaseEvent("MenuPage", "", "");
    w.gate->LogFirebaseEvent("MenuPage_Play", "", "");
    auto before = zs::Log::Drain();
    EXPECT_TRUE(Logged(before, "FirebaseController Start"));
    EXPECT_TRUE(Logged(before, "------ LogFirebaseEvent IsFirebaseInitialized=False"));
    EXPECT_FALSE(w.gate->IsFirebaseInitialized.load());
    EXPECT_EQ(w.analytics->dropped(), 0u) << "the gate drops them; the vendor never sees them";

    ASSERT_TRUE(w.analytics->Answer());
    // The answer arrives on another thread, so the test has to wait for it before it looks at the
    // gate's state.
    ASSERT_TRUE(w.analytics->WaitAnswered(10));
    w.gate->LogFirebaseEvent("LevelSelectionPage", "", "");
    w.gate->LogFirebaseEvent("Lvl_1_Start", "level", "1");
    auto after = zs::Log::Drain();
    for (const char* line : {"Firebase dependency status=Available", "firebase dependency available",
                             "------ InitializeFirebase", "------ LogFirebaseEvent IsFirebaseInitialized=True"})
        EXPECT_TRUE(Logged(after, line)) << line;
    EXPECT_EQ(w.gate->isFirebaseInit, FirebaseController::InitResult::Success);
    EXPECT_NE(w.gate->app, nullptr);
    EXPECT_TRUE(w.analytics->analyticsCollection());
    EXPECT_TRUE(w.analytics->crashCollection());

    // Only the two events sent after the answer may be here. This shows that the gate discards
    // early events and does not save them up.
    const auto events = w.analytics->log()->ReadAfter(0);
    ASSERT_EQ(events.size(), 2u) << "nothing from before the answer is queued";
    EXPECT_EQ(events[0].name, "LevelSelectionPage");
    EXPECT_EQ(events[0].parameters, "{}") << "an empty parameter name is left out";
    EXPECT_EQ(events[1].name, "Lvl_1_Start");
    EXPECT_EQ(events[1].parameters, R"({"level":"1"})");
    EXPECT_EQ(events[1].session, w.analytics->session());
}

TEST(Gate, TheDependencyAnswerComesOnAWorkerThread) {
    TempDir dir;
    auto analytics = MakeAnalytics(dir.Path(), "late:0.05");
    std::thread::id answeredOn;
    // The lambda writes to a local variable from the worker thread, so the test must wait for the
    // answer before it reads the id.
    analytics->CheckAndFixDependenciesAsync([&](zs::DependencyStatus) { answeredOn = std::this_thread::get_id(); });
    ASSERT_TRUE(analytics->WaitAnswered(10));
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

// The main thread keeps sending while the worker opens the gate: each event that meets the
// change is either sent or dropped, and from the first one sent on, none is lost. Under
// ThreadSanitizer this is the hand-over of the flag between the two threads.
TEST(Gate, EventsSentWhileTheGateOpensAreEachSentOrDroppedNeverHalfway) {
    GateWorld w("late:0.02");
    w.engine.RunFrames(1, 1 / 60.f);
    int calls = 0, afterOpen = 0;
    bool open = false;
    while (!open || afterOpen < 100) {
        w.gate->LogFirebaseEvent("Spin_" + std::to_string(calls++), "", "");
        // The flag is read after each send, so this counts only events sent when the gate had
        // already been seen open. All 100 of those must reach the log, which is why at least 100
        // are expected below. A few more may have got through between the opening and the first
        // time the loop noticed it.
        if (open) ++afterOpen;
        open = open || w.gate->IsFirebaseInitialized.load();
        // Puts an end to the loop if the gate stays shut, as it would otherwise spin forever.
        ASSERT_LT(calls, 50000000) << "the gate never opened";
    }
    const auto events = w.analytics->log()->ReadAfter(0);
    ASSERT_GE(events.size(), 100u);
    ASSERT_LE(events.size(), static_cast<std::size_t>(calls));
    // Skips the five characters of "Spin_" to get the number of the first event that got through.
    const int first = std::stoi(events.front().name.substr(5));
    for (std::size_t i = 0; i < events.size(); ++i)
        ASSERT_EQ(events[i].name, "Spin_" + std::to_string(first + static_cast<int>(i))) << "a gap after the gate opened";
    // The loop above rules out gaps, and this rules out a lost tail. If the first logged event is
    // number 4000 and 101 were logged, then 4101 calls must have been made.
    EXPECT_EQ(first + static_cast<int>(events.size()), calls);
}

// A scene that brings a gate of its own (the loading scene) asks the vendor again; that
// gate opens too, rather than waiting for a check that was swallowed.
TEST(Gate, ASecondGateGetsItsOwnAnswer) {
    GateWorld w;
    ASSERT_NO_FATAL_FAILURE(w.OpenGate());
    w.engine.BeginBuild();
    auto* second = w.engine.CreateObject("Loading")->AddComponent<FirebaseController>();
    w.engine.EndBuild();
    w.engine.RunFrames(1, 1 / 60.f);
    // Polls the second gate's own flag, 10000 times at 1 ms or more each, so it gives up after ten
    // seconds or a little longer.
    for (int i = 0; i < 10000 && !second->IsFirebaseInitialized.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(second->IsFirebaseInitialized.load());
    // The newer gate takes over Instance, even though the first one still exists.
    EXPECT_EQ(FirebaseController::Instance.get(), second);
}

// The first two rows fail at the dependency check. The third passes it and fails while the gate is
// being initialised, so it expects "firebase dependency available" and then the exception's text,
// but no error line.
TEST(Gate, AFailedStartUpKeepsTheGateShutForTheRun) {
    struct Case {
        const char* plan;
        bool failSwitches;
        std::vector<std::string> lines;
        const char* error;
    };
    const Case kCases[] = {
        {"fail:UnavailableMissing", false,
         {"Firebase dependency status=UnavailableMissing", "firebase dependency not available"},
         "Could not resolve all Firebase dependencies: UnavailableMissing"},
        {"fail", false, {"Firebase dependency status=UnavailableOther"},
         "Could not resolve all Firebase dependencies: UnavailableOther"},
        {"now", true,
         {"firebase dependency available", "------ InitializeFirebase",
          "Firebase Init Exception=collection switch refused (simulated)"},
         nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.plan);
        GateWorld w(c.plan);
        // Must come before the first frame, because the check starts there and the "now" plan may
        // answer right away.
        if (c.failSwitches) w.analytics->FailSwitches("collection switch refused (simulated)");
        w.engine.RunFrames(1, 1 / 60.f);
        ASSERT_TRUE(w.analytics->WaitAnswered(10));
        w.gate->LogFirebaseEvent("MenuPage", "", "");
        const auto lines = zs::Log::Drain();
        for (const std::string& line : c.lines) EXPECT_TRUE(Logged(lines, line)) << line;
        // Here the level matters as well as the text: the line has to be logged as an Error.
        if (c.error) {
            bool found = false;
            for (const zs::LogLine& l : lines) found |= l.level == zs::LogLevel::Error && l.text == c.error;
            EXPECT_TRUE(found) << c.error;
        }
        EXPECT_FALSE(w.gate->IsFirebaseInitialized.load());
        EXPECT_TRUE(w.Sent().empty());
        EXPECT_EQ(w.analytics->dropped(), 0u) << "the gate, not the vendor, drops them";
    }
}

// The service's exception must end inside LogFirebaseEvent and leave only a log line, so game code
// can report events without a try block of its own.
TEST(Gate, AServiceErrorWhileLoggingIsLoggedAndTheCallerGoesOn) {
    GateWorld w;
    ASSERT_NO_FATAL_FAILURE(w.OpenGate());
    w.analytics->FailLogEvents("event refused (simulated)");
    zs::Log::Drain();
    EXPECT_NO_THROW(w.gate->LogFirebaseEvent("MenuPage", "", ""));
    EXPECT_TRUE(Logged(zs::Log::Drain(), "----- FireBaseException___event refused (simulated)"));
    w.analytics->FailLogEvents("");
    w.gate->LogFirebaseEvent("MenuPage_Play", "", "");
    // Only the second event is there: the refused one is not kept and sent later.
    EXPECT_EQ(w.Sent(), (Names{"MenuPage_Play"}));
}

// The scene holding the gate may close before the vendor answers; the answer then has no
// one to tell (ASan would see a write into the freed controller).
TEST(Gate, AnAnswerAfterTheControllerIsGoneTouchesNothing) {
    // With "hold" the answer cannot arrive before the controller is destroyed, so the order under
    // test is certain.
    GateWorld w("hold");
    w.engine.RunFrames(1, 1 / 60.f);
    w.engine.Destroy(&w.gate->gameObject());
    w.engine.RunFrames(1, 1 / 60.f);
    ASSERT_TRUE(w.analytics->Answer());
    ASSERT_TRUE(w.analytics->WaitAnswered(10));
    // The missing line shows that the late answer did not go on to initialise anything.
    EXPECT_FALSE(Logged(zs::Log::Drain(), "------ InitializeFirebase"));
}

TEST(Gate, LogCaughtExceptionWritesANonFatalReport) {
    GateWorld w;
    // Points the reporter at this test's own folder, so the count of one report below cannot be
    // upset by other tests.
    zs::CrashReporter::Configure(w.dir.Path(), "9.9", "com.example.test");
    ASSERT_NO_FATAL_FAILURE(w.OpenGate());
    zs::Log::Drain();
    w.gate->LogCaughtException();
    EXPECT_TRUE(Logged(zs::Log::Drain(), "Catching an logging an exception."));
    std::vector<std::filesystem::path> reports;
    for (const auto& e : std::filesystem::directory_iterator(zs::CrashReporter::Folder(w.dir.Path())))
        reports.push_back(e.path());
    ASSERT_EQ(reports.size(), 1u);
    // A result of 0 means that the file name begins with "nonfatal-".
    EXPECT_EQ(reports[0].filename().string().rfind("nonfatal-", 0), 0u) << reports[0];
    const std::string report = ReadAll(reports[0]);
    // The last part is a function name, so the report must also show where the exception was
    // caught.
    for (const char* part : {"kind: non-fatal exception", "version: 9.9", "package: com.example.test",
                             "exception: InvalidOperationException", "message: This exception should be caught",
                             "FirebaseController::LogCaughtException()"})
        EXPECT_NE(report.find(part), std::string::npos) << part << " in\n" << report;
}

}  // namespace
}  // namespace svc
