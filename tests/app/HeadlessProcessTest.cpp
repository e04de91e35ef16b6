// zs_headless end to end: the driver over pipes, frame runs, and record then replay.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "ChildProcess.h"

namespace zs::test {
namespace {

// Drives the headless program as a child process and judges it by what a caller can see: JSON
// lines on stdout, text on stderr and the exit code. Driver tests send one request and read one
// reply at a time; run and replay tests read a single summary line, which is parsed here. The
// expected exit codes are 0 for success, 1 for a replay that diverged and 2 for options, folders
// or recordings that are refused. The Recording fixture first records a short session to a file,
// which its tests then replay whole, cut short or altered.
nlohmann::json Parse(const std::string& line) {
    // With exceptions turned off, bad text gives a discarded value, so the failure message can
    // show the offending line instead of an exception ending the test.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "not JSON on stdout: " << line;
    return j;
}

TEST(HeadlessProcess, DriverOverPipesWithLogsOffStdout) {
    ChildProcess p(HeadlessPath(), {"--driver", "--scene", "Sandbox", "--seed", "9"});
    EXPECT_EQ(Parse(p.Ask(R"({"id":1,"cmd":"until","log":"turn 1"})"))["ok"], true);
    auto bad = Parse(p.Ask(R"({"id":2,"cmd":"get","object":"Ghost","component":"X"})"));
    EXPECT_EQ(bad["error"], "get: no object 'Ghost'");
    // Text that is not JSON still has to get a reply; the status request after it shows that the
    // driver carries on and keeps its seed.
    EXPECT_EQ(Parse(p.Ask("}{"))["ok"], false);
    auto status = Parse(p.Ask(R"({"id":3,"cmd":"status"})"));
    EXPECT_EQ(status["seed"], 9);
    EXPECT_EQ(status["id"], 3);
    EXPECT_EQ(Parse(p.Ask(R"({"cmd":"quit"})"))["ok"], true);
    std::string extra;
    // A false return means stdout ended with nothing after the quit reply, so a log line that
    // strayed there late would be caught here.
    EXPECT_FALSE(p.ReadLine(extra)) << "stdout after quit: " << extra;
    EXPECT_EQ(p.Wait(), 0);
    EXPECT_NE(p.Stderr().find("spinner: turn 1"), std::string::npos) << "logs belong on stderr";
}

TEST(HeadlessProcess, FramesRunPrintsOneSummaryAndRepeats) {
    // Takes the seed as text because it goes straight onto the command line. The summary is read
    // before the exit code is collected.
    auto run = [](const char* seed) {
        ChildProcess p(HeadlessPath(), {"--scene", "Sandbox", "--frames", "120", "--seed", seed, "--log-level", "off"});
        std::string line;
        EXPECT_TRUE(p.ReadLine(line));
        EXPECT_EQ(p.Wait(), 0);
        return Parse(line);
    };
    auto a = run("5");
    EXPECT_EQ(a["frame"], 120);
    // Equal seeds must give equal hashes and a different seed a different one. The second check
    // matters because a constant hash would pass the first.
    EXPECT_EQ(a["hash"], run("5")["hash"]);
    EXPECT_NE(a["hash"], run("6")["hash"]);
}

TEST(HeadlessProcess, BadOptionsExitWithAReason) {
    struct Bad {
        std::vector<std::string> args;
        const char* reason;
    };
    // Each reason is a fragment that must appear in stderr. In the row with 1e7 seconds at 0.001 s
    // a frame, both numbers are allowed alone, but together they ask for 10,000,000,000 frames,
    // over the limit of 10,000,000.
    const Bad kBad[] = {
        {{}, "nothing to do"},
        {{"--scene", "Nope", "--frames", "1"}, "no scene named 'Nope'"},
        {{"--replay", "/nonexistent/rec"}, "cannot read the recording '/nonexistent/rec'"},
        {{"--frames", "1", "--frame-time", "2"}, "--frame-time 2 must be in (0, 1] s"},
        {{"--bot", "--level", "1", "--character", "15"}, "--character: Value 15 not in range 1 to 14"},
        {{"--bot", "--character", "two"}, "--character: Value two"},
        {{"--level", "21", "--frames", "1"}, "--level: Value 21 not in range 1 to 20"},
        {{"--seed", "abc", "--frames", "1"}, "--seed"},
        {{"--frames", "1e20"}, "--frames: Value 1e20 must be a whole number from 0 to 10000000"},
        {{"--frames", "2.5"}, "--frames: Value 2.5 must be a whole number"},
        {{"--seconds", "nan"}, "--seconds: Value nan must be a number from 0 to 10000000"},
        {{"--seconds", "1e7", "--frame-time", "0.001"}, "--seconds 10000000: at most 10000000 frames of 0.001 s"},
        {{"--device-time", "soon", "--frames", "1"}, "--device-time: Value soon must be a number"},
        {{"--analytics-check", "soon", "--frames", "1"}, "dependency check 'soon': use now, late:SECONDS, hold or fail[:STATUS]"},
        {{"--events", "--data-dir", "/nonexistent/zs"}, "no event log at /nonexistent/zs/events.sqlite3"},
        {{"--reminders", "--data-dir", "/nonexistent/zs"}, "no reminder schedule at /nonexistent/zs/reminders.json"},
    };
    for (const Bad& b : kBad) {
        ChildProcess p(HeadlessPath(), b.args);
        EXPECT_EQ(p.Wait(), 2);
        EXPECT_NE(p.Stderr().find(b.reason), std::string::npos) << p.Stderr();
    }
}

// Two copies on one data folder would overwrite each other's coins: the second refuses.
TEST(HeadlessProcess, SecondCopyOnADataFolderRefusesToStart) {
    // mkdtemp replaces the X's in place, so this must be a writable array, and the name is copied
    // to dir after the call.
    char pattern[] = "/tmp/zs-twice-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    ChildProcess first(HeadlessPath(), {"--driver", "--scene", "Sandbox", "--data-dir", dir, "--log-level", "off"});
    // Waiting for this reply proves that the first copy is up and holds the folder before the
    // second one starts; without it the two would race.
    EXPECT_EQ(Parse(first.Ask(R"({"cmd":"prefs","key":"TotalCoins","int":500})"))["ok"], true);
    ChildProcess second(HeadlessPath(), {"--frames", "1", "--scene", "Sandbox", "--data-dir", dir, "--log-level", "off"});
    EXPECT_EQ(second.Wait(), 2);
    // The match stops at the bracket because the process number that follows differs from run to
    // run.
    EXPECT_NE(second.Stderr().find("is in use by another running copy of the game (process "), std::string::npos)
        << second.Stderr();
    // Asked again after the refusal, to show that the second copy's failed start did not disturb
    // the stored value.
    EXPECT_EQ(Parse(first.Ask(R"({"cmd":"prefs","key":"TotalCoins"})"))["value"], 500);
    EXPECT_EQ(Parse(first.Ask(R"({"cmd":"quit"})"))["ok"], true);
    EXPECT_EQ(first.Wait(), 0);
    ChildProcess third(HeadlessPath(), {"--frames", "1", "--scene", "Sandbox", "--data-dir", dir, "--log-level", "off"});
    EXPECT_EQ(third.Wait(), 0) << "the folder is free once the first has quit: " << third.Stderr();
    std::filesystem::remove_all(dir);
}

// A recording that is not one, or is damaged, is refused with the line that is wrong.
TEST(HeadlessProcess, BadRecordingsExitWithTheLine) {
    const std::string header = R"({"format":"zs-session","version":1,"seed":3,"scene":"Sandbox"})";
    struct Bad {
        const char* name;
        std::string text;
        const char* reason;
    };
    // Each reason is appended to the file's path, so it begins with the line number. An empty file
    // has no line and reports 0; two bare newlines are read to the end and report 2.
    const Bad kBad[] = {
        {"empty", "", ":0: empty file"},
        {"blank", "\n\n", ":2: no header line"},
        {"garbage", "\x01\x02 not json\n", ":1: not JSON"},
        {"other", R"({"format":"other"})" "\n", ":1: not a session recording"},
        {"seed", R"({"format":"zs-session","version":1,"seed":"x"})" "\n", ":1: header field 'seed' must be a whole number"},
        {"level", R"({"format":"zs-session","version":1,"level":99})" "\n", ":1: header field 'level' must be a level number"},
        {"request", header + "\n" + R"({"at":"0","line":"x","after":0,"hash":"h"})" "\n", ":2: "},
        {"deep", header + "\n" + std::string(10000, '[') + "\n", ":2: not JSON: nested deeper than 256 levels"},
    };
    for (const Bad& b : kBad) {
        SCOPED_TRACE(b.name);
        std::string path = ::testing::TempDir() + "zs-bad-" + b.name + "-" + std::to_string(::getpid()) + ".rec";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the child opens it.
        std::ofstream(path, std::ios::binary) << b.text;
        ChildProcess p(HeadlessPath(), {"--replay", path, "--log-level", "off"});
        EXPECT_EQ(p.Wait(), 2);
        EXPECT_NE(p.Stderr().find(path + b.reason), std::string::npos) << p.Stderr();
        std::remove(path.c_str());
    }
}

// Records a fresh session before each test and deletes it afterwards. SetUp leaves the recording
// at path and the final reply in last; Replay fills code, so code means something only after that
// call.
class Recording : public ::testing::Test {
protected:
    void SetUp() override {
        ChildProcess p(HeadlessPath(), {"--driver", "--scene", "Sandbox", "--seed", "3", "--record", path, "--log-level", "off"});
        // Replies are parsed but not checked for ok, since one request names a command that does
        // not exist. It stays in the recording and counts towards the seven. No quit is sent, yet
        // the driver must still end with code 0.
        for (const char* line : {
                 R"({"cmd":"step","frames":20})",
                 R"({"cmd":"set","object":"Spinner","component":"SandboxSpinner","field":"m_DegreesPerSecond","value":720})",
                 R"({"cmd":"until","text":"Canvas/Turns","equals":"Turns: 2"})",
                 R"({"cmd":"activate","object":"Beacon","active":false})",
                 R"({"cmd":"no such thing"})",
                 R"({"cmd":"advance","seconds":1.25})",
                 R"({"cmd":"hash"})"}) {
            last = Parse(p.Ask(line));
        }
        EXPECT_EQ(p.Wait(), 0);
    }
    void TearDown() override { std::remove(path.c_str()); }

