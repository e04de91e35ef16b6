// The monetisation framework's costs: RunActions of every page and action, the adapter's
// per-frame step with nothing pending, heap allocations per frame of the framework in
// steady play, and the game time from start to the menu. The app runs headless from its
// loading scene (log switch off, as the configuration leaves it); without a menu scene in
// the build a bare one stands in.
//
//   ./scripts/build.sh release AdsBench && build/release/AdsBench

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "AllocationCounter.h"
#include "app/GameApp.h"
#include "monetisation/AdController.h"
#include "monetisation/AdManager.h"
#include "platform/ads/Ads.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/net/Network.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace {

constexpr float kFrame = 1.0f / 60;

std::unique_ptr<zs::GameApp> StartApp(benchmark::State& state) {
    zs::Log::SetEcho(false);
    zs::Network::SetCommandLine(false);  // the defaults rule; nothing waits on a download
    auto app = std::make_unique<zs::GameApp>(zs::GameAppOptions{.headless = true, .seed = 1});
    if (!app->engine().HasScene(AdManager::kMenuScene))
        app->engine().RegisterScene(AdManager::kMenuScene, 1, [](zs::Engine& e) { e.CreateObject("MenuStandIn"); });
    zs::ads::Ads::Simulated()->settings().followReachability = false;
    std::string error;
    if (!app->Start(error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    app->engine().RunFrames(600, kFrame);  // menu at 3 s, launch action at 6 s, first video loaded
    if (!AdManager::instance.get() || !AdController::Instance.get() ||
        app->engine().activeScene().name != AdManager::kMenuScene) {
        state.SkipWithError("premise: the framework did not come through the loading scene to the menu");
        return nullptr;
    }
    if (zs::Log::Enabled()) {
        state.SkipWithError("premise: the diagnostic log is on; the configuration leaves it off");
        return nullptr;
    }
    return app;
}

void BM_RunActionsPage(benchmark::State& state) {
    auto app = StartApp(state);
    if (!app) return;
    AdManager& am = *AdManager::instance.get();
    const auto page = static_cast<PageType>(state.range(0));
    for (auto _ : state) am.RunActions(page, 5, 0);
    state.SetLabel(Ad_Configs::PageLabel(static_cast<int>(page)));
}
BENCHMARK(BM_RunActionsPage)->DenseRange(0, Ad_Configs::kPageCount - 1);

// The two pages that count visits store the count as a deferred write. Here each visit
// comes after 300 ms of nothing (a player reaching the page), with the caches gone cold,
// next to the same with the store in memory.
void BM_RunActionsPageAfterIdle(benchmark::State& state) {
    auto app = StartApp(state);
    if (!app) return;
    auto* store = dynamic_cast<zs::SqlitePrefsStore*>(zs::Prefs::Store().get());
    if (!store || !store->IsPersistent()) {
        state.SkipWithError("premise: the app's preference file is not in use");
        return;
    }
    // 1: the same with the store in memory, to tell the wake-up from caches gone cold.
    auto previous = zs::Prefs::Store();
    if (state.range(1)) zs::Prefs::Use(std::make_shared<zs::MemoryPrefsStore>());
    AdManager& am = *AdManager::instance.get();
    const auto page = static_cast<PageType>(state.range(0));
    for (auto _ : state) {
        std::this_thread::sleep_for(zs::SqlitePrefsStore::kDeferredWindow + std::chrono::milliseconds(50));
        if (store->PendingDeferred() != 0) {
            state.SkipWithError("premise: the writer did not commit within its window");
            return;
        }
        const auto t0 = std::chrono::steady_clock::now();
        am.RunActions(page, 5, 0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    zs::Prefs::Use(previous);
    state.SetLabel(std::string(Ad_Configs::PageLabel(static_cast<int>(page))) + (state.range(1) ? " memory store" : ""));
}
BENCHMARK(BM_RunActionsPageAfterIdle)
    ->Args({1, 0})->Args({2, 0})->Args({1, 1})
    ->Iterations(40)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The two pages that count visits store the count: the same with the store in memory, to
// tell the framework's own cost from the store's.
void BM_RunActionsPageMemoryStore(benchmark::State& state) {
    auto app = StartApp(state);
    if (!app) return;
    auto previous = zs::Prefs::Store();
    zs::Prefs::Use(std::make_shared<zs::MemoryPrefsStore>());
    AdManager& am = *AdManager::instance.get();
    const auto page = static_cast<PageType>(state.range(0));
    for (auto _ : state) am.RunActions(page, 5, 0);
    zs::Prefs::Use(previous);
    state.SetLabel(Ad_Configs::PageLabel(static_cast<int>(page)));
}
BENCHMARK(BM_RunActionsPageMemoryStore)->Arg(1)->Arg(2);

void BM_RunActionsAction(benchmark::State& state) {
    auto app = StartApp(state);
    if (!app) return;
    AdManager& am = *AdManager::instance.get();
    const auto action = static_cast<Actiontype>(state.range(0));
    // Launch_Ad shows once a launch: keep its switch on, so every run takes the gate.
    for (auto _ : state) {
        am.M_Ad_Configs.M_Ad_ButtonAction[0].IsActive = true;
        am.RunActions(action, 5, 0);
    }
    state.SetLabel(Ad_Configs::ActionLabel(static_cast<int>(action)));
}
BENCHMARK(BM_RunActionsAction)->DenseRange(0, Ad_Configs::kActionCount - 1);

// What the adapter does each frame: the network's delivery and the reward flag.
void BM_AdapterStepIdle(benchmark::State& state) {
    auto app = StartApp(state);
    if (!app) return;
    app->engine().RunFrames(120, kFrame);  // every answer in
    auto* net = zs::ads::Ads::Simulated();
    AdController& ac = *AdController::Instance.get();
    if (net->showing() || ac.IsRewardedAdFinished) {
        state.SkipWithError("premise: something is pending");
        return;
    }
    double now = app->engine().clock().unscaledTime;
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        net->DeliverEvents(now);
        ac.Update();
        now += 1e-9;
    }
    state.counters["allocs"] = double(bench::Allocations() - before);
}
BENCHMARK(BM_AdapterStepIdle);

// Whole frames in the menu with the framework alive: what it allocates per frame.
void BM_FrameworkFrame(benchmark::State& state) {
    auto app = StartApp(state);
    if (!app) return;
    app->engine().RunFrames(120, kFrame);
    const std::size_t before = bench::Allocations();
    std::size_t frames = 0;
    for (auto _ : state) {
        app->engine().Step(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? double(bench::Allocations() - before) / double(frames) : 0;
}
BENCHMARK(BM_FrameworkFrame);

// Game time from the first frame to the menu scene being active.
void BM_LoadingToMenu(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        zs::Log::SetEcho(false);
        zs::Network::SetCommandLine(false);
        zs::GameApp app(zs::GameAppOptions{.headless = true, .seed = 1});
        if (!app.engine().HasScene(AdManager::kMenuScene))
            app.engine().RegisterScene(AdManager::kMenuScene, 1, [](zs::Engine& e) { e.CreateObject("MenuStandIn"); });
        std::string error;
        if (!app.Start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        int frames = 0;
        while (app.engine().activeScene().name != AdManager::kMenuScene && frames < 6000) {
            app.engine().Step(kFrame);
            ++frames;
        }
        if (frames >= 6000) {
            state.SkipWithError("the menu never opened");
            return;
        }
        seconds = zs::Time::time();
    }
    state.counters["game_seconds_to_menu"] = seconds;
}
BENCHMARK(BM_LoadingToMenu)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
