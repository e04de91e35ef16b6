// The stored stamp form: what earlier versions wrote must read as the same instant, and
// what this code writes must read back exactly.

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "monetisation/DateStamp.h"

namespace {

using zs::DateStamp;

// Worked by hand: 2026-01-01 00:00:00 UTC is 1767225600 s after 1970-01-01, so its ticks
// are 1767225600 x 10^7 + 621355968000000000 = 639028224000000000. Bit 63 set makes the
// signed value 639028224000000000 - 2^63 = -8584343812854775808.
// 2025-07-01 12:00:00 UTC: 1751371200 s; ticks 638869680000000000; text -8584502356854775808.
struct Example {
    const char* text;
    double unixSeconds;
};
constexpr Example kEarlierVersion[] = {
    {"-8584343812854775808", 1767225600},
    {"-8584502356854775808", 1751371200},
};

TEST(DateStamp, TextOfTheEarlierFormReadsAsTheRightInstant) {
    for (const Example& e : kEarlierVersion) {
        auto ticks = DateStamp::Parse(e.text);
        ASSERT_TRUE(ticks) << e.text;
        EXPECT_DOUBLE_EQ(DateStamp::UnixFromTicks(*ticks), e.unixSeconds) << e.text;
        EXPECT_EQ(DateStamp::Format(*ticks), e.text) << "written back in the same form";
    }
}

TEST(DateStamp, WrittenStampsReadBackToTheSameTick) {
    for (double t : {0.0, 1767225600.0, 1767225600.1234567, 4102444800.5}) {
        const std::int64_t ticks = DateStamp::TicksFromUnix(t);
        const std::string text = DateStamp::Format(ticks);
        EXPECT_EQ(text.front(), '-') << "bit 63 set: a negative number";
        auto back = DateStamp::Parse(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, ticks);
    }
}

TEST(DateStamp, ReadingClearsBothTopBits) {
    const std::int64_t ticks = DateStamp::TicksFromUnix(1767225600);
    // Bit 62 set as well (a stamp of another kind): still the same instant.
    const auto both = static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | (3ull << 62));
    EXPECT_EQ(DateStamp::Unpack(both), ticks);
}

TEST(DateStamp, TextsThatAreNotASigned64BitIntegerDoNotParse) {
    for (const char* bad : {"", "abc", "-", "12x", " -5", "-5 ", "1.5", "99999999999999999999",
                            "-9223372036854775809", "0x10"})
        EXPECT_FALSE(DateStamp::Parse(bad)) << '"' << bad << '"';
}

TEST(DateStamp, LocalTimeFollowsTheZoneRulesAtTheInstant) {
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    const std::int64_t winter = DateStamp::TicksFromUnix(1767225600);  // January: UTC+1
    const std::int64_t summer = DateStamp::TicksFromUnix(1751371200);  // July: UTC+2
    EXPECT_EQ(DateStamp::ToLocal(winter) - winter, 3600 * DateStamp::kTicksPerSecond);
    EXPECT_EQ(DateStamp::ToLocal(summer) - summer, 7200 * DateStamp::kTicksPerSecond);
    if (old) ::setenv("TZ", saved.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
