// The envelope of the protocol (ids, malformed lines, the session going on) and the
// extension points other pieces use: registered commands and conditions, quiet probes,
// the screenshot hook, and the log lines read once.

#include <gtest/gtest.h>

#include "AppTestKit.h"
#include "platform/automation/AutomationCommands.h"
#include "platform/automation/AutomationConditions.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

namespace zs::test {
namespace {

using DriverProtocol = DriverFixture;

// Each malformed or unusable line gets a reply with ok false and its own reason, and the same
// driver keeps serving. Only a substring of the error is compared, so whatever the parser adds
// after "malformed JSON" is free to change.
TEST_F(DriverProtocol, BadLinesGetErrorsAndTheSessionGoesOn) {
    struct Bad {
        const char* line;
        const char* error;
    };
    // The cases run from text that is no JSON, through an object with its closing brace missing,
    // to well-formed requests whose shape or command is wrong. The last holds bytes that are
    // invalid UTF-8, which must be refused like other bad text.
    const Bad kBad[] = {
        {"not json", "malformed JSON"},
        {R"({"cmd":"step")", "malformed JSON"},
        {"[1,2]", "a request must be a JSON object, got [1,2]"},
        {R"({"id":4})", "missing 'cmd'"},
        {R"({"cmd":7})", "'cmd' must be a string, got 7"},
        {R"({"cmd":"fly"})", "unknown command 'fly'"},
        {"\xff\xfe", "malformed JSON"},
    };
    for (const Bad& b : kBad) {
        SCOPED_TRACE(b.line);
        auto reply = Send(b.line);
        EXPECT_FALSE(reply["ok"].get<bool>());
        EXPECT_NE(reply["error"].get<std::string>().find(b.error), std::string::npos) << reply.dump();
    }
    // Frame 3 after a step of 3 also proves that none of the bad lines advanced the clock.
    EXPECT_EQ(Send(R"({"cmd":"step","frames":3})")["frame"], 3);
}

// Lines a hostile or broken client sends: each gets an error reply that quotes at most a
// few hundred characters of it, and the session goes on.
TEST_F(DriverProtocol, HostileLinesAreRefusedInShortErrors) {
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    const std::string longName(100000, 'x');
    struct Hostile {
        std::string line;
        const char* error;
    };
    const Hostile kHostile[] = {
        {R"({"cmd":"step","frames":1e400})", "number overflow"},
        {R"({"id":-1e400,"cmd":"status"})", "number overflow"},
        {R"({"id":)" + deep + R"(,"cmd":"status"})", "nested deeper than 256 levels"},
        {deep, "nested deeper than 256 levels"},
        {R"({"cmd":"step","frames":)" + deep + "}", "nested deeper than 256 levels"},
        {R"({"cmd":")" + longName + R"("})", "unknown command 'xxxx"},
        {R"({"cmd":"find","name":")" + longName + R"(","x":1})", "find: unknown argument 'x'"},
        {R"({"cmd":"step","frames":")" + longName + R"("})", "step: argument 'frames' must be an integer"},
        {"[" + std::string(200000, '1') + "]", "malformed JSON"},
        {R"({"cmd":"get","object":")" + longName + R"(","component":"X"})", "get: no object 'xxx"},
    };
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.line.substr(0, 80));
        std::string raw = driver->Handle(h.line);
        EXPECT_LT(raw.size(), 1000u);
        auto reply = nlohmann::json::parse(raw);
        EXPECT_FALSE(reply["ok"].get<bool>());
        EXPECT_NE(reply["error"].get<std::string>().find(h.error), std::string::npos) << raw;
    }
    // Nesting within the limit is a request like any other, its id echoed.
    std::string id = std::string(200, '[') + std::string(200, ']');
    auto reply = Send(R"({"id":)" + id + R"(,"cmd":"status"})");
    EXPECT_TRUE(reply["ok"].get<bool>());
    EXPECT_EQ(reply["id"].dump(), id);
    EXPECT_EQ(Send(R"({"cmd":"step","frames":3})")["frame"], 3);
}

