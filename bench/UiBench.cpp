// UI hit testing over a screen of 200 controls: the raycaster alone (cached rectangles,
// the normal case) and with every rectangle invalidated first (a screen being laid out
// again, e.g. a tween moving the root), plus a full tap through the event system.
//
// The screen: a full-screen background, 10 panels of 18 image buttons each, and a HUD
// strip of 9 images on a second canvas with a higher sort order: 200 graphics with a
// raycast target.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiEventSystem.h"

namespace {

using namespace zs;

struct UiScreen {
    Engine engine;
    GameObject* root = nullptr;
    int graphics = 0;

    UiScreen() {
        Log::SetEcho(false);
        Screen::Set(1920, 1080);
        root = MakeCanvas("MenuCanvas", 0);
        Place(root, "Background", {0, 0}, {1, 1}, {0, 0});
        for (int p = 0; p < 10; ++p) {
            GameObject* panel =
                Place(root, "Panel", {p * 0.1f, 0.1f}, {p * 0.1f + 0.1f, 0.9f}, {-8, -8});
            for (int b = 0; b < 18; ++b) {
                const float y = b / 18.0f;
                GameObject* btn = Place(panel, "Btn", {0, y}, {1, y + 1 / 18.0f}, {-6, -4});
                btn->AddComponent<Button>();
            }
        }
        GameObject* hud = MakeCanvas("HudCanvas", 10);
        for (int i = 0; i < 9; ++i)
            Place(hud, "Hud", {i / 9.0f, 0.92f}, {(i + 1) / 9.0f, 1}, {-4, -4});
    }

    GameObject* MakeCanvas(const char* name, int order) {
        GameObject* go = engine.CreateObject(name);
        go->AddComponent<Canvas>()->sortingOrder = order;
        go->AddComponent<CanvasScaler>()->SetReferenceResolution({1280, 720});
        go->AddComponent<GraphicRaycaster>();
        return go;
    }

    GameObject* Place(GameObject* parent, const char* name, Vec2 amin, Vec2 amax, Vec2 sizeDelta) {
        GameObject* go = engine.CreateObject(name, &parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(amin, amax);
        rt->SetSizeDelta(sizeDelta);
        go->AddComponent<Image>();
        ++graphics;
        return go;
    }
};

std::vector<Vec2> Points() {
    std::vector<Vec2> pts;
    for (int i = 0; i < 64; ++i) pts.push_back({(i * 389) % 1920 + 0.5f, (i * 211) % 1080 + 0.5f});
    return pts;
}

void BM_HitTest200(benchmark::State& state) {
    UiScreen screen;
    const auto pts = Points();
    std::vector<UiHit> hits;
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        GraphicRaycaster::RaycastAll(pts[i++ % pts.size()], hits);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["graphics"] = screen.graphics;
    state.counters["hits/test"] =
        static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitTest200);

void BM_HitTest200_RelaidOut(benchmark::State& state) {
    UiScreen screen;
    const auto pts = Points();
    std::vector<UiHit> hits;
    std::size_t i = 0;
    for (auto _ : state) {
        // Moving the canvas's transform invalidates every cached rectangle below it.
        screen.root->transform().SetLocalPosition({0, 0, 0});
        GraphicRaycaster::RaycastAll(pts[i++ % pts.size()], hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_HitTest200_RelaidOut);

void BM_TapThroughEventSystem(benchmark::State& state) {
    UiScreen screen;
    auto* events =
        static_cast<UiEventSystem*>(screen.engine.AddSystem(std::make_unique<UiEventSystem>()));
    const auto pts = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        const Vec2 p = pts[i++ % pts.size()];
        events->ProcessTouch({0, TouchPhase::Began, p});
        events->ProcessTouch({0, TouchPhase::Ended, p});
    }
}
BENCHMARK(BM_TapThroughEventSystem);

}  // namespace

BENCHMARK_MAIN();
