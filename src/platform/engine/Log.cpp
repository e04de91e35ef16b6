#include "platform/engine/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <mutex>
#include <stdexcept>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace zs {
namespace {

struct LogState {
    std::mutex mutex;  // web workers may log; the buffer is shared
    // A ring of kBufferLines slots, oldest at `head`. Each slot keeps the room of its text,
    // made up front: a line written in play allocates nothing.
    std::vector<LogLine> ring;
    std::size_t head = 0, count = 0;
    std::atomic<bool> enabled{true};
    std::atomic<bool> echo{true};
    std::atomic<int> echoLevel{static_cast<int>(LogLevel::Info)};
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        logger = spdlog::stderr_color_mt("zs");
        logger->set_pattern("%^[%L]%$ %v");
        logger->set_level(spdlog::level::trace);
        ring.resize(Log::kBufferLines);
        for (LogLine& l : ring) l.text.reserve(kLineRoom);
    }
    static constexpr std::size_t kLineRoom = 120;  // most lines fit; a longer one grows its slot once

    std::vector<LogLine> Lines() const {
        std::vector<LogLine> out;
        out.reserve(count);
        for (std::size_t i = 0; i < count; ++i) out.push_back(ring[(head + i) % ring.size()]);
        return out;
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
        LogLine* slot = nullptr;
        if (s.count < s.ring.size()) {
            slot = &s.ring[(s.head + s.count++) % s.ring.size()];
        } else {
            slot = &s.ring[s.head];
            s.head = (s.head + 1) % s.ring.size();
        }
        slot->level = level;
        slot->text.assign(text);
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
    std::vector<LogLine> out = s.Lines();  // copies: the slots keep their room
    s.head = s.count = 0;
    return out;
}

std::vector<LogLine> Log::Peek() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.Lines();
}

// Null restores the aborting default, so g_assert is never null.
void SetAssertHandler(AssertHandler handler) { g_assert = handler ? handler : &DefaultAssert; }

void AssertFailed(const char* expr, const char* file, int line, const char* msg) {
    g_assert.load()(expr, file, line, msg);
    std::abort();  // a handler that returns is treated as fatal
}

}  // namespace zs
