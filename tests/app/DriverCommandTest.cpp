// Every driver command with a good and a bad request, each on a fresh Sandbox.

#include <gtest/gtest.h>

#include "AppTestKit.h"

namespace zs::test {
namespace {

// One row of the table below. GoodAndBadRequests runs the row: setup, then request, then a check
// of the outcome against ok and of the text against expect. TableCoversEveryCommand runs nothing
// and only reads request and ok, to count the good and bad rows of each command. A new command
// therefore needs at least one row of each kind.
struct Case {
    // Runs on the same game and driver as the request, so its effect is what the request meets:
    // with the time scale set to 0 first, "advance" has to refuse, and with TotalCoins stored as
    // 250 first, "prefs" has to read 250 back. A setup that is refused is a failure of the row,
    // even where the request itself is a bad one.
    const char* setup;    // a request that must succeed first, or ""
    // Also searched as plain text by the coverage test, so the command must be written as
    // "cmd":"name" with no space after the colon; JSON would allow the space, but the row would
    // then not be counted.
    const char* request;
    // Whether the driver should accept the request. It also decides where expect is looked for, so
    // a row with the wrong value here usually fails both checks.
    bool ok;
    // A piece of the text, not the whole of it. For a good row it is matched against the reply
    // after parsing and dumping, so it must follow the dump's form: no spaces, keys in
    // alphabetical order whatever order the driver wrote them in, and floats with a decimal point.
    // That is why a float field is expected as "value":90.0 and an int field as "value":5. For a
    // bad row it is matched against the error string itself, where quotes stand without
    // backslashes. A bad row may give just the start of a long message.
    const char* expect;   // in the reply (ok) or in its error text
};

// The numbers follow from a new game at 60 frames a second. Advancing 0.5 s takes 0.5 * 60 = 30
// frames; five frames move the clock 5 / 60 = 0.0833 s, short of the 1 s asked for, so that row is
// refused. Three frames at a scale of 1e-12 move it by far less than four decimals can show, hence
// 0.0000. "until" and "quiet" report 0 frames when their condition already holds. A drag over 4
// frames reports 6 and a hold of 3 reports 4. Some messages list scenes, fields or operations in
// full, so adding one of those changes their rows.
const Case kCases[] = {
    {"", R"({"cmd":"help"})", true, R"("cmd":"until")"},
    {"", R"({"cmd":"help","all":true})", false, "help: unknown argument 'all' (takes: none)"},
    {"", R"({"cmd":"status"})", true, R"("scene":"Sandbox")"},
    {"", R"({"cmd":"status","verbose":1})", false, "status: unknown argument 'verbose'"},
    {"", R"({"cmd":"scenes"})", true, R"({"buildIndex":1000,"name":"Sandbox"})"},
    {"", R"({"cmd":"scenes","x":1})", false, "scenes: unknown argument 'x'"},
    {R"({"cmd":"step","frames":5})", R"({"cmd":"load","scene":"Sandbox"})", true, R"("scene":"Sandbox")"},
    {"", R"({"cmd":"load","scene":"Nope"})", false, "load: no scene 'Nope' (scenes: Loading, MenuSample, LevelSelectionSample, UpgradeSample, InGameSample, AdsCheckPage, Sandbox, 0_Menu, F_PoliceOfc, F_Parking, F_Railway)"},
    {"", R"({"cmd":"load","scene":3})", false, "load: argument 'scene' must be a non-empty string, got 3"},
    {"", R"({"cmd":"step","frames":10})", true, R"("frame":10)"},
    {"", R"({"cmd":"step","frames":0})", false, "step: argument 'frames' must be an integer from 1 to 10000000, got 0"},
    {"", R"({"cmd":"step"})", false, "step: missing argument 'frames'"},
    // Numbers no integer holds are refused, never cast.
    {"", R"({"cmd":"step","frames":1e20})", false, "step: argument 'frames' must be an integer from 1 to 10000000, got 1e+20"},
    {"", R"({"cmd":"step","frames":9223372036854775808.0})", false, "step: argument 'frames' must be an integer"},
    {"", R"({"cmd":"step","frames":18446744073709551615})", false, "step: argument 'frames' must be an integer"},
    {"", R"({"cmd":"step","frames":2.5})", false, "step: argument 'frames' must be an integer"},
    {R"({"cmd":"timescale","scale":1e-12})", R"({"cmd":"advance","seconds":1e7,"maxFrames":3})", false,
     "advance: the game clock moved only 0.0000 of 10000000 s in 3 frames"},
    {"", R"({"cmd":"advance","seconds":0.5})", true, R"("frames":30)"},
    {"", R"({"cmd":"advance","seconds":"soon"})", false, "advance: argument 'seconds' must be a number"},
    {R"({"cmd":"timescale","scale":0})", R"({"cmd":"advance","seconds":1})", false,
     "advance: the time scale is 0, so the game clock does not move (use step)"},
    {"", R"({"cmd":"advance","seconds":1,"maxFrames":5})", false,
     "advance: the game clock moved only 0.0833 of 1 s in 5 frames (time scale 1)"},
    {"", R"({"cmd":"timescale","scale":0.5})", true, R"("timeScale":0.5)"},
    {"", R"({"cmd":"timescale","scale":-1})", false, "timescale: argument 'scale' must be a number from 0 to 100, got -1"},
    {"", R"({"cmd":"hash"})", true, R"("hash":")"},
    {"", R"({"cmd":"hash","of":"Spinner"})", false, "hash: unknown argument 'of'"},
    {"", R"({"cmd":"quit"})", true, R"("ok":true)"},
    {"", R"({"cmd":"quit","now":true})", false, "quit: unknown argument 'now'"},
    {"", R"({"cmd":"find","name":"Spinner"})", true, R"("count":1)"},
    {"", R"({"cmd":"find","tag":"Player"})", true, R"("name":"Wanderer")"},
    {"", R"({"cmd":"find","path":"Canvas/Btn_Reverse","component":"Button"})", true, R"("count":1)"},
    {"", R"({"cmd":"find","name":"Nobody"})", true, R"("count":0)"},
    {"", R"({"cmd":"find","prefix":"Canvas/Btn"})", true, R"("count":0)"},
    {"", R"({"cmd":"find","prefix":"Canvas","component":"Image"})", true, R"("count":2)"},
    {"", R"({"cmd":"find","prefix":"Canvas/"})", true, R"("path":"Canvas/Btn_Reverse")"},
    {"", R"({"cmd":"find","inactive":"yes"})", false, "find: argument 'inactive' must be true or false, got \"yes\""},
    {"", R"({"cmd":"get","object":"Spinner","component":"SandboxSpinner","field":"m_DegreesPerSecond"})", true, R"("value":90.0)"},
    {"", R"({"cmd":"get","object":"Spinner","component":"SandboxSpinner"})", true, R"({"arity":1,"name":"SetSpeed"})"},
    {"", R"({"cmd":"get","object":"Nope","component":"SandboxSpinner"})", false, "get: no object 'Nope'"},
    {"", R"({"cmd":"get","objectId":999999,"component":"SandboxSpinner"})", false, "get: no object with id 999999"},
    {"", R"({"cmd":"get","object":"Spinner","component":"Rigidbody"})", false,
     "get: object 'Spinner' has no component 'Rigidbody' (has: SandboxSpinner)"},
    {"", R"({"cmd":"get","object":"Spinner","component":"SandboxSpinner","field":"m_Nope"})", false,
     "get: component 'SandboxSpinner' has no field 'm_Nope' (fields: m_DegreesPerSecond, m_Turns, m_Label)"},
    {"", R"({"cmd":"set","object":"Spinner","component":"SandboxSpinner","field":"m_Turns","value":5})", true, R"("value":5)"},
    {"", R"({"cmd":"set","object":"Spinner","component":"SandboxSpinner","field":"m_Turns","value":"five"})", false,
     "set: Spinner:SandboxSpinner.m_Turns: expected int, got \"five\""},
    {"", R"({"cmd":"set","object":"Spinner","component":"SandboxSpinner","field":"m_Turns","value":-2147483649})", false,
     "set: Spinner:SandboxSpinner.m_Turns: expected int from -2147483648 to 2147483647, got -2147483649"},
    {"", R"({"cmd":"set","object":"Spinner","component":"SandboxSpinner","field":"m_DegreesPerSecond","value":1e308})", false,
     "set: Spinner:SandboxSpinner.m_DegreesPerSecond: expected a finite float, got 1e+308"},
    {"", R"({"cmd":"set","object":"Canvas/TurnFill","component":"Image","field":"type","value":99})", false,
     "set: Canvas/TurnFill:Image.type: expected one of 0, 1"},
    {"", R"({"cmd":"get","object":"Canvas/TurnFill","component":"Image","field":"type"})", true, R"("range":[0.0,)"},
    {"", R"({"cmd":"set","object":"Canvas","component":"SandboxHud","field":"m_Spinner","value":null})", false,
     "set: field 'm_Spinner' of 'SandboxHud' is read-only"},
    // Class-wide fields.
    {"", R"({"cmd":"get","class":"UIcontrol","field":"CheckJump"})", true, R"("kind":"bool")"},
    {"", R"({"cmd":"get","class":"StaticVariables"})", true, R"({"kind":"bool","name":"_bShowLS","value":false})"},
    {R"({"cmd":"set","class":"UIcontrol","field":"Noofenemieskilled","value":12})",
     R"({"cmd":"get","class":"UIcontrol","field":"Noofenemieskilled"})", true, R"("value":12)"},
    {"", R"({"cmd":"set","class":"StaticVariables","field":"_iTotalCoins","value":500})", true, R"("value":500)"},
    {"", R"({"cmd":"set","class":"StaticVariables","field":"_iTotalCoins","value":-1})", false,
     "set: StaticVariables._iTotalCoins: expected a value from 0 to 2147483647, got -1"},
    {"", R"({"cmd":"set","class":"UIcontrol","field":"CheckJump","value":"yes"})", false,
     "set: UIcontrol.CheckJump: expected bool, got \"yes\""},
    {"", R"({"cmd":"get","class":"Nope","field":"x"})", false, "get: no class 'Nope' with class-wide fields (classes: UIcontrol, StaticVariables)"},
    {"", R"({"cmd":"get","class":"UIcontrol","field":"Nope"})", false, "get: class 'UIcontrol' has no class-wide field 'Nope' (fields: Noofenemieskilled,"},
    {"", R"({"cmd":"get","class":"UIcontrol","object":"Spinner","field":"CheckJump"})", false, "get: give 'class' or an object and component, not both"},
    {"", R"({"cmd":"call","object":"Spinner","component":"SandboxSpinner","op":"AddTurns","args":[2]})", true, R"("result":2)"},
    {"", R"({"cmd":"call","object":"Spinner","component":"SandboxSpinner","op":"Jump"})", false,
     "call: component 'SandboxSpinner' has no operation 'Jump' (operations: Reverse, SetSpeed, AddTurns)"},
    {"", R"({"cmd":"call","object":"Spinner","component":"SandboxSpinner","op":"AddTurns","args":[]})", false,
     "call: Spinner:SandboxSpinner.AddTurns: AddTurns takes 1 argument(s), got []"},
    {"", R"({"cmd":"call","object":"Wanderer","component":"SandboxWanderer","op":"Teleport","args":[[1,"x",3]]})", false,
     "call: Wanderer:SandboxWanderer.Teleport: argument 1: expected numbers"},
    {"", R"({"cmd":"call","object":"Spinner","component":"SandboxSpinner","op":"Reverse","args":{}})", false,
     "call: argument 'args' must be a list, got {}"},
    {"", R"({"cmd":"activate","object":"Beacon","active":false})", true, R"("activeInHierarchy":false)"},
    {"", R"({"cmd":"activate","object":"Beacon"})", false, "activate: missing argument 'active'"},
    {"", R"({"cmd":"until","inactive":"Beacon/Light"})", true, R"("ok":true)"},
    {"", R"({"cmd":"until","field":"m_Turns","object":"Spinner","component":"SandboxSpinner","atLeast":1})", true, R"("ok":true)"},
    {"", R"({"cmd":"until","text":"Canvas/Turns","equals":"Turns: 1"})", true, R"("ok":true)"},
    {"", R"({"cmd":"until","log":"light on"})", true, R"("ok":true)"},
    {"", R"({"cmd":"until","active":"Nope","maxFrames":10})", false, "until: not met after 10 frames: active 'Nope' (now missing)"},
    {"", R"({"cmd":"until","text":"Canvas/Turns","equals":"Turns: 9","maxFrames":3})", false,
     "until: not met after 3 frames: text of 'Canvas/Turns' equals \"Turns: 9\" (now \"Turns: 0\")"},
    {"", R"({"cmd":"until","maxFrames":10})", false, "until: missing a condition"},
    {"", R"({"cmd":"until","active":"Spinner","log":"x"})", false, "until: give one condition, not both 'active' and 'log'"},
    {"", R"({"cmd":"until","active":"Spinner","within":3})", false, "until: unknown argument 'within'"},
    {"", R"({"cmd":"until","field":"m_Turns","object":"Spinner","component":"SandboxSpinner"})", false,
     "until: missing a comparison (equals, notEquals, atLeast, atMost, contains)"},
    {"", R"({"cmd":"until","gameState":"None","maxFrames":1})", true, R"("frames":0)"},
    {"", R"({"cmd":"until","gameState":"Won"})", false,
     R"(until: argument 'gameState' must be one of None, GamePlay, Pause, LC, LF, Revive or 0..5, got "Won")"},
    {"", R"({"cmd":"bot","maxSeconds":1})", true, R"("finished":false)"},
    {"", R"({"cmd":"bot","level":21})", false, "bot: argument 'level'"},
    {"", R"({"cmd":"quiet","target":"Canvas/Btn_Reverse"})", true, R"("frames":0)"},
    {"", R"({"cmd":"quiet","target":"Nope","maxFrames":3})", false, "quiet: not quiet after 3 frames: target 'Nope' not found"},
    {"", R"({"cmd":"label","object":"Canvas/Turns"})", true, R"("text":"Turns: 0")"},
    {"", R"({"cmd":"label","object":"Canvas/Turns"})", true, R"("color":[1.0,1.0,1.0,1.0])"},
    {"", R"({"cmd":"label","object":"Spinner"})", false, "label: object 'Spinner' has no label (Text)"},
    {"", R"({"cmd":"image","object":"Canvas/TurnFill"})", true, R"("filled":true)"},
    {"", R"({"cmd":"image","object":"Canvas/Turns"})", false, "image: object 'Canvas/Turns' has no Image"},
    {"", R"({"cmd":"button","object":"Btn_Reverse"})", true, R"("interactable":true)"},
    {"", R"({"cmd":"button","object":"Canvas/Turns"})", false, "button: object 'Canvas/Turns' has no Button"},
    {R"({"cmd":"prefs","key":"TotalCoins","int":250})", R"({"cmd":"prefs","key":"TotalCoins"})", true,
     R"("type":"int","value":250)"},
    {"", R"({"cmd":"press","object":"Canvas/Btn_Reverse"})", true, R"("hit":"Canvas/Btn_Reverse")"},
    {"", R"({"cmd":"press","object":"Spinner"})", false, "press: object 'Spinner' is not a UI control (no RectTransform)"},
    {R"({"cmd":"activate","object":"Canvas/Btn_Reverse","active":false})", R"({"cmd":"press","object":"Canvas/Btn_Reverse"})",
     false, "press: object 'Canvas/Btn_Reverse' is inactive"},
    {R"({"cmd":"set","object":"Canvas/Btn_Reverse","component":"Button","field":"interactable","value":false})",
     R"({"cmd":"press","object":"Canvas/Btn_Reverse"})", false, "press: button 'Canvas/Btn_Reverse' is not interactable"},
    {"", R"({"cmd":"tap","at":[320,50]})", true, R"("hit":"Canvas/Btn_Reverse")"},
    {"", R"({"cmd":"tap","at":[5000,1]})", false, "tap: argument 'at' must be a point on the 1280x720 screen, got [5000,1]"},
    {"", R"({"cmd":"drag","from":[10,10],"to":[100,10],"frames":4})", true, R"("frames":6)"},
    {"", R"({"cmd":"drag","from":[10,10],"to":[100,10],"frames":0})", false,
     "drag: argument 'frames' must be an integer from 1 to 100000, got 0"},
    {"", R"({"cmd":"hold","at":[320,50],"frames":3})", true, R"("frames":4)"},
    {"", R"({"cmd":"hold","at":[320,50]})", false, "hold: missing argument 'frames'"},
    {"", R"({"cmd":"touch","phase":"down","at":[10,10],"finger":2})", true, R"("frames":1)"},
    {"", R"({"cmd":"touch","phase":"press","at":[10,10]})", false,
     "touch: argument 'phase' must be \"down\", \"move\", \"up\" or \"cancel\", got \"press\""},
    {"", R"({"cmd":"key","key":"Escape"})", true, R"("frames":2)"},
    {"", R"({"cmd":"key","key":"Spacebar"})", false, "key: argument 'key' must be a key name such as"},
    {"", R"({"cmd":"axis","axis":"Horizontal","value":0.5,"wait":false})", true, R"("queued":1)"},
    {"", R"({"cmd":"axis","axis":"Horizontal"})", false, "axis: give 'value' or 'clear': true"},
    {R"({"cmd":"press","object":"Canvas/Btn_Reverse"})", R"({"cmd":"sounds"})", true, R"("clip":"button_click")"},
    {"", R"({"cmd":"sounds"})", true, R"("masterVolume":1.0)"},
    {"", R"({"cmd":"sounds","since":0})", false, "sounds: unknown argument 'since' (takes: none)"},
    {"", R"({"cmd":"prefs","key":"TotalCoins","int":1,"string":"1"})", false,
     "prefs: give one of 'int', 'float', 'string' or 'delete'"},
    {"", R"({"cmd":"logs"})", true, "GameApp: seed 1"},
    {"", R"({"cmd":"logs","level":"debug"})", false, "logs: argument 'level' must be \"info\", \"warning\" or \"error\", got \"debug\""},
    {"", R"({"cmd":"clock","add":86400})", true, R"("offset":86400.0)"},
    {"", R"({"cmd":"clock","offset":1,"add":1})", false, "clock: give 'offset' or 'add', not both"},
    {"", R"({"cmd":"ads","format":"rewarded","fill":"noFill"})", true, R"("rewarded":{"errorCode":2,"failToShow":false,"fill":"noFill")"},
    {"", R"({"cmd":"ads","action":"watch"})", false, "ads: watch: no advert is showing"},
    {"", R"({"cmd":"network","reachable":false})", true, R"("reachable":false)"},
    {"", R"({"cmd":"network","reachable":0})", false, "network: argument 'reachable' must be true or false, got 0"},
    {"", R"({"cmd":"screenshot"})", false, "screenshot: missing argument 'path'"},
    {"", R"({"cmd":"screenshot","path":"shot.png"})", false, "screenshot: no renderer (headless)"},
    // the services' simulated platform pieces
    {R"({"cmd":"step","frames":1})", R"({"cmd":"analytics.wait","timeout":10})", true, R"("answered":true)"},
    {"", R"({"cmd":"analytics.wait","timeout":100})", false, "analytics.wait: argument 'timeout' must be a number from 0 to 60"},
    {"", R"({"cmd":"analytics.events"})", true, R"("session":")"},
    {"", R"({"cmd":"analytics.events","since":3})", false, "analytics.events: unknown argument 'since'"},
    {"", R"({"cmd":"analytics.answer"})", true, R"("answered":false)"},
    {"", R"({"cmd":"analytics.answer","status":"Fine"})", false, "analytics.answer: argument 'status' must be a dependency status"},
    {"", R"({"cmd":"analytics.faults","log":true})", true, R"("log":true)"},
    {"", R"({"cmd":"analytics.faults","log":1})", false, "analytics.faults: argument 'log' must be true or false, got 1"},
    {"", R"({"cmd":"reminders"})", true, R"("pending":[)"},
    {"", R"({"cmd":"reminders","all":true})", false, "reminders: unknown argument 'all'"},
    {"", R"({"cmd":"share.last"})", true, R"("shared":false)"},
    {"", R"({"cmd":"share.last","n":1})", false, "share.last: unknown argument 'n'"},
    {"", R"({"cmd":"social.state"})", true, R"("initialized":)"},
    {"", R"({"cmd":"social.state","x":1})", false, "social.state: unknown argument 'x'"},
    {R"({"cmd":"step","frames":5})", R"({"cmd":"social.cover","covered":true})", true, R"("covered":true)"},
    {"", R"({"cmd":"social.cover","covered":"yes"})", false, "social.cover: argument 'covered' must be true or false"},
};

// Runs the rows one by one, each from the same starting state, so their order does not matter and
// a row can be added anywhere. A row passes when its setup is accepted, the reply's "ok" is the
// one expected and the expected text is found.
TEST(DriverCommands, GoodAndBadRequests) {
    for (const Case& c : kCases) {
        // The rows share the check lines below, so a failure's line number does not tell which row
        // it was; the trace adds the request to each failure in this pass.
        SCOPED_TRACE(c.request);
        // A new game for each row, because many requests leave something behind: the time scale, a
        // hidden object, a coin total, a press on a button. The expected values count on it too:
        // "step" with 10 frames must report frame 10, which holds only if the game has not stepped
        // before.
        auto app = StartSandbox();
        // The second argument is the length of a frame in seconds, and the frame counts in the
        // table depend on it. Declared after the app, the driver is destroyed before it at the end
        // of each pass.
        Driver driver(*app, 1.0f / 60);
        // Looks at the first character: for "" it is the terminating zero, so the row goes
        // straight to its request. A null pointer is not allowed here.
        if (*c.setup) {
            auto setup = nlohmann::json::parse(driver.Handle(c.setup));
            // Without its setup the row would test something else, so this stops. ASSERT leaves
            // the whole test function, not just this pass, and the rows after it are then not run.
            ASSERT_TRUE(setup["ok"].get<bool>()) << setup.dump();
        }
        // Bad requests must be answered with JSON as well: parse throws on anything else, and the
        // exception ends the test as a failure. The same happens when "ok" is missing or not a
        // bool, since get then throws.
        auto reply = nlohmann::json::parse(driver.Handle(c.request));
        // EXPECT lets the loop go on, so one run shows every row with a wrong outcome. The reply
        // is printed because the error in it tells why a good request was refused.
        EXPECT_EQ(reply["ok"].get<bool>(), c.ok) << reply.dump();
        // A good row is checked against the whole reply, a bad one against its error text alone,
        // so that a match elsewhere in the reply cannot pass for the right message. If a request
        // that should fail is accepted, there is no "error" key, the text is "" and the next check
        // fails as well.
        std::string seen = c.ok ? reply.dump() : reply.value("error", "");
        // A plain search for the piece anywhere in the text. An empty expect would be found at
        // position 0 in any text, so such a row would check only "ok".
        EXPECT_NE(seen.find(c.expect), std::string::npos) << "reply: " << reply.dump();
    }
}

// The table must not miss a command: every one the driver serves appears in it. A good
// screenshot needs a renderer: DriverProtocol installs one.
TEST(DriverCommands, TableCoversEveryCommand) {
    // No request is handled here; the game is started only so that a driver can be made and asked
    // for its list of commands.
    auto app = StartSandbox();
    Driver driver(*app, 1.0f / 60);
    // The loop goes over what the driver serves, not over the table, so a command added without
    // rows is noticed. The reverse is not checked here: a row for a name the driver does not serve
    // is simply never counted.
    for (const AutomationCommand* cmd : driver.Commands()) {
        // The key and both quotes are part of the search. The closing quote keeps a name from
        // matching a longer one that starts with it, and the "cmd" part keeps arguments out: the
        // "prefs" rows contain "key":"TotalCoins" but do not count for the command named key.
        std::string needle = "\"cmd\":\"" + cmd->name + "\"";
        // Both start from zero for each command. For "hash" they end at 1 and 1: the plain request
        // is the good row, the one with the argument 'of' the bad one.
        int good = 0, bad = 0;
        // Only the request is searched. A command used as a setup is not counted as tested by it:
        // the "sounds" row that first presses a button counts for sounds and not for press. The
        // same goes for a command's name in the expected text, as in the "help" row that expects
        // "cmd":"until".
        for (const Case& c : kCases)
            if (std::string(c.request).find(needle) != std::string::npos) (c.ok ? good : bad)++;
        // The exception covers the good case only. The check after it still applies to
        // "screenshot", whose two rows here are both bad: one leaves out the path, the other meets
        // a game without a renderer.
        if (cmd->name != "screenshot") {
            EXPECT_GT(good, 0) << cmd->name << " has no good case";
        }
        // EXPECT, not ASSERT, here and above: one run names all the commands that lack a row, and
        // a command with no rows at all is reported twice, once for each kind.
        EXPECT_GT(bad, 0) << cmd->name << " has no bad case";
    }
}

}  // namespace
}  // namespace zs::test
