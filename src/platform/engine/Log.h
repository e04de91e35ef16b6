#pragma once
// Diagnostic log of the engine and the game.
//
// Three kinds of line:
// - Log::Debug/Debugf: the app's diagnostic texts (the framework's "IIII…", "RRRR…" lines,
//   the game's and the services' fixed texts). They pass only while the diagnostic switch
//   (SetEnabled) is on, which the remote configuration's "Debug" value sets; off, they cost
//   one atomic load and format nothing.
// - Log::Info/Warning: the engine's own lines and what a maintainer needs to know (a file
//   in use, a missing sound device, a bot's progress). The switch does not touch them.
// - Log::Error: bad data or a failed operation; always passes.
// Every line that passes is kept in a bounded buffer that tests and the automation driver
// read with Drain(), and is echoed to stderr through spdlog unless echo is off. Debug lines
// are Info-level lines in the buffer and the echo.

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
    static void Debug(std::string_view text) {
        if (Enabled()) Write(LogLevel::Info, text);
    }
    template <class... Args>
    static void Debugf(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled()) Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... Args>
    static void Infof(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view text);

    /// The diagnostic switch: Debug lines pass while it is on (default on; the ad manager
    /// sets it from the configuration at start). Info, Warning and Error lines always pass.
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
