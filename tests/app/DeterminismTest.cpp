// Same seed and same requests: same end state. And the state hash really covers what it
// says, so "same hash" means something.

#include <gtest/gtest.h>

#include "AppTestKit.h"

namespace zs::test {
namespace {

// The requests run in order on one game, each from the state the last one left. They mix frame
// steps, a field write, a wait on the log, an operation, a clock shift and a timed advance.
const char* const kScript[] = {
    R"({"cmd":"step","frames":45})",
    R"({"cmd":"set","object":"Spinner","component":"SandboxSpinner","field":"m_DegreesPerSecond","value":250})",
    R"({"cmd":"until","log":"light on"})",
    R"({"cmd":"call","object":"Canvas","component":"SandboxHud","op":"OnReversePressed"})",
    R"({"cmd":"clock","add":3600})",
    R"({"cmd":"advance","seconds":2.5})",
};

// Builds its own game and driver on each call, so two runs share neither object, and returns the
// hash as the driver reports it.
std::string RunScript(std::uint64_t seed) {
    auto app = StartSandbox(seed);
    Driver driver(*app, 1.0f / 60);
    for (const char* line : kScript) {
        auto reply = nlohmann::json::parse(driver.Handle(line));
        EXPECT_TRUE(reply["ok"].get<bool>()) << line << " -> " << reply.dump();
    }
    return nlohmann::json::parse(driver.Handle(R"({"cmd":"hash"})"))["hash"];
}

TEST(Determinism, OneScriptTwiceEndsInTheSameState) {
    std::string a = RunScript(42), b = RunScript(42);
    EXPECT_EQ(a, b);
    // The control for the check above: a hash that ignored the state would also be equal for two
    // runs of seed 42.
    EXPECT_NE(a, RunScript(43)) << "the wanderer's random walk must show in the hash";
}

using StateHashTest = DriverFixture;

TEST_F(StateHashTest, ChangesWithEveryKindOfState) {
    const char* const kChanges[] = {
        R"({"cmd":"set","object":"Spinner","component":"SandboxSpinner","field":"m_Label","value":"other"})",
        R"({"cmd":"activate","object":"Beacon/Light","active":false})",
        R"({"cmd":"call","object":"Wanderer","component":"SandboxWanderer","op":"Teleport","args":[[0,0,0.001]]})",
        R"({"cmd":"set","object":"Canvas/Btn_Reverse","component":"Button","field":"interactable","value":false})",
    };
    // The changes pile up on one game, so the hash is taken anew before each and compared with the
    // state just before it. The teleport passes a coordinate of only 0.001, so small values count
    // too.
    for (const char* change : kChanges) {
        SCOPED_TRACE(change);
        std::string before = Hash();
        ASSERT_TRUE(Send(change)["ok"].get<bool>());
        EXPECT_NE(Hash(), before);
    }
    std::string now = Hash();
    // Hashing twice with nothing between must agree, which shows that taking the hash does not
    // itself change what is hashed. The driver's own command must then give the same text.
    EXPECT_EQ(Hash(), now);
    EXPECT_EQ(Send(R"({"cmd":"hash"})")["hash"], now);
}

}  // namespace
}  // namespace zs::test
