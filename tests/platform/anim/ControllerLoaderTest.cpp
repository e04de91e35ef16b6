/*
 * Hands the controller loader documents that it must refuse, and checks that the error leads a
 * content writer to the spot. The table cases splice one fault into an otherwise valid document,
 * parse it from memory under a made-up path, and look for the path, the entry and the field in the
 * returned error. The same text must also reach the log as one line, so the log is drained before
 * the parse. The last test goes through files on disk, where the path in the message is the one
 * that was opened.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "AnimTestKit.h"

namespace zs::test {
namespace {

// A valid one-layer controller with one spot replaced by each case.
std::string Doc(const std::string& params, const std::string& stateA, const std::string& layerExtra = "") {
    // layerExtra lands between the layer's name and "states", so it must bring its own trailing
    // comma, as in "weight": 2, with the comma included. State B is appended after stateA, which
    // gives transitions a real target; a stateA that is itself named B makes the duplicate.
    return R"({"name": "Bad", "parameters": [)" + params + R"(], "layers": [{"name": "Base",)" +
           layerExtra + R"( "states": [)" + stateA +
           R"(, {"name": "B", "clip": {"length": 1, "loop": true}}]}]})";
}
const std::string kInt = R"({"name": "I", "type": "int"})";
const std::string kState = R"({"name": "A", "clip": {"length": 1}})";
// The extra text follows a comma, so it must hold at least one member and must not end in a comma.
std::string StateWith(const std::string& extra) {
    return R"({"name": "A", "clip": {"length": 1}, )" + extra + "}";
}

// The name becomes the test's suffix, so it has to be unique in the table and made of characters
// gtest accepts there.
struct BadCase {
    const char* name;
    std::string text;
    std::vector<std::string> mentions;  // besides the file name
};

class BadController : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadController, IsRefusedWithFileEntryAndField) {
    Log::SetEcho(false);
    // Lines left by earlier tests would break the count of one below.
    Log::Drain();
    const ControllerLoad load = ControllerLoader::Parse(GetParam().text, "content/anim/bad.json");
    EXPECT_FALSE(load);
    // rfind with position 0 can match only at the start, so 0 means the error begins with the path
    // and npos means it does not.
    EXPECT_EQ(load.error.rfind("content/anim/bad.json: ", 0), 0u) << load.error;
    for (const std::string& m : GetParam().mentions)
        EXPECT_NE(load.error.find(m), std::string::npos) << "'" << m << "' not in: " << load.error;
    // A refusal is logged once, word for word as it is returned.
    const auto lines = Log::Drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, load.error);
}

// A case has to be valid apart from its fault, or another error could be reported first. That is
// why eventArg uses time 0.5, while eventTime uses 1.5 to be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadController,
    ::testing::Values(
        BadCase{"notJson", "{\"name\": ", {"not valid JSON"}},
        BadCase{"noLayers", R"({"name": "Bad"})", {"controller 'Bad'", "field 'layers'", "missing"}},
        BadCase{"paramType", Doc(R"({"name": "P", "type": "double"})", kState),
                {"parameter 'P'", "field 'type'", "\"double\""}},
        BadCase{"duplicateParam", Doc(kInt + "," + kInt, kState), {"parameter 'I'", "field 'name'"}},
        BadCase{"transitionTarget", Doc(kInt, StateWith(R"("transitions": [{"to": "Nope", "when": [{"param": "I", "equals": 1}]}])")),
                {"layer 'Base' > state 'A' > transition 0", "field 'to'", "no state named 'Nope'"}},
        BadCase{"conditionParam", Doc(kInt, StateWith(R"("transitions": [{"to": "B", "when": [{"param": "J", "equals": 1}]}])")),
                {"state 'A' > transition 0 > condition 0", "field 'param'", "'J'"}},
        BadCase{"intWithFraction", Doc(kInt, StateWith(R"("transitions": [{"to": "B", "when": [{"param": "I", "greater": 2.5}]}])")),
                {"condition 0", "field 'greater'", "2.5"}},
        BadCase{"floatEquals", Doc(R"({"name": "F", "type": "float"})", StateWith(R"("transitions": [{"to": "B", "when": [{"param": "F", "equals": 1}]}])")),
                {"condition 0", "field 'equals'"}},
        BadCase{"noCondition", Doc(kInt, StateWith(R"("transitions": [{"to": "B"}])")),
                {"transition 0", "field 'when'"}},
        BadCase{"clipLength", Doc(kInt, R"({"name": "A", "clip": {"length": -1}})"),
                {"state 'A' > clip", "field 'length'", "-1"}},
        BadCase{"eventTime", Doc(kInt, StateWith(R"("events": [{"time": 1.5, "call": "Step"}])")),
                {"state 'A' > event 0", "field 'time'", "1.5"}},
        BadCase{"eventArg", Doc(kInt, StateWith(R"("events": [{"time": 0.5, "call": "Step", "arg": [1]}])")),
                {"event 0", "field 'arg'"}},
        BadCase{"misspeltKey", Doc(kInt, StateWith(R"("transitions": [{"to": "B", "exittime": 0.5}])")),
                {"transition 0", "field 'exittime'", "unknown field"}},
        BadCase{"duplicateState", Doc(kInt, R"({"name": "B", "clip": {"length": 1}})"),
                {"state 'B'", "field 'name'"}},
        BadCase{"defaultState", Doc(kInt, kState, R"( "defaultState": "C",)"),
                {"layer 'Base'", "field 'defaultState'", "'C'"}},
        BadCase{"layerWeight", Doc(kInt, kState, R"( "weight": 2,)"), {"layer 'Base'", "field 'weight'"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ControllerFile, MissingOrBadFileIsNamedByPath) {
    Log::SetEcho(false);
    const std::string dir = std::string(ZS_BINARY_DIR) + "/anim_loader_test";
    std::filesystem::create_directories(dir);
    const std::string missing = dir + "/missing.json";
    EXPECT_EQ(ControllerLoader::LoadFile(missing).error, missing + ": cannot open the file");
    const std::string bad = dir + "/bad.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadFile reads it.
    std::ofstream(bad) << R"({"name": "X", "layers": [{"name": "Base", "states": []}]})";
    const ControllerLoad load = ControllerLoader::LoadFile(bad);
    EXPECT_FALSE(load);
    EXPECT_EQ(load.error, bad + ": layer 'Base': field 'states': must not be empty");
    // Clears the lines these two failures may have logged, so they do not reach a later test.
    Log::Drain();
}

}  // namespace
}  // namespace zs::test
