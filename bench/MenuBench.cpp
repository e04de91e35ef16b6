// The menu scene headless: how long "0_Menu" takes to load, what a frame of each page costs
// (the pages, the level strip, the shop's 3D display and camera glide) with heap
// allocations per frame after warm-up, and what switching the displayed gun or character
// allocates once every model has been shown.
//
//   taskset -c 2 build/release/MenuBench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "app/GameApp.h"
#include "frontend/LevelSelectionHandler.h"
#include "frontend/MenuHandler.h"
#include "frontend/UpgradeManager.h"
#include "state/StaticVariables.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmupFrames = 300;
constexpr int kMeasuredFrames = 3000;

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

bool OpenMenu(zs::GameApp& app, benchmark::State& state) {
    std::string error;
    if (!app.Start(error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    // The game starts on its loading scene, which opens the menu within a few seconds.
    for (int i = 0; i < 600 && app.engine().activeScene().name != "0_Menu"; ++i) app.engine().Step(kFrame);
    app.engine().RunFrames(2, kFrame);
    if (app.engine().activeScene().name != "0_Menu" || !MenuHandler::_instance || !UpgradeManager::_instance) {
        state.SkipWithError("the menu scene did not come up with its MenuHandler and UpgradeManager");
        return false;
    }
    return true;
}

void BM_MenuSceneLoad(benchmark::State& state) {
    zs::GameApp app(zs::GameAppOptions{});
    if (!OpenMenu(app, state)) return;
    for (auto _ : state) {
        if (!app.engine().LoadScene("0_Menu") || !app.engine().lastLoadError().empty()) {
            state.SkipWithError(("load failed: " + app.engine().lastLoadError()).c_str());
            return;
        }
    }
    // The scene built is the whole menu, not a shell of it.
    if (!app.engine().FindAny("ShopStage/Guns/Gun_20") || !app.engine().FindAny("MenuCanvas/CharPage/Btn_SelectChar"))
        state.SkipWithError("the loaded menu lacks its shop");
    state.counters["objects"] = static_cast<double>(app.engine().FindAny("MenuCanvas")->transform().childCount());
}
BENCHMARK(BM_MenuSceneLoad)->Unit(benchmark::kMillisecond);

// 0 main page, 1 level selection, 2 gun page, 3 character page.
void BM_MenuFrame(benchmark::State& state) {
    static const char* const kPages[] = {"main page", "level selection", "gun page", "character page"};
    static const char* const kPaths[] = {"MenuCanvas/MainMenu", "MenuCanvas/LevelSelection", "MenuCanvas/GunPage",
                                         "MenuCanvas/CharPage"};
    const int page = static_cast<int>(state.range(0));
    zs::GameApp app(zs::GameAppOptions{});
    if (!OpenMenu(app, state)) return;
    StaticVariables::_iUnlockedlevels = 12;
    zs::Engine& e = app.engine();
    e.RunFrames(30, kFrame);
    if (page >= 1) MenuHandler::_instance->OnBtnClick("Btn_Play");
    e.RunFrames(30, kFrame);
    if (page >= 2) LevelSelectionHandler::_instance->Select_Level(5);
    e.RunFrames(30, kFrame);
    if (page >= 3) UpgradeManager::_instance->OnBtnClick("Btn_SelectGun");
    e.RunFrames(kWarmupFrames, kFrame);
    const zs::GameObject* shown = e.FindAny(kPaths[page]);
    if (!shown || !shown->activeInHierarchy()) {
        state.SkipWithError((std::string("the ") + kPages[page] + " is not showing").c_str());
        return;
    }
    std::vector<double> ms;
    ms.reserve(kMeasuredFrames);
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = bench::Allocations();
        bench::Trace(std::getenv("ZS_TRACE") != nullptr);
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            e.Step(kFrame);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        bench::Trace(false);
        allocations += bench::Allocations() - before;
    }
    state.counters["p50_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(ms.size());
    state.SetLabel(kPages[page]);
}
BENCHMARK(BM_MenuFrame)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every gun, then every character, shown once; then the same walk again, counted.
void BM_SwitchDisplay(benchmark::State& state) {
    zs::GameApp app(zs::GameAppOptions{});
    if (!OpenMenu(app, state)) return;
    zs::Engine& e = app.engine();
    // Owned, so SELECT moves on to the character page whichever gun is on show.
    StaticVariables::_sUnlockedGuns = std::string(StaticVariables::kGunCount, '1');
    StaticVariables::_sUnlockedChars = std::string(StaticVariables::kCharCount, '1');
    MenuHandler::_instance->OnBtnClick("Btn_Play");
    e.RunFrames(30, kFrame);
    LevelSelectionHandler::_instance->Select_Level(1);
    e.RunFrames(30, kFrame);
    UpgradeManager& shop = *UpgradeManager::_instance.get();
    // Only the switches are counted: SELECT and BACK between the pages store the player's
    // choice (a preference write), which is not the display's doing.
    std::size_t allocations = 0, switches = 0;
    auto walk = [&](bool counted) -> bool {
        std::size_t before = bench::Allocations();
        bench::Trace(counted && std::getenv("ZS_TRACE") != nullptr);
        for (int id = 1; id <= shop.GunCount(); ++id) {
            shop.SelectGun(id);
            e.RunFrames(12, kFrame);
            if (counted && !shop.mg_Guns[id - 1]->activeInHierarchy()) return false;
        }
        bench::Trace(false);
        if (counted) allocations += bench::Allocations() - before;
        shop.OnBtnClick("Btn_SelectGun");
        e.RunFrames(12, kFrame);
        before = bench::Allocations();
        bench::Trace(counted && std::getenv("ZS_TRACE") != nullptr);
        for (int id = 1; id <= shop.CharCount(); ++id) {
            shop.SelectCharacter(id);
            e.RunFrames(30, kFrame);
            if (counted && !shop.mg_Characters[id - 1]->activeInHierarchy()) return false;
        }
        bench::Trace(false);
        if (counted) {
            allocations += bench::Allocations() - before;
            switches += static_cast<std::size_t>(shop.GunCount() + shop.CharCount());
        }
        shop.OnBtnClick("Btn_CloseCharSel");
        e.RunFrames(12, kFrame);
        return true;
    };
    walk(false);
    for (auto _ : state) {
        if (!walk(true)) {
            state.SkipWithError("a switch did not show its model");
            return;
        }
    }
    state.counters["allocs_per_switch"] = static_cast<double>(allocations) / static_cast<double>(switches);
    state.counters["allocs_total"] = static_cast<double>(allocations);
}
BENCHMARK(BM_SwitchDisplay)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
