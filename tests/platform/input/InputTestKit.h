#pragma once
// An engine with an input system fed by a scripted source.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"

namespace zs::test {

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Drain();
        system = static_cast<InputSystem*>(engine.AddSystem(std::make_unique<InputSystem>()));
        script = system->SetSource(std::make_unique<ScriptedInputSource>());
    }
    void Frame(float dt = 1.0f / 60) { engine.Step(dt); }
    /// The touch of a finger this frame, or null.
    static const Touch* FindTouch(int finger) {
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::GetTouch(i).fingerId == finger) return &Input::GetTouch(i);
        return nullptr;
    }

    Engine engine;
    InputSystem* system = nullptr;
    ScriptedInputSource* script = nullptr;
};

}  // namespace zs::test
