// The services of zs_headless end to end: the analytics gate on the shipped level scene with
// the dependency check held by the driver, the event log as --events and --funnel print
// it, reminders, sharing, the social SDK's cover, and crash reports of processes that die.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ChildProcess.h"

namespace zs::test {
namespace {

// Runs the headless program against a temporary data folder and checks what its services report
// while it runs and what they leave on disk. A test usually drives one process by JSON requests,
// lets it end, then starts another on the same folder to read the event log, the reminders or the
// crash notice back. The folder is the only state the processes share, so the first must have
// ended before the next one starts. Replies and printed lines are parsed here, and text that is
// not JSON fails the test.
nlohmann::json Json(const std::string& line) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
    return j;
}

// Owns a new temporary folder and deletes it on destruction. Declare it before the ChildProcess
// that uses it: locals are destroyed in reverse order, so the folder then outlives the process
// object. The path is empty if the folder could not be made.
struct DataDir {
    std::filesystem::path path;
    DataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zs-svcproc-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : "";
    }
    ~DataDir() {
        std::error_code ec;
        // The error_code form reports a failed removal through ec, so a leftover file does not
        // throw out of the destructor.
        std::filesystem::remove_all(path, ec);
    }
};

// Runs the program to its end and returns its stdout as one JSON value per line, expecting exit
// code 0. If err is given, its old content is replaced by this run's stderr.
std::vector<nlohmann::json> Lines(const std::vector<std::string>& args, std::string* err = nullptr) {
    ChildProcess p(HeadlessPath(), args);
    std::vector<nlohmann::json> out;
    std::string line;
    while (p.ReadLine(line)) out.push_back(Json(line));
    EXPECT_EQ(p.Wait(), 0) << p.Stderr();
    if (err) *err = p.Stderr();
    return out;
}

// Keeps the order of the events, so comparing two results checks the sequence as well as the
// names.
std::vector<std::string> Names(const nlohmann::json& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e["name"]);
    return out;
}

