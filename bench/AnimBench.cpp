// 300 animators with 3 layers (base locomotion by an int, an upper body on a trigger, a
// hand layer with an IK pass), parameters set every frame, events calling an operation by
// name. Reports the time of one engine frame at 60 fps. BM_PosedFrame: 300 zombies as the
// levels animate them, the shipped human controller and the shipped poses setting the
// bones of the shipped skeleton each frame (no camera, so none is culled).
//   ./scripts/build.sh release AnimBench && build/release/AnimBench

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/BonePose.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ControllerLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

namespace zs::bench {

// Sits on the same object as each Animator and receives what the controller sends out: the named
// events and the IK callback.
class Hooks : public Component {
    ZS_COMPONENT(Hooks)
public:
    int hits = 0;
    void ApplyDamagetoOthers() { ++hits; }
    void MakeHitFalse() { ++hits; }
    // Assumes an Animator on the same object, since the pointer is used unchecked; BM_AnimFrame
    // adds one before it adds Hooks. The goal is the object's own position at full weight, so the
    // IK pass has a target without any scene around it.
    void OnAnimatorIK(int) override {
        auto* a = GetComponent<Animator>();
        a->SetIKPosition(IKGoal::LeftHand, transform().position());
        a->SetIKPositionWeight(IKGoal::LeftHand, 1);
    }
};

// These strings have to match the "call" names written by Controller(), because events reach the
// methods by name.
ZS_REFLECT(Hooks) {
    t.op("ApplyDamagetoOthers", &Hooks::ApplyDamagetoOthers);
    t.op("MakeHitFalse", &Hooks::MakeHitFalse);
}

namespace {

// Builds the controller as JSON text, so the benchmark needs no asset file. The base layer gets
// states S0 to S11, with clip lengths from 0.6 to 1.7.
std::string Controller() {
    std::string states, anyState;
    for (int n = 0; n < 12; ++n) {
        // Only S10 and S11 call ApplyDamagetoOthers; the other ten call MakeHitFalse, so both
        // operations get looked up.
        const bool attack = n >= 10;
        states += (n ? "," : "") + std::string(R"({"name": "S)") + std::to_string(n) +
                  R"(", "clip": {"length": )" + std::to_string(0.6 + 0.1 * n) +
                  R"(, "loop": true}, "events": [{"time": 0.4, "call": ")" +
                  (attack ? "ApplyDamagetoOthers" : "MakeHitFalse") + R"("}]})";
        // One any-state entry per state: AnimCount 7 leads to S7 from wherever the layer is.
        anyState += (n ? "," : "") + std::string(R"({"to": "S)") + std::to_string(n) +
                    R"(", "when": [{"param": "AnimCount", "equals": )" + std::to_string(n) + "}]}";
    }
    return R"({"name": "Bench", "parameters": [
        {"name": "AnimCount", "type": "int"}, {"name": "Fire", "type": "trigger"},
        {"name": "Horizontal", "type": "float"}, {"name": "Vertical", "type": "float"}],
      "layers": [
        {"name": "Base", "anyState": [)" + anyState + R"(], "states": [)" + states + R"(]},
        {"name": "Upper", "states": [
          {"name": "Aim", "clip": {"length": 1, "loop": true},
           "transitions": [{"to": "Shoot", "when": [{"param": "Fire"}]},
                           {"to": "Lean", "when": [{"param": "Horizontal", "greater": 0.5}]}]},
          {"name": "Lean", "clip": {"length": 0.8, "loop": true},
           "transitions": [{"to": "Aim", "when": [{"param": "Horizontal", "less": 0.5}]}]},
          {"name": "Shoot", "clip": {"length": 0.3},
           "events": [{"time": 0.5, "call": "MakeHitFalse"}],
           "transitions": [{"to": "Aim", "exitTime": 1}]}]},
        {"name": "Hands", "ikPass": true, "states": [
          {"name": "Hold", "clip": {"length": 1, "loop": true}}]}]})";
}