// A write the preference file did not take is not acknowledged as done; the game keeps the
// value in memory. The file is capped at one page, as a full disk would.
TEST_F(DriverProtocol, PrefsReplySaysTheWriteFailed) {
    const auto file = app->dataDir() / "capped.sqlite3";
    Prefs::Use(std::make_shared<SqlitePrefsStore>(file, SqlitePrefsOptions{.maxPageCount = 1}));
    EXPECT_TRUE(Send(R"({"cmd":"prefs","key":"small","int":1})")["ok"].get<bool>());
    auto reply = Send(R"({"cmd":"prefs","key":"big","string":")" + std::string(70000, 'x') + R"("})");
    EXPECT_FALSE(reply["ok"].get<bool>());
    EXPECT_NE(reply["error"].get<std::string>().find(
                  "prefs: 1 write(s) did not reach the preference file (database or disk is full); kept in memory"),
              std::string::npos)
        << reply.dump();
    EXPECT_EQ(Send(R"({"cmd":"prefs","key":"big"})")["value"].get<std::string>().size(), 70000u);
    EXPECT_TRUE(Send(R"({"cmd":"prefs","key":"small","int":2})")["ok"].get<bool>());

    // A class-wide field that stores itself, on a store whose file another copy holds.
    auto holder = std::make_shared<SqlitePrefsStore>(app->dataDir() / "held.sqlite3");
    Prefs::Use(std::make_shared<SqlitePrefsStore>(app->dataDir() / "held.sqlite3"));
    reply = Send(R"({"cmd":"set","class":"StaticVariables","field":"_iTotalCoins","value":900})");
    EXPECT_FALSE(reply["ok"].get<bool>());
    EXPECT_NE(reply["error"].get<std::string>().find("set: StaticVariables._iTotalCoins: set in memory, but 1 write(s) "
                                                     "did not reach the preference file"),
              std::string::npos)
        << reply.dump();
    EXPECT_EQ(Send(R"({"cmd":"get","class":"StaticVariables","field":"_iTotalCoins"})")["value"], 900);
}

// The id comes back with its JSON type kept, on success and on error alike, so a client can match
// both. Without an id in the request the reply has no such key at all, not a null one.
TEST_F(DriverProtocol, RepliesCarryTheRequestIdOfAnyType) {
    EXPECT_EQ(Send(R"({"id":"a-7","cmd":"status"})")["id"], "a-7");
    EXPECT_EQ(Send(R"({"id":12,"cmd":"nope"})")["id"], 12);
    EXPECT_FALSE(Send(R"({"cmd":"status"})").contains("id"));
}

TEST_F(DriverProtocol, RegisteredCommandsAreServedAndArgumentChecked) {
    // The handler writes to this local by reference, so the command has to be unregistered before
    // the test returns.
    int fill = -1;
    AutomationCommands::Register({"ads.fill", "whether ad requests fill", {"percent"}, [&](const AutomationArgs& a) {
        fill = static_cast<int>(a.Int("percent", 0, 100));
        return nlohmann::json{{"percent", fill}};
    }});
    EXPECT_EQ(Send(R"({"cmd":"ads.fill","percent":40})")["percent"], 40);
    EXPECT_EQ(fill, 40);
    // The handler's own a.Int call does the range check, before fill is assigned. The reply puts
    // the command's name in front of the reason.
    EXPECT_EQ(Send(R"({"cmd":"ads.fill","percent":140})")["error"],
              "ads.fill: argument 'percent' must be an integer from 0 to 100, got 140");
    // Names outside the list given at registration are refused, and the message quotes that list.
    EXPECT_EQ(Send(R"({"cmd":"ads.fill","rate":1})")["error"], "ads.fill: unknown argument 'rate' (takes: percent)");
    EXPECT_NE(Send(R"({"cmd":"help"})").dump().find("ads.fill"), std::string::npos);
    AutomationCommands::Unregister("ads.fill");
    EXPECT_FALSE(Send(R"({"cmd":"ads.fill","percent":1})")["ok"].get<bool>());
}