    nlohmann::json Replay() {
        ChildProcess p(HeadlessPath(), {"--replay", path, "--log-level", "off"});
        std::string line;
        EXPECT_TRUE(p.ReadLine(line)) << p.Stderr();
        code = p.Wait();
        return Parse(line);
    }
    // Rewrites one recorded request line.
    void Tamper(const std::string& from, const std::string& to) {
        std::ifstream in(path);
        std::string all((std::istreambuf_iterator<char>(in)), {});
        // Only the first match is replaced. If there is none, the assertion fails and the file
        // stays as it was.
        auto at = all.find(from);
        ASSERT_NE(at, std::string::npos);
        all.replace(at, from.size(), to);
        std::ofstream(path) << all;
    }

    // One file per test and process: ctest runs the two cases side by side.
    std::string path = ::testing::TempDir() + "zs-session-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                       std::to_string(::getpid()) + ".rec";
    nlohmann::json last;
    int code = -1;
};

TEST_F(Recording, ReplaysToTheSameFinalState) {
    auto r = Replay();
    EXPECT_EQ(code, 0) << r.dump();
    EXPECT_EQ(r["replay"], "ok");
    // The last recorded request was hash, so its reply describes the state in which the session
    // ended.
    EXPECT_EQ(r["hash"], last["hash"]);
    EXPECT_EQ(r["requests"], 7);
}

// The recorder died mid-line: the replay runs what came before and says where it stopped.
TEST_F(Recording, ACutOffRecordingReplaysAsFarAsItGoes) {
    std::string all;
    {
        std::ifstream in(path);
        all.assign((std::istreambuf_iterator<char>(in)), {});
    }
    // The file ends in a newline at size - 1, so the search starts one earlier to find the newline
    // before the last line. In "a\nb\n", of size 4, it starts at 2 and finds 1.
    std::size_t lastLine = all.rfind('\n', all.size() - 2);
    ASSERT_NE(lastLine, std::string::npos);
    // Keeps the newline at lastLine and 11 characters of the line after it, so the last line
    // begins but does not finish.
    std::ofstream(path, std::ios::trunc) << all.substr(0, lastLine + 12);  // the end line, cut
    ChildProcess p(HeadlessPath(), {"--replay", path, "--log-level", "off"});
    std::string line;
    EXPECT_TRUE(p.ReadLine(line)) << p.Stderr();
    EXPECT_EQ(p.Wait(), 0);
    auto r = Parse(line);
    EXPECT_EQ(r["replay"], "ok");
    EXPECT_EQ(r["requests"], 7);
    EXPECT_EQ(r["complete"], false);
    EXPECT_EQ(r["cutAtLine"], 9);
    EXPECT_NE(p.Stderr().find(":9: the last line is cut off; replaying the 7 request(s) before it"), std::string::npos)
        << p.Stderr();
}

TEST_F(Recording, FindsTheFirstRequestThatDiffers) {
    // The backslashes are part of the text searched for: the recording holds each request as a
    // JSON string, with its quotes escaped.
    Tamper(R"(\"value\":720)", R"(\"value\":700)");
    auto r = Replay();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(r["replay"], "diverged");
    // Requests count from 1, and the altered set is the second. The divergence must be found
    // there, not at the hash request at the end.
    EXPECT_EQ(r["request"], 2);
}

}  // namespace
}  // namespace zs::test
