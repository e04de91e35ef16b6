// Frame dispatch, delayed calls and timed sequences at 10,000 each, with an allocation
// count over steady frames (global operator new is counted in this binary).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

namespace {

constexpr int kCount = 10000;
constexpr float kFrame = 1.0f / 60;

class Ticker : public zs::Component {
    ZS_COMPONENT(Ticker)
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    void Tick() { ++ticks; }
};

}  // namespace

ZS_REFLECT(Ticker) { t.op("Tick", &Ticker::Tick); }

namespace {

struct Base {
    virtual ~Base() = default;
    virtual void Update() = 0;
};
struct Derived : Base {
    int ticks = 0;
    void Update() override { ++ticks; }
};
// Same stride as the smallest component (one cache line), to compare like with like.
struct alignas(64) Derived64 : Base {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Frames run in steady state after warm-up; reports allocations per frame.
template <class Setup>
void RunFrames(benchmark::State& state, Setup setup, int perFrameUnits) {
    zs::Log::SetEcho(false);
    zs::Engine engine;
    setup(engine);
    engine.RunFrames(10, kFrame);  // warm-up: Start, list growth, heap capacity
    std::size_t before = bench::Allocations();
    std::size_t frames = 0;
    for (auto _ : state) {
        engine.Step(kFrame);
        ++frames;
    }
    std::size_t allocs = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;
    state.counters["ns_per_unit"] = benchmark::Counter(
        double(frames) * perFrameUnits, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class D>
void BM_EmptyVirtualLoop(benchmark::State& state) {
    std::vector<D> owned(kCount);
    std::vector<Base*> items;
    for (auto& d : owned) items.push_back(&d);
    for (auto _ : state) {
        for (Base* b : items) b->Update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_unit"] = benchmark::Counter(
        double(state.iterations()) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EmptyVirtualLoop<Derived>);
BENCHMARK(BM_EmptyVirtualLoop<Derived64>);

void BM_FrameDispatch(benchmark::State& state) {
    RunFrames(state, [](zs::Engine& e) {
        for (int i = 0; i < kCount; ++i) e.CreateObject("T")->AddComponent<Ticker>();
    }, kCount);
}
BENCHMARK(BM_FrameDispatch);

// The same components walked by a bare loop: separates memory cost from engine overhead.
void BM_BareLoopOverComponents(benchmark::State& state) {
    zs::Log::SetEcho(false);
    zs::Engine engine;
    std::vector<zs::Component*> items;
    for (int i = 0; i < kCount; ++i) items.push_back(engine.CreateObject("T")->AddComponent<Ticker>());
    for (auto _ : state) {
        for (zs::Component* c : items) c->Update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_unit"] = benchmark::Counter(
        double(state.iterations()) * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes"] = sizeof(Ticker);
}
BENCHMARK(BM_BareLoopOverComponents);

void BM_EmptyFrame(benchmark::State& state) {
    RunFrames(state, [](zs::Engine&) {}, 1);
}
BENCHMARK(BM_EmptyFrame);

// Every call comes due each frame, so a frame is 10,000 resumes.
void BM_DelayedCalls(benchmark::State& state) {
    RunFrames(state, [](zs::Engine& e) {
        zs::GameObject* holder = e.CreateObject("Holder");
        for (int i = 0; i < kCount; ++i) {
            auto* t = holder->AddComponent<Ticker>();
            t->SetEnabled(false);  // only the delayed call runs
            t->InvokeRepeating("Tick", 0, kFrame * 0.5f);
        }
    }, kCount);
}
BENCHMARK(BM_DelayedCalls);

zs::Sequence EveryFrame(int& ticks) {
    while (true) {
        co_await zs::seconds(kFrame * 0.5f);
        ++ticks;
    }
}

void BM_Sequences(benchmark::State& state) {
    static int ticks = 0;
    RunFrames(state, [](zs::Engine& e) {
        zs::GameObject* holder = e.CreateObject("Holder");
        auto* t = holder->AddComponent<Ticker>();
        t->SetEnabled(false);
        for (int i = 0; i < kCount; ++i) t->StartCoroutine(EveryFrame(ticks));
    }, kCount);
}
BENCHMARK(BM_Sequences);

zs::Sequence NextFrames(int& ticks) {
    while (true) {
        co_await zs::next_frame();
        ++ticks;
    }
}

void BM_SequencesNextFrame(benchmark::State& state) {
    static int ticks = 0;
    RunFrames(state, [](zs::Engine& e) {
        zs::GameObject* holder = e.CreateObject("Holder");
        auto* t = holder->AddComponent<Ticker>();
        t->SetEnabled(false);
        for (int i = 0; i < kCount; ++i) t->StartCoroutine(NextFrames(ticks));
    }, kCount);
}
BENCHMARK(BM_SequencesNextFrame);

}  // namespace

BENCHMARK_MAIN();