TEST_F(DriverProtocol, RegisteredConditionsServeUntil) {
    AutomationConditions::Register("turns", [&](const AutomationArgs& a) {
        // This outer function reads the arguments and returns the test that is then polled. The
        // test outlives this call, so it copies want; the engine belongs to the fixture's app and
        // can be held by reference. At 4 s a turn, turns 1 holds once the clock reaches 4.0.
        long long want = a.Int("turns", 0, 100);
        Engine& e = app->engine();
        return AutomationTest([&e, want] { return e.clock().time >= want * 4.0; });
    });
    auto reply = Send(R"({"cmd":"until","turns":1})");
    EXPECT_TRUE(reply["ok"].get<bool>()) << reply.dump();
    EXPECT_EQ(Send(R"({"cmd":"until","turns":"x"})")["error"], "until: argument 'turns' must be an integer from 0 to 100, got \"x\"");
    AutomationConditions::Unregister("turns");
}

TEST_F(DriverProtocol, QuietWaitsForEveryProbe) {
    int busyFrames = 3;
    // An empty string means quiet, and other text is the reason for waiting. With busyFrames at 3
    // the probe answers "loading" for 3, 2 and 1 and is quiet on the fourth call, so three frames
    // pass.
    driver->AddQuietProbe([&](const GameObject*) -> std::string { return busyFrames-- > 0 ? "loading" : ""; });
    auto reply = Send(R"({"cmd":"quiet"})");
    EXPECT_EQ(reply["frames"], 3) << reply.dump();
    busyFrames = 100;
    // At the limit the error passes on the probe's own text, which tells the caller what was still
    // busy.
    EXPECT_EQ(Send(R"({"cmd":"quiet","maxFrames":2})")["error"], "quiet: not quiet after 2 frames: loading");
}

TEST_F(DriverProtocol, QuietWaitsForRunningTweensAndAnInteractableTarget) {
    const std::string set = R"({"cmd":"set","object":"Canvas/Btn_Reverse","component":"Button","field":"interactable","value":)";
    ASSERT_TRUE(Send(set + "false}")["ok"].get<bool>());
    EXPECT_EQ(Send(R"({"cmd":"quiet","target":"Canvas/Btn_Reverse","maxFrames":1})")["error"],
              "quiet: not quiet after 1 frames: target 'Canvas/Btn_Reverse' not interactable");
    ASSERT_TRUE(Send(set + "true}")["ok"].get<bool>());
    EXPECT_EQ(Send(R"({"cmd":"quiet","target":"Canvas/Btn_Reverse"})")["frames"], 0);

    GameObject* fill = app->engine().FindAny("Canvas/TurnFill");
    Tween::ScaleTo(fill, Vec3(2, 2, 2), TweenDef{.time = 0.5f});
    auto reply = Send(R"({"cmd":"quiet","maxFrames":5})");
    EXPECT_EQ(reply["error"], "quiet: not quiet after 5 frames: 1 tween(s) running (on Canvas/TurnFill)");
    reply = Send(R"({"cmd":"quiet"})");
    EXPECT_TRUE(reply["ok"].get<bool>()) << reply.dump();

    // At time scale 0 a game-time tween is frozen (a pause screen is up): that is quiet. A
    // real-time one (the pause screen's own) still moves.
    ASSERT_TRUE(Send(R"({"cmd":"timescale","scale":0})")["ok"].get<bool>());
    Tween::ScaleTo(fill, Vec3(1, 1, 1), TweenDef{.time = 0.5f});
    EXPECT_EQ(Send(R"({"cmd":"quiet","maxFrames":5})")["frames"], 0);
    Tween::ScaleTo(app->engine().FindAny("Canvas/Turns"), Vec3(2, 2, 2), TweenDef{.time = 0.5f, .realTime = true});
    EXPECT_EQ(Send(R"({"cmd":"quiet","maxFrames":5})")["error"],
              "quiet: not quiet after 5 frames: 1 tween(s) running (on Canvas/Turns)");
}

// The press goes the player's way: scripted finger, input system, UI raycast, button.
TEST_F(DriverProtocol, PressIsATapTheButtonReceives) {
    auto reply = Send(R"({"cmd":"press","object":"Canvas/Btn_Reverse"})");
    ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
    // Reading the component's field shows that the button's handler ran once; the spinner's
    // reversed speed then shows the effect of that click.
    EXPECT_EQ(Send(R"({"cmd":"get","object":"Canvas","component":"SandboxHud","field":"m_Presses"})")["value"], 1);
    EXPECT_EQ(Send(R"({"cmd":"get","object":"Spinner","component":"SandboxSpinner","field":"m_DegreesPerSecond"})")["value"], -90.0);
    // A tap that starts on the button and is dragged off it is no click.
    reply = Send(R"({"cmd":"drag","from":[320,50],"to":[800,400],"frames":3})");
    ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
    EXPECT_EQ(Send(R"({"cmd":"get","object":"Canvas","component":"SandboxHud","field":"m_Presses"})")["value"], 1);
}

