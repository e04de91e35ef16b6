/*
 * Checks the easing functions against a table of known values, and the lookups that turn names
 * into curves and loop types. One pass over the table tests each listed curve at its ends, its
 * midpoint and its extremes, while punch, which ends at 0 instead of 1, has a test of its own. The
 * last test empties the shared log before it looks up a bad name, so the one line it then counts
 * comes from that lookup.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/tween/EaseType.h"

namespace zs {
namespace {

struct Curve {
    const char* name;
    float mid;   // value at t = 0.5
    float low;   // expected minimum over [0, 1] (below 0: undershoot)
    float high;  // expected maximum over [0, 1] (above 1: overshoot)
};

// Midpoints from the curves' equations; low/high within 0.01 of the true extremes.
const Curve kCurves[] = {
    {"linear", 0.5f, 0, 1},
    {"spring", 1.0510f, 0, 1.0842f},
    {"easeInQuad", 0.25f, 0, 1},      {"easeOutQuad", 0.75f, 0, 1},     {"easeInOutQuad", 0.5f, 0, 1},
    {"easeInCubic", 0.125f, 0, 1},    {"easeOutCubic", 0.875f, 0, 1},   {"easeInOutCubic", 0.5f, 0, 1},
    {"easeInQuart", 0.0625f, 0, 1},   {"easeOutQuart", 0.9375f, 0, 1},  {"easeInOutQuart", 0.5f, 0, 1},
    {"easeInQuint", 0.03125f, 0, 1},  {"easeOutQuint", 0.96875f, 0, 1}, {"easeInOutQuint", 0.5f, 0, 1},
    {"easeInSine", 0.29289f, 0, 1},   {"easeOutSine", 0.70711f, 0, 1},  {"easeInOutSine", 0.5f, 0, 1},
    {"easeInExpo", 0.03125f, 0, 1},   {"easeOutExpo", 0.96875f, 0, 1},  {"easeInOutExpo", 0.5f, 0, 1},
    {"easeInCirc", 0.13397f, 0, 1},   {"easeOutCirc", 0.86603f, 0, 1},  {"easeInOutCirc", 0.5f, 0, 1},
    {"easeInBounce", 0.234375f, 0, 1}, {"easeOutBounce", 0.765625f, 0, 1}, {"easeInOutBounce", 0.5f, 0, 1},
    {"easeInBack", -0.0876975f, -0.1002f, 1}, {"easeOutBack", 1.0876975f, 0, 1.1002f},
    {"easeInOutBack", 0.5f, -0.0998f, 1.0998f},
    {"easeInElastic", -0.015625f, -0.37f, 1}, {"easeOutElastic", 1.015625f, 0, 1.37f},
    {"easeInOutElastic", 0.5f, -0.12f, 1.12f},
};

TEST(Ease, EveryNamedCurveStartsAtZeroEndsAtOneAndHasItsMidpointAndOvershoot) {
    int seen = 0;
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        auto type = FindEase(c.name);
        // An assert, not an expect: the lines below dereference the optional, which must not
        // happen when the name was not found.
        ASSERT_TRUE(type.has_value());
        EXPECT_STREQ(EaseName(*type), c.name);
        EXPECT_FLOAT_EQ(Ease(*type, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Ease(*type, 1.0f), 1.0f);
        EXPECT_NEAR(Ease(*type, 0.5f), c.mid, 1e-4f);
        // Starting from the end values 0 and 1 means that only an undershoot or overshoot moves
        // them. A curve that stays in range reports exactly 0 and 1, while easeOutBack lifts hi to
        // about 1.10.
        float lo = 0, hi = 1;
        for (int i = 0; i <= 1000; ++i) {
            const float v = Ease(*type, i / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_NEAR(lo, c.low, 0.01f);
        EXPECT_NEAR(hi, c.high, 0.01f);
        ++seen;
    }
    // The table has 32 rows, so the count must be 33. A new ease type without a row here fails
    // this line.
    EXPECT_EQ(seen + 1, kEaseTypeCount);  // every curve but punch is in the table
}

TEST(Ease, PunchSwingsOutToTheFullAmountAndSettlesAtZero) {
    EXPECT_FLOAT_EQ(Ease(EaseType::punch, 0), 0);
    EXPECT_FLOAT_EQ(Ease(EaseType::punch, 1), 0);
    float hi = 0, lo = 0;
    for (int i = 0; i <= 1000; ++i) {
        hi = std::max(hi, Ease(EaseType::punch, i / 1000.0f));
        lo = std::min(lo, Ease(EaseType::punch, i / 1000.0f));
    }
    EXPECT_NEAR(hi, 1.0f, 1e-3f);
    // Without this check a curve that only rises to 1 and falls back to 0 would pass too.
    EXPECT_LT(lo, -0.2f);  // it swings back past the resting value
    EXPECT_NEAR(Ease(EaseType::punch, 0.95f), 0.0f, 0.01f);
}

TEST(Ease, UnknownNamesAreReportedByName) {
    Log::SetEcho(false);
    Log::Drain();
    EXPECT_FALSE(FindEase("easeOutWobble"));
    EXPECT_EQ(EaseByName("easeOutWobble", "ui.json: Btn_Play"), EaseType::linear);
    auto lines = Log::Drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("ui.json: Btn_Play"), std::string::npos);
    EXPECT_NE(lines[0].text.find("'easeOutWobble'"), std::string::npos);
    EXPECT_EQ(FindLoop("pingPong"), LoopType::pingPong);
    // Loop names are matched with their case, so this spelling finds nothing.
    EXPECT_FALSE(FindLoop("pingpong"));
}

}  // namespace
}  // namespace zs
