/*
 * Checks which messages the log buffer keeps when diagnostics are switched off and when more lines
 * arrive than it can hold.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace {

TEST(Log, SwitchSilencesDiagnosticsButNotErrors) {
    zs::Log::SetEcho(false);
    // The buffer is shared, so lines from earlier tests must go first.
    zs::Log::Drain();
    zs::Log::SetEnabled(false);
    zs::Log::Info("hidden info");
    zs::Log::Warning("hidden warning");
    zs::Log::Error("shown error");
    zs::Log::SetEnabled(true);
    zs::Log::Infof("shown {}", 7);
    auto lines = zs::Log::Drain();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "shown error");
    EXPECT_EQ(lines[0].level, zs::LogLevel::Error);
    EXPECT_EQ(lines[1].text, "shown 7");
    EXPECT_TRUE(zs::Log::Drain().empty());
}

TEST(Log, BufferKeepsOnlyTheNewestLines) {
    zs::Log::SetEcho(false);
    zs::Log::Drain();
    for (std::size_t i = 0; i < zs::Log::kBufferLines + 10; ++i) zs::Log::Infof("line {}", i);
    auto lines = zs::Log::Drain();
    ASSERT_EQ(lines.size(), zs::Log::kBufferLines);
    EXPECT_EQ(lines.front().text, "line 10");
}

}  // namespace
