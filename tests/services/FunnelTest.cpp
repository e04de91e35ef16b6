// The level funnel over the real gate and the local event log: the event names a level's
// history gives, and the stored count strings.

#include <gtest/gtest.h>

#include "ServicesTestKit.h"
#include "platform/prefs/Prefs.h"
#include "services/LevelFunnelReport.h"

namespace svc {
namespace {

using Names = std::vector<std::string>;

// Opens the gate before each test, since the funnel sends and counts nothing without one. The
// "(none)" default keeps a count string that was never stored apart from one stored empty.
class Funnel : public ::testing::Test {
protected:
    // A fatal failure inside OpenGate returns only from OpenGate; the macro makes SetUp stop as
    // well.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(w.OpenGate()); }
    GateWorld w;
    std::string LC() { return zs::Prefs::GetString("LCCount", "(none)"); }
    std::string LF() { return zs::Prefs::GetString("LFCount", "(none)"); }
};

// The failure count before each call picks the suffix. For starts, 0 gives "_Start", 1
// "_Start_From_LF" and 2 "_Start_From_LFMultipleTimes"; for failures, 0 gives "_LF", 1
// "_LF_2ndTime" and 2 "_LF_MultipleTimes". The third failure finds a 2 and leaves it, so LFCount
// ends with 2 in the third position.
TEST_F(Funnel, FreshInstallFailsLevel3ThreeTimesThenCompletesIt) {
    FirebaseAnalytics_HJ& f = *w.funnel;
    f.Call_IngameStartAnalytics(3);
    f.Call_LFAnalytics(3);
    f.Call_IngameStartAnalytics(3);
    f.Call_LFAnalytics(3);
    f.Call_IngameStartAnalytics(3);
    f.Call_LFAnalytics(3);
    f.Call_IngameStartAnalytics(3);
    f.Call_LCAnalytics(3);
    EXPECT_EQ(w.Sent(), (Names{"Lvl_3_Start", "Lvl_3_LF", "Lvl_3_Start_From_LF", "Lvl_3_LF_2ndTime",
                               "Lvl_3_Start_From_LFMultipleTimes", "Lvl_3_LF_MultipleTimes",
                               "Lvl_3_Start_From_LFMultipleTimes", "Lvl_3_LC"}));
    EXPECT_EQ(LF(), "0020000000000000000000000");
    EXPECT_EQ(LC(), "0010000000000000000000000");
}

// Completions are counted apart from failures and do not reset them. After one failure and three
// completions the start is still named by the failure count of 1.
TEST_F(Funnel, AFailedLevelStartsFromLFAfterACompletionToo) {
    w.funnel->Call_LFAnalytics(5);
    w.funnel->Call_LCAnalytics(5);
    w.funnel->Call_LCAnalytics(5);
    w.funnel->Call_LCAnalytics(5);
    w.funnel->Call_IngameStartAnalytics(5);
    EXPECT_EQ(w.Sent(), (Names{"Lvl_5_LF", "Lvl_5_LC", "Lvl_5_LC_2ndTime", "Lvl_5_LC_MultipleTimes",
                               "Lvl_5_Start_From_LF"}));
    EXPECT_EQ(LC(), "0000200000000000000000000") << "saturates at 2";
}

TEST_F(Funnel, ALevelLeftThroughThePausePanelStartsFromPauseWhateverItsCount) {
    w.funnel->Call_LFAnalytics(2);
    // The pause mark wins over the failure count. It is a static member, so it outlives this
    // test's objects and has to be set back to 0.
    FirebaseAnalytics_HJ::_iStartFrom = 1;
    w.funnel->Call_IngameStartAnalytics(2);
    FirebaseAnalytics_HJ::_iStartFrom = 0;
    w.funnel->Call_IngameStartAnalytics(2);
    EXPECT_EQ(w.Sent(), (Names{"Lvl_2_LF", "Lvl_2_Start_From_Pause", "Lvl_2_Start_From_LF"}));
    EXPECT_EQ(LF(), "0100000000000000000000000") << "a start never changes the count";
}

// Level n uses index n - 1, so level 20 changes index 19 and leaves the other 24 digits at 0.
TEST_F(Funnel, Level20UsesTheTwentiethPositionOnly) {
    w.funnel->Call_LFAnalytics(20);
    w.funnel->Call_LCAnalytics(20);
    EXPECT_EQ(LF(), "0000000000000000000100000");
    EXPECT_EQ(LC(), "0000000000000000000100000");
}

// A hand-edited or damaged store: a missing or bad position reads "0", the string is
// written back as 25 digits, and nothing reads past its end.
TEST_F(Funnel, ADamagedCountStringReadsZeroThereAndIsWrittenBackWellFormed) {
    struct Case {
        const char* stored;
        int level;
        const char* event;
        const char* after;
    };
    // In "11" level 3 has no digit, reads 0 and becomes 1, and the rest is padded with zeros. In
    // "0x2?" level 2 finds x, reads 0 and becomes 1, while the valid 2 beside it is kept and the ?
    // turns into 0. Level 3 of the same string reads 2, so it reports "_LF_MultipleTimes" and
    // stays at 2. In the overlong string everything past the 25th digit is cut off.
    const Case kCases[] = {
        {"", 3, "Lvl_3_LF", "0010000000000000000000000"},
        {"11", 3, "Lvl_3_LF", "1110000000000000000000000"},
        {"11", 2, "Lvl_2_LF_2ndTime", "1200000000000000000000000"},
        {"0x2?", 2, "Lvl_2_LF", "0120000000000000000000000"},
        {"0x2?", 3, "Lvl_3_LF_MultipleTimes", "0020000000000000000000000"},
        {"00000000000000000000000001111", 1, "Lvl_1_LF", "1000000000000000000000000"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("stored '") + c.stored + "', level " + std::to_string(c.level));
        zs::Prefs::SetString("LFCount", c.stored);
        w.funnel->Call_LFAnalytics(c.level);
        // Each round expects just its own event, so Sent() must return only what came since the
        // last call.
        EXPECT_EQ(w.Sent(), (Names{c.event}));
        EXPECT_EQ(LF(), c.after);
    }
    // The start path reads damaged strings by the same rule: x counts as 0 for level 2, and the 1
    // still counts for level 1.
    zs::Prefs::SetString("LFCount", "1x");
    w.funnel->Call_IngameStartAnalytics(2);
    w.funnel->Call_IngameStartAnalytics(1);
    EXPECT_EQ(w.Sent(), (Names{"Lvl_2_Start", "Lvl_1_Start_From_LF"}));
}

TEST(FunnelWithoutGate, SendsNothingAndLeavesTheCountsAlone) {
    GateWorld w;
    ASSERT_NO_FATAL_FAILURE(w.OpenGate());
    // Starts from a stored 1, so a completion counted by mistake would show up as 2. LFCount is
    // not stored at all, so a failure counted by mistake would create the key.
    zs::Prefs::SetString("LCCount", "1000000000000000000000000");
    w.engine.Destroy(w.gate);
    // Runs a frame after the destroy, and the assertion then makes sure that the gate is really
    // gone before the funnel is called.
    w.engine.RunFrames(1, 1 / 60.f);
    ASSERT_EQ(FirebaseController::Instance.get(), nullptr);
    w.funnel->Call_IngameStartAnalytics(1);
    w.funnel->Call_LCAnalytics(1);
    w.funnel->Call_LFAnalytics(1);
    EXPECT_TRUE(w.Sent().empty());
    EXPECT_EQ(zs::Prefs::GetString("LCCount"), "1000000000000000000000000");
    EXPECT_FALSE(zs::Prefs::HasKey("LFCount"));
}

}  // namespace
}  // namespace svc

