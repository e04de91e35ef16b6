#pragma once
// Diagnostic log of the engine and the game.
//
// Game diagnostics go through Log::Info/Warning; the global switch (SetEnabled) turns them
// off, as the remote configuration's debug value does. Errors always pass: they name bad
// data or a failed operation, and a maintainer needs them whatever the switch says.
// Every line that passes is kept in a bounded buffer that tests and the automation driver
// read with Drain(), and is echoed to stderr through spdlog unless echo is off.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace zs {

enum class LogLevel : std::uint8_t { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... Args>
    static void Infof(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled()) Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled()) Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view text);

    /// Global switch for Info and Warning lines (default on).
    static void SetEnabled(bool on);
    static bool Enabled();

    /// Echo to stderr (default on). The headless runner turns it off when stdout is the
    /// driver channel and it logs to a file instead.
    static void SetEcho(bool on);

    /// Lowest level echoed to stderr; all passing lines are still buffered.
    static void SetEchoLevel(LogLevel level);

    /// Lines written since the last drain, oldest first; at most kBufferLines are kept.
    static std::vector<LogLine> Drain();

    /// Lines written since the last drain, without clearing them.
    static std::vector<LogLine> Peek();

    static constexpr std::size_t kBufferLines = 4096;
};

/// Programmer errors: a failed assertion calls the handler, which aborts by default. Tests
/// install a handler that throws so the failure can be checked.
using AssertHandler = void (*)(const char* expr, const char* file, int line, const char* msg);
void SetAssertHandler(AssertHandler handler);
[[noreturn]] void AssertFailed(const char* expr, const char* file, int line, const char* msg);

}  // namespace zs

#define ZS_ASSERT(cond, msg) \
    do { \
        if (!(cond)) ::zs::AssertFailed(#cond, __FILE__, __LINE__, (msg)); \
    } while (0)
