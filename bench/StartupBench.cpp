// A level's start as the player meets it: the game opens on its menu, the menu loads the
// level (between two frames, as its play button's load at the end of its frame), and the
// level's first frame (every component's Start, the level's set-up) is timed against the
// frames of the same level in a fight 15 s on: LevelBench's frame (LevelPlay.h), 30 zombies,
// the bot playing, a grenade a second. A first frame far above a steady one is a visible
// hitch. Clips are rendered on disk once (the cache) and read after; "cold" starts each run
// with an empty cache folder, "warm" with the cache of the run before, and the process's
// clips are forgotten between runs either way. The levels are the time-based ones, one on
// each map (13 office, 17 car park, 9 railway station): only they keep a fight going.
//
// The premise is checked as LevelBench checks it (the player on the map and moving, the
// level in play, blasts that reach zombies), and the menu must be up before the level is
// asked for; a run that breaks it fails loudly.
//
//   taskset -c 2 build/release/StartupBench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LevelPlay.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/content/ContentDir.h"

namespace {

void BM_LevelStart(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const bool cold = state.range(1) != 0;
    const std::filesystem::path cache = std::filesystem::temp_directory_path() / "zs_startup_bench_clips";
    std::vector<double> load, first, steady;
    std::size_t firstAllocations = 0;
    for (auto _ : state) {
        if (cold) std::filesystem::remove_all(cache);
        auto& clips = zs::AudioClipLibrary::Shared();
        clips.SetDiskCacheDir(cache.string());
        clips.Load(zs::ContentPath("audio/clips.json"));  // forgets the rendered clips
        bench::Figures f;
        try {
            f = bench::Play({.level = level, .zombies = 30, .fromMenu = true});
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        load.push_back(f.loadMs);
        first.push_back(f.firstFrameMs);
        steady.push_back(bench::Percentile(f.ms, 0.5));
        firstAllocations = std::max(firstAllocations, f.firstFrameAllocations);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["load_ms"] = median(load);
    state.counters["first_frame_ms"] = median(first);
    state.counters["first_frame_max_ms"] = *std::max_element(first.begin(), first.end());
    state.counters["first_frame_allocs"] = static_cast<double>(firstAllocations);
    state.counters["steady_frame_ms"] = median(steady);
    state.counters["first_over_steady"] = median(first) / median(steady);
    state.SetLabel("level " + std::to_string(level) + (cold ? " cold cache" : " warm cache"));
}
BENCHMARK(BM_LevelStart)->ArgsProduct({{13, 17, 9}, {1, 0}})->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
