/*
 * Sets up the animated object for the animation tests and records what its events do. The animator
 * calls the receiver's operations by name; each one stores a text form of the call and the
 * animation time, and tests count or compare those entries. Step can also disable the animator or
 * swap its controller, to try changes made from inside an event. SetUp empties the shared log, so
 * lines from an earlier test are not counted.
 */
#include "AnimTestKit.h"

#include "platform/engine/Reflect.h"

namespace zs::test {

ZS_REFLECT(Receiver) {
    t.op("Step", &Receiver::Step);
    t.op("HitOver", &Receiver::HitOver);
    t.op("Note", &Receiver::Note);
    t.op("Tag", &Receiver::Tag);
    t.op("Scale", &Receiver::Scale);
}

int Receiver::Count(const std::string& what) const {
    int n = 0;
    for (const Call& c : calls) n += c.what == what;
    return n;
}

void Receiver::Record(std::string what) {
    auto* a = GetComponent<Animator>();
    calls.push_back({std::move(what), a->GetCurrentAnimatorStateInfo(0).normalizedTime});
}

void Receiver::Step() {
    // Recorded first, since a swap would change the time that is read.
    Record("Step");
    if (disableAnimatorOnStep) GetComponent<Animator>()->SetEnabled(false);
    // The move leaves the pointer null, so a later Step does not swap again.
    if (swapOnStep) GetComponent<Animator>()->SetController(std::move(swapOnStep));
}
void Receiver::HitOver() { Record("HitOver"); }
void Receiver::Note(int v) { Record("Note " + std::to_string(v)); }
void Receiver::Tag(std::string s) { Record("Tag " + s); }
void Receiver::Scale(float f) { Record("Scale " + std::to_string(f)); }

void Receiver::OnAnimatorIK(int layer) {
    ikLayers.push_back(layer);
    if (!setIK) return;
    auto* a = GetComponent<Animator>();
    a->SetIKPosition(IKGoal::LeftHand, Vec3(1, 2, 3));
    a->SetIKPositionWeight(IKGoal::LeftHand, 1);
    a->SetIKRotationWeight(IKGoal::LeftHand, 0.5f);
}

void AnimFixture::SetUp() {
    Log::SetEcho(false);
    Log::Drain();
    engine.AddSystem(std::make_unique<AnimationSystem>());
    object = engine.CreateObject("Zombie");
    animator = object->AddComponent<Animator>();
    receiver = object->AddComponent<Receiver>();
}

std::shared_ptr<const AnimatorController> AnimFixture::TestRig() {
    ControllerLoad load =
        ControllerLoader::LoadFile(std::string(ZS_SOURCE_DIR) + "/tests/platform/anim/TestRig.json");
    // EXPECT, as ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(load) << load.error;
    return load.controller;
}

std::shared_ptr<const AnimatorController> AnimFixture::FromText(const std::string& json) {
    ControllerLoad load = ControllerLoader::Parse(json, "inline.json");
    EXPECT_TRUE(load) << load.error;
    return load.controller;
}

void AnimFixture::Play(std::shared_ptr<const AnimatorController> c) {
    animator->SetController(std::move(c));
}

std::vector<std::string> AnimFixture::Errors() {
    std::vector<std::string> out;
    for (LogLine& l : Log::Drain())
        if (l.level == LogLevel::Error) out.push_back(std::move(l.text));
    return out;
}

}  // namespace zs::test
