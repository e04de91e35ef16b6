// Crash reports from processes that really die: a fault, a raised fatal signal and an
// exception that escapes to std::terminate each leave one readable report, the process
// dies by the same signal, and the next start names the report once.

#include <signal.h>

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/crash/CrashReporter.h"
#include "ServicesTestKit.h"

namespace svc {
namespace {

// Lists the files in the report folder with the given extension, dot included. Passing the error
// code makes a folder that does not exist yet give an empty list and not an exception.
std::vector<std::filesystem::path> Reports(const std::filesystem::path& dir, const char* extension) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(zs::CrashReporter::Folder(dir), ec))
        if (e.path().extension() == extension) out.push_back(e.path());
    return out;
}

// Called inside EXPECT_EXIT, so it takes effect in the forked child and leaves the test process's
// own signal handling alone.
void Install(const TempDir& dir) { zs::CrashReporter::Install(dir.Path(), "1.2.3", "com.example.crash"); }

// A store to an unmapped page, past the sanitizers' checks (they would stop it first).
int* volatile g_nowhere = reinterpret_cast<int*>(16);
// Kept out of line so that it has a frame of its own, which the report's backtrace must name. The
// pointer is volatile, so the compiler cannot work out the address in advance. Its value 16 is the
// "address 0x10" the test looks for.
[[gnu::noinline, gnu::no_sanitize("address", "undefined")]] void WriteThroughNull() { *g_nowhere = 7; }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
[[gnu::noinline]] void EscapeWith(const char* text) noexcept { throw std::runtime_error(text); }
#pragma GCC diagnostic pop

class CrashReports : public ::testing::Test {
protected:
    void SetUp() override {
        // Forked, not re-run: the child writes into this test's folder. No threads here yet.
        GTEST_FLAG_SET(death_test_style, "fast");
        zs::Log::SetEcho(false);
    }
    /// The one report of the dead child, after the next start made it readable.
    std::string TheReport() {
        // Exactly one report may be waiting, and none may be left once it is announced. That lets
        // one test kill several children in the same folder and call this after each.
        EXPECT_EQ(Reports(dir.Path(), ".new").size(), 1u);
        // Throws away older log lines, so that the search below sees only what Announce writes.
        zs::Log::Drain();
        const auto named = zs::CrashReporter::Announce(dir.Path());
        EXPECT_EQ(named.size(), 1u);
        // EXPECT_EQ does not stop the function, so this guards named[0]. The empty text returned
        // then fails the caller's searches as well.
        if (named.size() != 1) return {};
        bool logged = false;
        for (const zs::LogLine& l : zs::Log::Drain())
            logged |= l.text == "The last run crashed; its report is " + named[0].string();
        EXPECT_TRUE(logged) << "the start names the report";
        EXPECT_TRUE(zs::CrashReporter::Announce(dir.Path()).empty()) << "named once";
        EXPECT_TRUE(Reports(dir.Path(), ".new").empty());
        return ReadAll(named[0]);
    }
    TempDir dir;
};

TEST_F(CrashReports, ASegmentationFaultLeavesASymbolisedReportAndKillsTheProcessBySIGSEGV) {
    // The comma expression installs the handlers and then crashes, both in the child.
    // KilledBySignal demands death by that signal; a handler that merely exited would fail.
    EXPECT_EXIT((Install(dir), WriteThroughNull()), ::testing::KilledBySignal(SIGSEGV), "");
    const std::string report = TheReport();
    for (const char* part : {"kind: fatal signal", "version: 1.2.3", "package: com.example.crash",
                             "signal: SIGSEGV (segmentation fault)", "address 0x10", "backtrace:\n#00 ",
                             "svc::(anonymous namespace)::WriteThroughNull()"})
        EXPECT_NE(report.find(part), std::string::npos) << part << " in\n" << report;
    // Only the start of the time is compared, as the rest differs from run to run.
    EXPECT_NE(report.find("time: 20"), std::string::npos);
    EXPECT_EQ(report.find("OnFatalSignal"), std::string::npos) << "the handler's own frames are left out";
}

TEST_F(CrashReports, EachFatalSignalIsReportedByNameAndStillEndsTheProcess) {
    struct Case {
        int sig;
        const char* name;
    };
    const Case kCases[] = {{SIGABRT, "SIGABRT (abort)"},
                           {SIGFPE, "SIGFPE (arithmetic error)"},
                           {SIGBUS, "SIGBUS (bus error)"},
                           {SIGILL, "SIGILL (illegal instruction)"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The fixture's folder is reused for each signal, which works because TheReport leaves no
        // ".new" file behind.
        EXPECT_EXIT((Install(dir), ::raise(c.sig)), ::testing::KilledBySignal(c.sig), "");
        EXPECT_NE(TheReport().find(std::string("signal: ") + c.name), std::string::npos);
    }
}

TEST_F(CrashReports, AnExceptionReachingTerminateIsReportedOnceWithItsTypeAndText) {
    EXPECT_EXIT((Install(dir), EscapeWith("the level file vanished: /tmp/x.json")),
                ::testing::KilledBySignal(SIGABRT), "");
    const std::string report = TheReport();
    for (const char* part : {"kind: uncaught exception", "exception: std::runtime_error",
                             "message: the level file vanished: /tmp/x.json", "EscapeWith("})
        EXPECT_NE(report.find(part), std::string::npos) << part << " in\n" << report;
    // std::terminate ends in abort, so SIGABRT follows the exception. It must still kill the
    // process, but without adding a signal section here or a second file, which TheReport would
    // count.
    EXPECT_EQ(report.find("signal:"), std::string::npos) << "the abort after it is not a second report";
}

TEST_F(CrashReports, ANonFatalReportIsWrittenAtOnceAndNeedsNoAnnouncement) {
    // Nothing dies in this test: the report is written and read back in the test process itself.
    zs::CrashReporter::Configure(dir.Path(), "1.2.3", "com.example.crash");
    const auto path = zs::CrashReporter::WriteNonFatal("InvalidOperationException", "caught it");
    ASSERT_FALSE(path.empty());
    const std::string report = ReadAll(path);
    EXPECT_NE(report.find("kind: non-fatal exception"), std::string::npos);
    EXPECT_NE(report.find("message: caught it"), std::string::npos);
    EXPECT_TRUE(zs::CrashReporter::Announce(dir.Path()).empty());
}

}  // namespace
}  // namespace svc