TEST(ServicesProcess, TheGateDropsEventsUntilTheHeldCheckAnswersAndTheLogAgreesWithWhatWasSent) {
    DataDir dir;
    std::vector<std::string> sent;
    {
        // With "hold" the dependency check stays unanswered until analytics.answer is sent, so the
        // test decides which events fall before the answer.
        ChildProcess p(HeadlessPath(), {"--driver", "--level", "3", "--analytics-check", "hold", "--data-dir",
                                        dir.path.string(), "--log-level", "off"});
        EXPECT_EQ(Json(p.Ask(R"({"cmd":"step","frames":30})"))["ok"], true);
        auto before = Json(p.Ask(R"({"cmd":"analytics.events"})"));
        EXPECT_EQ(before["events"], nlohmann::json::array()) << "the level's start came before the answer";
        EXPECT_EQ(before["answered"], false);
        EXPECT_EQ(Json(p.Ask(R"({"cmd":"analytics.answer"})"))["ok"], true);
        EXPECT_EQ(Json(p.Ask(R"({"cmd":"analytics.wait"})"))["answered"], true);
        // Each call reports on level 3, and the earlier ones shape the later names: the start
        // after a first LF becomes "_Start_From_LF", and the second LF becomes "_LF_2ndTime".
        for (const char* op : {"Call_LFAnalytics", "Call_IngameStartAnalytics", "Call_LFAnalytics", "Call_LCAnalytics"})
            EXPECT_EQ(Json(p.Ask(std::string(R"({"cmd":"call","object":"Services","component":"FirebaseAnalytics_HJ","op":")") +
                                 op + R"(","args":[3]})"))["ok"], true) << op;
        auto after = Json(p.Ask(R"({"cmd":"analytics.events"})"));
        sent = Names(after["events"]);
        // The level's own start is missing from this list: events from before the answer are
        // dropped, not kept back and sent later.
        EXPECT_EQ(sent, (std::vector<std::string>{"Lvl_3_LF", "Lvl_3_Start_From_LF", "Lvl_3_LF_2ndTime", "Lvl_3_LC"}));
        // Reading the events empties the list, which is why the first reading was kept in sent.
        EXPECT_EQ(Json(p.Ask(R"({"cmd":"analytics.events"})"))["events"].size(), 0u) << "read once";
        // The third digit belongs to level 3 and has reached 2 after two Call_LFAnalytics calls;
        // the start and the completion leave it alone.
        EXPECT_EQ(Json(p.Ask(R"({"cmd":"prefs","key":"LFCount"})"))["value"], "0020000000000000000000000");
        EXPECT_EQ(Json(p.Ask(R"({"cmd":"quit"})"))["ok"], true);
        EXPECT_EQ(p.Wait(), 0);
    }
    // The log on disk must hold the same names in the same order, so a dropped event may not
    // appear there either.
    EXPECT_EQ(Names(Lines({"--events", "--data-dir", dir.path.string()})), sent);
    const auto funnel = Lines({"--funnel", "--data-dir", dir.path.string()});
    ASSERT_EQ(funnel.size(), 1u);
    // Traced from the four events: Lvl_3_Start_From_LF is the one start, Lvl_3_LC the one
    // completion, and Lvl_3_LF with Lvl_3_LF_2ndTime the two failures. One row comes back because
    // no other level was reported.
    EXPECT_EQ(funnel[0], (nlohmann::json{{"level", 3}, {"starts", 1}, {"startsBySuffix", {{"_Start_From_LF", 1}}},
                                         {"completions", 1}, {"failures", 2}}));
}

// The shipped level and its pause panel, pressed as a player would: a retry from the pause
// panel starts the level "From_Pause"; a resume puts the next start back on the counts.
TEST(ServicesProcess, ThePausePanelDecidesHowTheNextStartIsReported) {
    DataDir dir;
    ChildProcess p(HeadlessPath(), {"--driver", "--level", "3", "--analytics-check", "hold", "--data-dir",
                                    dir.path.string(), "--log-level", "off"});
    // Sends a request that has to succeed and hands back the reply, so the event lists can be read
    // from it.
    auto ok = [&](const std::string& request) {
        nlohmann::json r = Json(p.Ask(request));
        EXPECT_EQ(r["ok"], true) << request << " -> " << r.dump();
        return r;
    };
    // This frame runs before the check is answered, so the level's first start is dropped and the
    // list below begins with the pause click.
    ok(R"({"cmd":"step","frames":1})");
    ok(R"({"cmd":"analytics.answer"})");
    ok(R"({"cmd":"analytics.wait"})");
    ok(R"({"cmd":"step","frames":240})");
    ok(R"({"cmd":"press","object":"LevelScreens/TimeBombHelp/Panel/Btn_Ok"})");
    ok(R"({"cmd":"press","object":"LevelScreens/Allcontrols/Btn_Pause"})");
    ok(R"({"cmd":"step","frames":30})");
    ok(R"({"cmd":"press","object":"LevelScreens/Pauseset/Panel/Btn_Retry"})");
    ok(R"({"cmd":"step","frames":300})");
    // This reading also clears the list, so the second one below holds just what happened after
    // the retry.
    EXPECT_EQ(Names(ok(R"({"cmd":"analytics.events"})")["events"]),
              (std::vector<std::string>{"Lvl_3_PauseClick", "Lvl_3_PauseRetryClick", "Lvl_3_Start_From_Pause"}));
    ok(R"({"cmd":"step","frames":240})");
    ok(R"({"cmd":"press","object":"LevelScreens/Allcontrols/Btn_Pause"})");
    ok(R"({"cmd":"step","frames":30})");
    ok(R"({"cmd":"press","object":"LevelScreens/Pauseset/Panel/Btn_Resume"})");
    ok(R"({"cmd":"step","frames":30})");
    // Loading the scene again brings about a start without pressing retry. It is reported as plain
    // Lvl_3_Start: the resume has cleared the pause origin, and this new folder has no failures
    // counted.
    ok(R"({"cmd":"load","scene":"F_Railway"})");
    ok(R"({"cmd":"step","frames":30})");
    EXPECT_EQ(Names(ok(R"({"cmd":"analytics.events"})")["events"]),
              (std::vector<std::string>{"Lvl_3_PauseClick", "Lvl_3_PauseResumeClick", "Lvl_3_Start"}));
    ok(R"({"cmd":"quit"})");
    EXPECT_EQ(p.Wait(), 0);
}

TEST(ServicesProcess, RemindersShareAndTheSocialCoverThroughTheDriver) {
    DataDir dir;
    {
        ChildProcess p(HeadlessPath(), {"--driver", "--level", "1", "--data-dir", dir.path.string(), "--log-level", "off"});
        auto reminders = Json(p.Ask(R"({"cmd":"reminders"})"));
        ASSERT_EQ(reminders["pending"].size(), 14u);
        // Index 13 is the last of the 14 reminders, due 336 hours, or 14 days, ahead. It is
        // measured from the now in the same reply, so the time the test takes does not matter.
        EXPECT_DOUBLE_EQ(reminders["pending"][13]["fireTime"].get<double>() - reminders["now"].get<double>(), 336 * 3600.0);
        EXPECT_EQ(Json(p.Ask(R"({"cmd":"call","object":"Services","component":"NativeShareHandler","op":"NativeShareLink"})"))["ok"], true);
        auto share = Json(p.Ask(R"({"cmd":"share.last"})"));
        EXPECT_EQ(share["text"], "All New Exciting Game\nhttps://play.google.com/store/apps/details?id=com.zombiesiege.shooter");
        EXPECT_EQ(share["clipboard"], share["text"]);
        Json(p.Ask(R"({"cmd":"step","frames":5})"));
        EXPECT_EQ(Json(p.Ask(R"({"cmd":"social.state"})"))["activations"], 1);
        Json(p.Ask(R"({"cmd":"social.cover","covered":true})"));
        // A frame has to run after the cover changes before the time scale is read: covered gives
        // 0, uncovered gives 1 again.
        Json(p.Ask(R"({"cmd":"step","frames":1})"));
        EXPECT_EQ(Json(p.Ask(R"({"cmd":"status"})"))["timeScale"], 0);
        Json(p.Ask(R"({"cmd":"social.cover","covered":false})"));
        Json(p.Ask(R"({"cmd":"step","frames":1})"));
        EXPECT_EQ(Json(p.Ask(R"({"cmd":"status"})"))["timeScale"], 1);
        Json(p.Ask(R"({"cmd":"quit"})"));
        EXPECT_EQ(p.Wait(), 0);
    }
    // A new process finds the same 14 reminders, so the schedule was stored in the folder and did
    // not end with the game.
    EXPECT_EQ(Lines({"--reminders", "--data-dir", dir.path.string()}).size(), 14u);
}

TEST(ServicesProcess, AProcessThatCrashesLeavesAReportTheNextStartNames) {
    struct Case {
        const char* request;
        int code;
        const char* says;
    };
    // The expected code is 128 plus the signal's number: on Linux 139 for SIGSEGV (11) and 134 for
    // SIGABRT (6). An uncaught exception ends in abort, hence the second.
    const Case kCases[] = {
        {R"({"cmd":"crash.fault","kind":"segv"})", 128 + SIGSEGV, "signal: SIGSEGV (segmentation fault)"},
        {R"({"cmd":"call","object":"Services","component":"FirebaseController","op":"ThrowUncaughtException"})",
         128 + SIGABRT, "message: Uncaught exception created from UI."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.request);
        // A new folder for each case, so one crash's report cannot be taken for the other's.
        DataDir dir;
        {
            ChildProcess p(HeadlessPath(), {"--driver", "--scene", "Sandbox", "--data-dir", dir.path.string(), "--log-level", "off"});
            Json(p.Ask(R"({"cmd":"prefs","key":"Probe","string":"pref-secret-4711"})"));
            // Written without waiting for a reply, because the process dies while handling the
            // request.
            p.Write(c.request);
            EXPECT_EQ(p.Wait(), c.code);
        }
        std::string err;
        // The start after a crash must itself succeed, so the dead process may not leave the
        // folder looking as if it were still in use.
        Lines({"--frames", "1", "--scene", "Sandbox", "--data-dir", dir.path.string()}, &err);
        const std::string crashes = (dir.path / "crashes").string();
        const auto at = err.find("The last run crashed; its report is " + crashes + "/crash-");
        ASSERT_NE(at, std::string::npos) << err;
        // 36 is the length of "The last run crashed; its report is ", so the path starts right
        // after it and runs to the end of that line.
        const std::string path = err.substr(at + 36, err.find('\n', at) - at - 36);
        std::ifstream in(path);
        const std::string report((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(report.find(c.says), std::string::npos) << report;
        EXPECT_NE(report.find("version: 1.0\npackage: com.zombiesiege.shooter"), std::string::npos) << report;
        EXPECT_EQ(report.find("pref-secret-4711"), std::string::npos) << "a report holds no preference value";
        // A second start on the same folder must not mention the crash again. Lines overwrites
        // err, so the first start's notice cannot linger in it.
        Lines({"--frames", "1", "--scene", "Sandbox", "--data-dir", dir.path.string()}, &err);
        EXPECT_EQ(err.find("The last run crashed"), std::string::npos) << "named once";
    }
}

}  // namespace
}  // namespace zs::test
