#include "platform/engine/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <stdexcept>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace zs {
namespace {

struct LogState {
    std::mutex mutex;  // web workers may log; the buffer is shared
    std::deque<LogLine> lines;
    std::atomic<bool> enabled{true};
    std::atomic<bool> echo{true};
    std::atomic<int> echoLevel{static_cast<int>(LogLevel::Info)};
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        logger = spdlog::stderr_color_mt("zs");
        logger->set_pattern("%^[%L]%$ %v");
        logger->set_level(spdlog::level::trace);
    }
};

// Never destroyed: objects torn down at exit (the shared HTTP client ending its requests)
// still log after every function-local static is gone.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

void DefaultAssert(const char* expr, const char* file, int line, const char* msg) {
    std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", expr, msg ? msg : "", file, line);
    std::abort();
}

std::atomic<AssertHandler> g_assert{&DefaultAssert};

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.lines.size() >= kBufferLines) s.lines.pop_front();
        s.lines.push_back(LogLine{level, std::string(text)});
    }
    if (s.echo.load(std::memory_order_relaxed) &&
        static_cast<int>(level) >= s.echoLevel.load(std::memory_order_relaxed)) {
        switch (level) {
            case LogLevel::Info: s.logger->info("{}", text); break;
            case LogLevel::Warning: s.logger->warn("{}", text); break;
            case LogLevel::Error: s.logger->error("{}", text); break;
        }
    }
}

void Log::SetEnabled(bool on) { State().enabled = on; }
bool Log::Enabled() { return State().enabled.load(std::memory_order_relaxed); }
void Log::SetEcho(bool on) { State().echo = on; }
void Log::SetEchoLevel(LogLevel level) { State().echoLevel = static_cast<int>(level); }

std::vector<LogLine> Log::Drain() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out(std::make_move_iterator(s.lines.begin()),
                             std::make_move_iterator(s.lines.end()));
    s.lines.clear();
    return out;
}

std::vector<LogLine> Log::Peek() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

void SetAssertHandler(AssertHandler handler) { g_assert = handler ? handler : &DefaultAssert; }

void AssertFailed(const char* expr, const char* file, int line, const char* msg) {
    g_assert.load()(expr, file, line, msg);
    std::abort();  // a handler that returns is treated as fatal
}

}  // namespace zs
