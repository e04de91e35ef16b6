#pragma once
// Fixture for animation tests: an engine with the animation system and one object that
// carries an animator and a Receiver, whose reflected operations record every event call.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ControllerLoader.h"
#include "platform/engine/Engine.h"

namespace zs::test {

/// Receives animation events and the IK pass; records what it got.
class Receiver : public Component {
    ZS_COMPONENT(Receiver)
public:
    struct Call {
        std::string what;
        double time;  // base layer's normalised time during the call
    };
    std::vector<Call> calls;
    std::vector<int> ikLayers;
    bool disableAnimatorOnStep = false;
    std::shared_ptr<const AnimatorController> swapOnStep;  // played from the Step event
    bool setIK = true;

    int Count(const std::string& what) const;
    void Step();
    void HitOver();
    void Note(int v);
    void Tag(std::string s);
    void Scale(float f);
    void OnAnimatorIK(int layer) override;

private:
    void Record(std::string what);
};

class AnimFixture : public ::testing::Test {
protected:
    void SetUp() override;
    /// The shipped test controller (tests/platform/anim/TestRig.json).
    static std::shared_ptr<const AnimatorController> TestRig();
    /// A controller from JSON text; the test fails on a load error.
    static std::shared_ptr<const AnimatorController> FromText(const std::string& json);
    void Play(std::shared_ptr<const AnimatorController> c);
    /// Frames of `dt` real seconds.
    void Frames(int n, float dt = 1.0f / 60) { engine.RunFrames(n, dt); }
    std::string State(int layer = 0) const {
        return std::string(animator->GetCurrentAnimatorStateInfo(layer).name);
    }
    double Time(int layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime;
    }
    /// Error lines logged since the last call.
    static std::vector<std::string> Errors();

    Engine engine;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    Receiver* receiver = nullptr;
};

}  // namespace zs::test
