// The analytics gate and the local event log.
//
//   ./scripts/build.sh release AnalyticsBench && build/release/AnalyticsBench
//
// - GateClosed: LogFirebaseEvent before the dependency answer (the flag read, the debug
//   line switched off as the configuration's "Debug" does, the drop). Target: <= 20 ns.
//   GateClosedDebugOn: the same with the debug line written, for comparison.
// - GateOpenAppend: an event through the open gate into the local log, amortised over a
//   batch of 1000 that ends with the writer's commit (Flush). Target: <= 5 us an event.
//   The caller's side only queues the event (GateOpenCallerSide shows its cost): the
//   SQLite work is on the log's writer thread, never on the frame's path.
// Each run checks its premise and fails loudly when it does not hold: the closed gate
// drops every event, and every event the open gate accepted is in the file after a clean
// close (nothing acknowledged is lost).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/analytics/LocalAnalyticsService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "services/FirebaseController.h"

namespace {

std::filesystem::path g_dir;
int g_run = 0;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "AnalyticsBench: premise broken: %s\n", why.c_str());
    std::exit(1);
}

struct World {
    std::filesystem::path file = g_dir / ("events-" + std::to_string(++g_run) + ".sqlite3");
    std::shared_ptr<zs::LocalAnalyticsService> analytics;
    zs::Engine engine;
    FirebaseController* gate = nullptr;

    explicit World(bool open) {
        zs::DependencyCheckPlan plan;
        plan.hold = true;  // a closed gate stays closed for the whole run
        analytics = std::make_shared<zs::LocalAnalyticsService>(std::make_unique<zs::EventLog>(file), plan);
        zs::AnalyticsService::Install(analytics);
        engine.BeginBuild();
        gate = engine.CreateObject("Services")->AddComponent<FirebaseController>();
        engine.EndBuild();
        engine.RunFrames(1, 1 / 60.f);  // Start: the check is asked for
        if (open) {
            analytics->Answer();
            if (!analytics->WaitAnswered(10) || !gate->IsFirebaseInitialized) Fail("the gate did not open");
        }
    }
    ~World() { zs::AnalyticsService::Install(nullptr); }
};

const std::string kName = "Lvl_7_PauseClick";
const std::string kEmpty;

void GateClosed(benchmark::State& state, bool debugLine) {
    zs::Log::SetEcho(false);
    zs::Log::SetEnabled(debugLine);
    World w(false);
    for (auto _ : state) w.gate->LogFirebaseEvent(kName, kEmpty, kEmpty);
    if (w.analytics->accepted() != 0 || w.analytics->log()->appended() != 0) Fail("a closed gate let an event through");
    zs::Log::SetEnabled(true);
    zs::Log::Drain();
}

void GateOpenAppend(benchmark::State& state) {
    zs::Log::SetEcho(false);
    zs::Log::SetEnabled(false);
    std::uint64_t sent = 0;
    std::filesystem::path file;
    {
        World w(true);
        file = w.file;
        for (auto _ : state) {
            for (int i = 0; i < 1000; ++i) w.gate->LogFirebaseEvent(kName, kEmpty, kEmpty);
            w.analytics->log()->Flush();
            sent += 1000;
        }
        if (w.analytics->accepted() != sent) Fail("the open gate dropped events");
    }  // a clean close
    std::vector<zs::LoggedEvent> events;
    std::string error;
    if (!zs::EventLog::ReadFile(file, events, error)) Fail(error);
    if (events.size() != std::min<std::uint64_t>(sent, zs::EventLogOptions{}.maxEvents))
        Fail("the file holds " + std::to_string(events.size()) + " of " + std::to_string(sent) + " events");
    state.SetItemsProcessed(static_cast<std::int64_t>(sent));
    zs::Log::SetEnabled(true);
}

void GateOpenCallerSide(benchmark::State& state) {
    zs::Log::SetEcho(false);
    zs::Log::SetEnabled(false);
    World w(true);
    std::uint64_t sent = 0;
    for (auto _ : state) {
        w.gate->LogFirebaseEvent(kName, kEmpty, kEmpty);
        ++sent;
    }
    w.analytics->log()->Flush();  // after the timed loop
    if (w.analytics->log()->committed() != sent) Fail("events queued but not committed");
    zs::Log::SetEnabled(true);
}

BENCHMARK_CAPTURE(GateClosed, DebugOff, false)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(GateClosed, DebugOn, true)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(GateOpenAppend)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(GateOpenCallerSide)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    const char* base = std::getenv("ZS_BENCH_DIR");
    std::string pattern =
        ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "zs-analytics-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) Fail("cannot make a folder from " + pattern);
    g_dir = pattern;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    return 0;
}
