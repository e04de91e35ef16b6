#pragma once
// A small UI scene for tests: a 1000×500 screen, a root canvas at scale 1 with a
// raycaster, and helpers that place image controls by pixel rectangle.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiEventSystem.h"

namespace zs::test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Log::SetEcho(false);
        Screen::Set(1000, 500);
        canvasObj = NewCanvas("Canvas", 0);
        events = static_cast<UiEventSystem*>(engine.AddSystem(std::make_unique<UiEventSystem>()));
    }

    GameObject* NewCanvas(const char* name, int sortingOrder) {
        GameObject* go = engine.CreateObject(name);
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        go->AddComponent<GraphicRaycaster>();
        return go;
    }

    /// An Image control whose rectangle is `min`..`min + size` in the parent's units,
    /// anchored at the parent's lower-left corner.
    GameObject* Control(const char* name, Vec2 min, Vec2 size, GameObject* parent = nullptr) {
        GameObject* go = engine.CreateObject(name, &(parent ? parent : canvasObj)->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(min);
        rt->SetSizeDelta(size);
        go->AddComponent<Image>();
        return go;
    }

    /// Names of the hits at a point, top first, joined by spaces.
    std::string HitsAt(Vec2 p) {
        std::vector<UiHit> hits;
        GraphicRaycaster::RaycastAll(p, hits);
        std::string s;
        for (auto& h : hits) s += (s.empty() ? "" : " ") + h.name();
        return s;
    }

    void Touch(int finger, TouchPhase phase, Vec2 pos) {
        zs::Touch t;
        t.fingerId = finger;
        t.phase = phase;
        t.position = pos;
        events->ProcessTouch(t);
    }
    void Tap(Vec2 pos) {
        Touch(0, TouchPhase::Began, pos);
        Touch(0, TouchPhase::Ended, pos);
    }

    Engine engine;
    GameObject* canvasObj = nullptr;
    UiEventSystem* events = nullptr;
};

}  // namespace zs::test
