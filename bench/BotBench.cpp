// The autoplay bot plays all 20 levels in turn, headless at the game's frame time of 1/60 s,
// as one run: "NEXT" after a win, the next level's map after a loss. Reports how many it
// won and how fast the game ran: game seconds per wall second (the target is 200 or more
// on one core). BotLevel/N plays one level, for a quicker look; BotCharacter/N plays all 20
// with character N (Char_NN and its own gun) and reports its win rate.
//
//   taskset -c 2 build/release/BotBench
//   taskset -c 2 build/release/BotBench --benchmark_filter=BotCharacter/4/

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/BotRun.h"
#include "app/GameApp.h"
#include "platform/engine/Log.h"

namespace {

constexpr float kFrame = 1.0f / 60;

std::unique_ptr<zs::GameApp> Start(int level, int character) {
    zs::Log::SetEcho(false);
    zs::GameAppOptions o;
    o.seed = 1;
    o.level = level;
    o.character = character;
    auto app = std::make_unique<zs::GameApp>(o);
    std::string error;
    if (!app->Start(error)) std::fprintf(stderr, "BotBench: %s\n", error.c_str());
    return app;
}

// Plays levels `first` to `last` as one run with `character` (0: the first, as a fresh
// install has it); only the play is timed.
void PlayTimed(benchmark::State& state, int first, int last, int character = 0) {
    for (auto _ : state) {
        state.PauseTiming();
        auto app = Start(first, character);
        zs::BotRun run(*app, [&app] {
            app->engine().Step(kFrame);
            zs::Log::Drain();  // nobody reads the lines: keep the buffer from holding them
        }, zs::BotRunOptions{.character = character});
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const std::vector<zs::BotLevelResult> results = run.PlayLevels(first, last, [](const zs::BotLevelResult& r) {
            std::fprintf(stderr, "%s\n", r.Line().c_str());
        });
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        int won = 0;
        double game = 0;
        for (const zs::BotLevelResult& r : results) {
            won += r.won ? 1 : 0;
            game += static_cast<double>(r.frames) * kFrame;
        }
        state.counters["won"] = won;
        state.counters["winRate"] = results.empty() ? 0 : static_cast<double>(won) / static_cast<double>(results.size());
        state.counters["gameSeconds"] = game;
        state.counters["xRealTime"] = wall > 0 ? game / wall : 0;
    }
}

void BM_BotAllLevels(benchmark::State& state) { PlayTimed(state, 1, 20); }
BENCHMARK(BM_BotAllLevels)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_BotLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    PlayTimed(state, level, level);
}
BENCHMARK(BM_BotLevel)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_BotCharacter(benchmark::State& state) { PlayTimed(state, 1, 20, static_cast<int>(state.range(0))); }
BENCHMARK(BM_BotCharacter)->DenseRange(1, 14)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