namespace svc {
namespace {

// What --funnel prints: only the funnel's own suffixes count; the screens' button events
// that share a prefix ("_LCNextClick", "_LFRetryClick") and other names do not.
TEST(FunnelReport, CountsStartsBySuffixCompletionsAndFailuresPerLevel) {
    // For level 3 there are three starts with different suffixes, one completion, and two
    // failures, "_LF" and "_LF_2ndTime"; the two click events add nothing. For level 12
    // "_LC_MultipleTimes" still counts as one completion. "Lvl_x_Start" has no level number and
    // gives no line.
    std::vector<zs::LoggedEvent> events;
    for (const char* name : {"Lvl_3_Start", "Lvl_3_LF", "Lvl_3_Start_From_LF", "Lvl_3_LF_2ndTime", "Lvl_3_LFRetryClick",
                             "Lvl_3_Start_From_LFMultipleTimes", "Lvl_3_LC", "Lvl_3_LCNextClick", "Lvl_12_Start_From_Pause",
                             "Lvl_12_LC_MultipleTimes", "Lvl_x_Start", "RewardVideo_3_LC_2X_Call", "MenuPage"})
        events.push_back(zs::LoggedEvent{0, "s", 0, name, "{}"});
    const auto lines = LevelFunnelReport::Of(events).Lines();
    // Level 3 must come before level 12, which sorting the numbers as text would reverse. Suffixes
    // that never occurred are left out of startsBySuffix, while completions and failures are
    // printed even when 0.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"level", 3}, {"starts", 3},
                                        {"startsBySuffix", {{"_Start", 1}, {"_Start_From_LF", 1}, {"_Start_From_LFMultipleTimes", 1}}},
                                        {"completions", 1}, {"failures", 2}}));
    EXPECT_EQ(lines[1], (nlohmann::json{{"level", 12}, {"starts", 1}, {"startsBySuffix", {{"_Start_From_Pause", 1}}},
                                        {"completions", 1}, {"failures", 0}}));
}

}  // namespace
}  // namespace svc
