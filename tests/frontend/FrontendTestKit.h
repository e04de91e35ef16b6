#pragma once
// A small UI scene for the front-end component tests: an engine, a 1080 × 1920 screen and
// helpers that build a UI object inactive, so fields can be set before its first OnEnable.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace fe {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        zs::Log::SetEcho(false);
        zs::Screen::Set(1080, 1920);
    }

    /// An inactive object with a RectTransform.
    zs::GameObject* Ui(const char* name, zs::Transform* parent = nullptr) {
        zs::GameObject* o = engine.CreateObject(name, parent);
        o->SetActive(false);
        o->AddComponent<zs::RectTransform>();
        return o;
    }
    /// Runs whole frames of `dt` for `seconds`.
    void Run(float seconds, float dt = 0.01f) {
        engine.RunFrames(static_cast<int>(seconds / dt + 0.5f), dt);
    }

    zs::Engine engine;
};

}  // namespace fe
