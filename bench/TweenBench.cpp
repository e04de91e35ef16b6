// One frame of the tween engine with 1,000 running tweens (target: <= 100 us per frame):
// a mix of value tweens with a callback, scale tweens, looping punches and world moves.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace {

void BM_TweenFrame1000(benchmark::State& state) {
    zs::Log::SetEcho(false);
    zs::Engine engine;
    std::vector<zs::GameObject*> objs;
    for (int i = 0; i < 250; ++i) objs.push_back(engine.CreateObject("T"));
    float sink = 0;
    zs::TweenDef d;
    d.time = 1e6f;  // never end during the run
    d.loop = zs::LoopType::pingPong;
    for (zs::GameObject* o : objs) {
        zs::Tween::Value(o, 0.0f, 1.0f, d, [&sink](float v) { sink += v; });
        zs::Tween::ScaleTo(o, zs::Vec3(2), d);
        zs::TweenDef w = d;
        w.local = false;
        zs::Tween::MoveTo(o, zs::Vec3(5, 0, 0), w);
        zs::TweenDef p = d;
        p.time = 0.5f;
        p.loop = zs::LoopType::loop;
        zs::Tween::PunchScale(o, zs::Vec3(0.1f), p);
    }
    engine.Step(0.016f);
    auto& system = zs::Tween::System();
    if (system.activeCount() != 1000) state.SkipWithError("expected 1000 tweens");
    for (auto _ : state) {
        system.OnUpdate(engine, 0.016f);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_TweenFrame1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
