// The frame in which a wave comes: every spawn point of a wave fires at one moment, so a
// whole wave (up to 14 zombies on level 20) is cloned, dressed and put on the navigation
// mesh in one frame. Plays the biggest wave levels headless with every zombie killed a
// second after it appears (outside the timed frame), and reports the wave frames' time and
// heap allocations against the frames that follow, with the wave up and chasing.
//
// The bench checks its premise and fails loudly otherwise: each wave of the level arrives
// whole in one frame, and the level is won.
//
//   taskset -c 2 build/release/WaveBench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "app/GameApp.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/ZombieController.h"
#include "platform/engine/Log.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kKillAfter = 1.0f;

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_WaveFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<double> waveMs, afterMs;
    std::size_t waveAllocs = 0, biggest = 0;
    for (auto _ : state) {
        zs::GameAppOptions options;
        options.level = level;
        options.seed = 7;
        zs::GameApp app(options);
        std::string error;
        if (!app.Start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        zs::Log::SetEcho(false);
        zs::Engine& e = app.engine();
        std::map<ZombieController*, double> appeared;
        std::vector<int> waveSizes;  // zombies that appeared in each wave frame
        double t = 0;
        int lastWave = -1;
        for (int frame = 0; frame < 60 * 600; ++frame, t += kFrame) {
            const std::size_t before = bench::Allocations();
            const auto a = std::chrono::steady_clock::now();
            e.Step(kFrame);
            const double ms = Ms(a, std::chrono::steady_clock::now());
            const std::size_t allocs = bench::Allocations() - before;
            const GameManager* gm = GameManager::_instance.get();
            if (!gm || gm->m_GameState != GameManager::e_GameState::GamePlay) {
                if (gm && gm->m_GameState == GameManager::e_GameState::LC) break;
                continue;
            }
            std::size_t fresh = 0;
            for (ZombieController* z : e.FindObjectsOfType<ZombieController>()) {
                if (z->mb_isDead) continue;
                auto [it, added] = appeared.try_emplace(z, t);
                fresh += added;
                if (!added && t - it->second >= kKillAfter) {
                    z->ApplyDamege(1000, 0);
                    z->ApplyDamege(1000, 0);
                    appeared.erase(it);
                }
            }
            if (fresh >= 2) {
                lastWave = frame;
                waveSizes.push_back(static_cast<int>(fresh));
                waveMs.push_back(ms);
                waveAllocs += allocs;
                biggest = std::max(biggest, fresh);
            } else if (lastWave >= 0 && frame - lastWave < 55) {
                afterMs.push_back(ms);  // the same wave up and chasing, before the first kill
            }
        }
        const LevelInfo* info = GameManager::RunningLevel();
        const GameManager* gm = GameManager::_instance.get();
        if (!gm || gm->m_GameState != GameManager::e_GameState::LC || !info) {
            state.SkipWithError("the level was not won");
            return;
        }
        // The premise: each wave came whole in one frame.
        std::size_t spawns = 0;
        for (const auto& w : info->m_LevelData.m_Waves) spawns += w._tempCount;
        int seen = 0;
        for (int n : waveSizes) seen += n;
        if (waveSizes.size() != info->m_LevelData.m_Waves.size() || static_cast<std::size_t>(seen) != spawns) {
            state.SkipWithError("the waves did not each arrive in one frame");
            return;
        }
    }
    std::sort(waveMs.begin(), waveMs.end());
    state.counters["wave_frame_median_ms"] = Median(waveMs);
    state.counters["wave_frame_max_ms"] = waveMs.empty() ? 0 : waveMs.back();
    state.counters["after_wave_frame_median_ms"] = Median(afterMs);
    state.counters["biggest_wave"] = static_cast<double>(biggest);
    state.counters["allocs_per_wave_frame"] =
        waveMs.empty() ? 0 : static_cast<double>(waveAllocs) / static_cast<double>(waveMs.size());
    state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(BM_WaveFrame)->Arg(14)->Arg(18)->Arg(20)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