TEST_F(DriverProtocol, InputsQueuedWithoutWaitRunOnTheNextSteps) {
    // With wait false the reply comes before a frame has run and counts the 2 input frames a tap
    // takes. The quiet call below runs one of them, so its error reports 1 left, and the single
    // step after it completes the click.
    auto reply = Send(R"({"cmd":"tap","at":[320,50],"wait":false})");
    EXPECT_EQ(reply["queued"], 2);
    EXPECT_EQ(Send(R"({"cmd":"quiet","maxFrames":1})")["error"], "quiet: not quiet after 1 frames: 1 input frame(s) queued");
    Send(R"({"cmd":"step","frames":1})");
    EXPECT_EQ(Send(R"({"cmd":"get","object":"Canvas","component":"SandboxHud","field":"m_Presses"})")["value"], 1);
}

TEST_F(DriverProtocol, ScreenshotUsesTheRendererWhenThereIsOne) {
    std::string asked;
    // The hook gets the requested path, and the fields of the object it returns appear in the
    // reply. No renderer is needed here, since the lambda stands in for one.
    driver->SetScreenshot([&](const std::string& path) {
        asked = path;
        return nlohmann::json{{"path", path}, {"width", 1280}};
    });
    auto reply = Send(R"({"cmd":"screenshot","path":"out.png"})");
    EXPECT_TRUE(reply["ok"].get<bool>());
    EXPECT_EQ(asked, "out.png");
    EXPECT_EQ(reply["width"], 1280);
}

TEST_F(DriverProtocol, LogLinesAreReadOnceAndUntilLogSeesOnlyNewLines) {
    Send(R"({"cmd":"until","log":"light off"})");
    auto first = Send(R"({"cmd":"logs"})")["lines"];
    ASSERT_FALSE(first.empty());
    // Not always the last line: the services' start-up logs when the analytics check,
    // on its own thread, reports, which may be the same frame.
    bool seen = false;
    for (const auto& line : first) seen |= line["text"] == "Beacon: light off";
    EXPECT_TRUE(seen) << first.dump();
    EXPECT_TRUE(Send(R"({"cmd":"logs"})")["lines"].empty());
    // The old "light off" line must not satisfy a new wait at once.
    auto reply = Send(R"({"cmd":"until","log":"light off"})");
    EXPECT_EQ(reply["frames"], 60) << reply.dump();
}

TEST_F(DriverProtocol, LogsKeepEveryLineOfALongRunUpToTheCap) {
    // More lines than the engine's own buffer holds, spread over frames: none lost.
    const int kLines = static_cast<int>(Log::kBufferLines) * 2;
    // At 60 frames a second, 21600 degrees per second is 360 a frame, which makes the spinner log
    // one turn in each frame.
    auto reply = Send(R"({"cmd":"set","object":"Spinner","component":"SandboxSpinner","field":"m_DegreesPerSecond","value":21600})");
    ASSERT_TRUE(reply["ok"].get<bool>());
    // Reading the log here discards the lines from before the run, so the count below covers only
    // the frames stepped next.
    Send(R"({"cmd":"logs"})");
    Send(nlohmann::json{{"cmd", "step"}, {"frames", kLines}}.dump());
    auto logs = Send(R"({"cmd":"logs"})");
    EXPECT_EQ(logs["dropped"], 0);
    int turns = 0;
    // rfind with position 0 matches only at the start of the text, so lines that merely contain
    // the words are not counted.
    for (auto& l : logs["lines"])
        if (l["text"].get<std::string>().rfind("spinner: turn", 0) == 0) ++turns;
    EXPECT_EQ(turns, kLines);  // one turn a frame at 360 degrees per frame
}

}  // namespace
}  // namespace zs::test
