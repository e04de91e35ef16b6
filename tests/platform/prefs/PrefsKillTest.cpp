// A writer process killed with SIGKILL at random moments must lose no write it reported as
// done, and must leave a sound file every time. CI runs a short version; the durability
// script (scripts/durability.sh CYCLES) sets ZS_DURABILITY_CYCLES for a long one.

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "PrefsTestSupport.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace zs::test {
namespace {

constexpr int kDefaultCycles = 40;

int Cycles() {
    const char* v = std::getenv("ZS_DURABILITY_CYCLES");
    return v && std::atoi(v) > 0 ? std::atoi(v) : kDefaultCycles;
}
constexpr std::uint32_t kMostWritesBeforeKill = 60;

// Op i of a cycle: even ops add a key of their own (int, float or string in turn), odd ops
// overwrite the cycle's counter, so both inserts and updates are cut short.
std::string KeyOf(int cycle, std::uint32_t op) {
    return op % 2 ? fmt::format("counter-{}", cycle) : fmt::format("c{}-{}", cycle, op);
}

PrefValue ValueOf(int cycle, std::uint32_t op) {
    if (op % 2) return static_cast<int>(op);
    switch (op / 2 % 3) {
        case 0:
            return cycle * 100000 + static_cast<int>(op);
        case 1:
            return static_cast<float>(op) + 0.5f;
        default:
            return fmt::format("v{}-{}", cycle, op);
    }
}

[[noreturn]] void RunWriter(const std::filesystem::path& file, int cycle, int reportFd) {
    SqlitePrefsStore store(file);
    for (std::uint32_t op = 0; op < 1000000; ++op) {
        store.Set(KeyOf(cycle, op), ValueOf(cycle, op));
        if (::write(reportFd, &op, sizeof op) != sizeof op) _exit(3);
    }
    _exit(0);
}

// Reads one report; false at end of stream.
bool ReadReport(int fd, std::uint32_t& op) {
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&op);
    while (got < sizeof op) {
        ssize_t n = ::read(fd, bytes + got, sizeof op - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Runs one writer, kills it after `waitFor` reports plus `delayUs`; returns the count of
// writes it reported done.
using Writer = void (*)(const std::filesystem::path& file, int cycle, int reportFd);

std::uint32_t KillWriterOnce(const std::filesystem::path& file, int cycle, std::uint32_t waitFor,
                             int delayUs, Writer writer = &RunWriter) {
    int fds[2];
    if (::pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return 0;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        writer(file, cycle, fds[1]);
        _exit(0);
    }
    ::close(fds[1]);
    std::uint32_t reported = 0;
    std::uint32_t op = 0;
    while (reported < waitFor && ReadReport(fds[0], op)) ++reported;
    ::usleep(static_cast<useconds_t>(delayUs));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    while (ReadReport(fds[0], op)) ++reported;  // reports written before it died
    ::close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "writer ended by itself: " << status;
    return reported;
}

TEST(PrefsKill, WriterKilledAtRandomLosesNoReportedWrite) {
    Log::SetEcho(false);
    TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::uint32_t> writes(0, kMostWritesBeforeKill);
    std::uniform_int_distribution<int> delayUs(0, 3000);

    std::vector<std::uint32_t> reportedPerCycle;
    const int cycles = Cycles();
    std::uint64_t acknowledged = 0, checks = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        const std::uint32_t reported =
            KillWriterOnce(dir.File(), cycle, writes(random), delayUs(random));
        reportedPerCycle.push_back(reported);
        acknowledged += reported;
        ASSERT_EQ(IntegrityCheck(dir.File()), "ok");

        SqlitePrefsStore store(dir.File());
        ASSERT_TRUE(store.IsPersistent());
        ASSERT_TRUE(store.SetAsidePath().empty());
        for (int c = 0; c <= cycle; ++c) {
            const std::uint32_t done = reportedPerCycle[static_cast<std::size_t>(c)];
            for (std::uint32_t op = 0; op < done; op += 2) {
                ASSERT_TRUE(SameValue(store.Find(KeyOf(c, op)), ValueOf(c, op))) << KeyOf(c, op);
                ++checks;
            }
            // Op `done` may have committed without its report; none after it was started.
            EXPECT_EQ(store.Find(KeyOf(c, done + 2 - done % 2)), nullptr);
            const PrefValue* counter = store.Find(KeyOf(c, 1));
            const int lastDone = static_cast<int>(done % 2 ? done - 2 : done - 1);
            if (done >= 2) {
                ASSERT_NE(counter, nullptr);
                const int value = std::get<int>(*counter);
                EXPECT_TRUE(value == lastDone || (done % 2 && value == static_cast<int>(done)))
                    << value;
            }
        }
    }
    std::printf("durability: %d kill cycles, %llu acknowledged writes, %llu checks of a kept write, "
                "integrity_check ok after each\n",
                cycles, static_cast<unsigned long long>(acknowledged), static_cast<unsigned long long>(checks));
    Log::SetEcho(true);
}

// Plain writes (a purchase) between deferred ones (a visit counter), a flush now and then:
// a kill keeps every plain write that returned and every flushed count, and never shows a
// count that was not yet written. Op i: even, Set("paid-<i>"); odd, SetDeferred("visits", i),
// and every 8th a Flush before the report.
[[noreturn]] void RunMixedWriter(const std::filesystem::path& file, int, int reportFd) {
    SqlitePrefsStore store(file);
    for (std::uint32_t op = 0; op < 1000000; ++op) {
        if (op % 2 == 0) {
            store.Set(fmt::format("paid-{}", op), static_cast<int>(op));
        } else {
            store.SetDeferred("visits", static_cast<int>(op));
            if (op % 8 == 7) store.Flush();
        }
        if (::write(reportFd, &op, sizeof op) != sizeof op) _exit(3);
    }
    _exit(0);
}

TEST(PrefsKill, DeferredCountsLoseOnlyTheirLastMomentsAndNeverAPlainWrite) {
    Log::SetEcho(false);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::uint32_t> writes(0, kMostWritesBeforeKill);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    for (int cycle = 0; cycle < Cycles() / 2; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        TempDir dir;
        const std::uint32_t done = KillWriterOnce(dir.File(), cycle, writes(random), delayUs(random), &RunMixedWriter);
        if (!std::filesystem::exists(dir.File())) {  // killed before the store made its file
            EXPECT_EQ(done, 0u);
            continue;
        }
        ASSERT_EQ(IntegrityCheck(dir.File()), "ok");
        SqlitePrefsStore store(dir.File());
        for (std::uint32_t op = 0; op < done; op += 2)
            ASSERT_TRUE(SameValue(store.Find(fmt::format("paid-{}", op)), static_cast<int>(op))) << op;
        const PrefValue* visits = store.Find("visits");
        // The newest op that may have started: `done` (not reported) ran, perhaps in full.
        const int newest = static_cast<int>(done);
        int flushed = -1;  // the last odd op below `done` with a flush before its report
        for (int op = 0; op < newest; ++op)
            if (op % 8 == 7) flushed = op;
        if (flushed >= 0) {
            ASSERT_NE(visits, nullptr);
            EXPECT_GE(std::get<int>(*visits), flushed);
        }
        if (visits) EXPECT_LE(std::get<int>(*visits), newest);
    }
    Log::SetEcho(true);
}

}  // namespace
}  // namespace zs::test
