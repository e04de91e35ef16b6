// A level's start as the player meets it: the scene load, then its first frame (every
// component's Start, the level's set-up) against the frames of play ten seconds on. A first frame far
// above a steady one is a visible hitch. Clips are rendered on disk once (the cache) and
// read after; "cold" starts each run with an empty cache folder, "warm" with the cache of
// the run before, and the process's clips are forgotten between runs either way.
//
//   taskset -c 2 build/release/StartupBench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "gameplay/GameManager.h"
#include "gameplay/ZombieController.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/content/ContentDir.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kSkipFrames = 600;    // 10 s in: the first zombies are out and chasing
constexpr int kSteadyFrames = 300;

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Levels 1, 2 and 3: one on each map.
void BM_LevelStart(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const bool cold = state.range(1) != 0;
    const std::filesystem::path cache = std::filesystem::temp_directory_path() / "zs_startup_bench_clips";
    std::vector<double> load, first, steady;
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) std::filesystem::remove_all(cache);
        auto& clips = zs::AudioClipLibrary::Shared();
        clips.SetDiskCacheDir(cache.string());
        clips.Load(zs::ContentPath("audio/clips.json"));  // forgets the rendered clips
        zs::GameAppOptions options;
        options.level = level;
        options.seed = 7;
        zs::GameApp app(options);
        state.ResumeTiming();
        std::string error;
        const auto t0 = std::chrono::steady_clock::now();
        if (!app.Start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        zs::Log::SetEcho(false);
        const auto t1 = std::chrono::steady_clock::now();
        app.engine().Step(kFrame);
        const auto t2 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSkipFrames; ++i) app.engine().Step(kFrame);
        std::vector<double> frames;
        for (int i = 0; i < kSteadyFrames; ++i) {
            const auto a = std::chrono::steady_clock::now();
            app.engine().Step(kFrame);
            frames.push_back(Ms(a, std::chrono::steady_clock::now()));
        }
        // The premise: the level is running, not stuck on a failed start.
        if (!GameManager::_instance || GameManager::_instance->m_GameState != GameManager::e_GameState::GamePlay ||
            zs::Time::timeScale() != 1 || app.engine().FindObjectsOfType<ZombieController>().empty()) {
            state.SkipWithError("the level is not in play, with zombies out, after its first frames");
            return;
        }
        std::sort(frames.begin(), frames.end());
        load.push_back(Ms(t0, t1));
        first.push_back(Ms(t1, t2));
        steady.push_back(frames[frames.size() / 2]);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["load_ms"] = median(load);
    state.counters["first_frame_ms"] = median(first);
    state.counters["steady_frame_ms"] = median(steady);
    state.counters["first_over_steady"] = median(first) / median(steady);
    state.SetLabel("level " + std::to_string(level) + (cold ? " cold cache" : " warm cache"));
}
BENCHMARK(BM_LevelStart)->ArgsProduct({{1, 2, 3}, {1, 0}})->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
