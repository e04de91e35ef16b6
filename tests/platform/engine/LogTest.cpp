/*
 * Checks what the log buffers, read back through Drain, which also empties it. One test covers the
 * enable switch, the other the size limit. Both drain first, since the buffer outlives a single
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace {

TEST(Log, SwitchSilencesDiagnosticLinesOnly) {
    zs::Log::SetEcho(false);
    zs::Log::Drain();
    zs::Log::SetEnabled(false);
    zs::Log::Debug("hidden diagnostic");
    zs::Log::Debugf("hidden {}", 1);
    zs::Log::Info("engine info");
    zs::Log::Warningf("engine warning {}", 2);
    zs::Log::Error("an error");
    zs::Log::SetEnabled(true);
    zs::Log::Debugf("shown {}", 7);
    auto lines = zs::Log::Drain();
    std::vector<std::string> texts;
    for (const auto& l : lines) texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"engine info", "engine warning 2", "an error", "shown 7"}));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].level, zs::LogLevel::Warning);
    // Debugf lines are stored as Info, so the level alone does not tell a diagnostic line from an
    // engine one.
    EXPECT_EQ(lines[3].level, zs::LogLevel::Info);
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