void BM_AnimFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    engine.AddSystem(std::make_unique<AnimationSystem>());
    const ControllerLoad load = ControllerLoader::Parse(Controller(), "bench");
    if (!load) {
        // SkipWithError does not leave the function, hence the return before any object is
        // created.
        state.SkipWithError(load.error.c_str());
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i) {
        GameObject* go = engine.CreateObject("Zombie" + std::to_string(i));
        auto* a = go->AddComponent<Animator>();
        go->AddComponent<Hooks>();
        // All animators are given the same parsed controller.
        a->SetController(load.controller);
        animators.push_back(a);
    }
    std::uint64_t frame = 0;
    const float dt = 1.0f / 60;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < count; ++i) {
            Animator* a = animators[static_cast<std::size_t>(i)];
            // Each zombie changes its animation about every 2 s, fires about every 1 s.
            if ((frame + static_cast<std::uint64_t>(i)) % 120 == 0)
                a->SetInteger("AnimCount", static_cast<int>((frame / 120 + i) % 12));
            if ((frame + static_cast<std::uint64_t>(i)) % 60 == 0) a->SetTrigger("Fire");
            // Flips every 90 frames, with odd and even animators opposite, so the targets lie on
            // either side of the 0.5 threshold between Aim and Lean.
            const float h = ((frame / 90 + static_cast<std::uint64_t>(i)) % 2) ? 1.0f : 0.0f;
            a->SetFloat("Horizontal", h, 0.5f, dt);
            a->SetFloat("Vertical", 1 - h, 0.5f, dt);
        }
        // The parameter calls above are inside the timed loop too, so their cost is part of the
        // reported frame.
        engine.Step(dt);
    }
    state.counters["animators"] = count;
}

void BM_PosedFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    engine.AddSystem(std::make_unique<AnimationSystem>());
    const ControllerLoad load = ControllerLoader::Named("zombie_human");
    if (!load) {
        state.SkipWithError(load.error.c_str());
        return;
    }
    // The human zombie's skeleton, as its template builds it.
    struct BoneDef {
        const char* name;
        const char* parent;
        Vec3 at;
    };
    const BoneDef kBones[] = {{"Hips", nullptr, {0, 0.95f, 0}},   {"Torso", nullptr, {0, 1.3f, 0}},
                              {"Head", "Torso", {0, 0.45f, 0}},   {"Arm_L", "Torso", {-0.3f, 0.1f, 0}},
                              {"Arm_R", "Torso", {0.3f, 0.1f, 0}}, {"Leg_L", nullptr, {-0.12f, 0.45f, 0}},
                              {"Leg_R", nullptr, {0.12f, 0.45f, 0}}};
    const int count = static_cast<int>(state.range(0));
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i) {
        GameObject* go = engine.CreateObject("Zombie" + std::to_string(i));
        for (const BoneDef& b : kBones) {
            Transform* parent = b.parent ? go->transform().Find(b.parent) : &go->transform();
            engine.CreateObject(b.name, parent)->transform().SetLocalPosition(b.at);
        }
        auto* a = go->AddComponent<Animator>();
        go->AddComponent<BonePose>();
        a->SetController(load.controller);
        animators.push_back(a);
    }
    engine.Step(1.0f / 60);
    // The premise: the poses move the bones (a pose library that matched nothing would
    // make this frame cheap and the figure meaningless).
    Transform* leg = animators[0]->gameObject().transform().Find("Leg_L");
    const Quat rest = leg->localRotation();
    animators[0]->SetInteger("AnimCount", 2);
    for (int i = 0; i < 20; ++i) engine.Step(1.0f / 60);
    if (std::abs(glm::dot(leg->localRotation(), rest)) > 0.9999f) {
        state.SkipWithError("the walk pose did not move the leg: nothing is posed");
        return;
    }
    std::uint64_t frame = 0;
    const float dt = 1.0f / 60;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < count; ++i) {
            // Each zombie changes between idle, walk, run and attack about every 2 s.
            if ((frame + static_cast<std::uint64_t>(i)) % 120 == 0)
                animators[static_cast<std::size_t>(i)]->SetInteger("AnimCount", static_cast<int>((frame / 120 + i) % 14));
        }
        engine.Step(dt);
    }
    state.counters["zombies"] = count;
}

}  // namespace
}  // namespace zs::bench

BENCHMARK(zs::bench::BM_AnimFrame)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(zs::bench::BM_PosedFrame)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
