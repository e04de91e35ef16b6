/*
 * Shows a number as a short-lived clone of a text template on the game canvas. Both
 * Instantaite_Text overloads take their clone from Clone, which sets the text, starts the growth
 * and schedules the destruction; each then adds its own position and movement. The overload with a
 * world point falls back to the plain one when there is no main camera or the canvas has no
 * RectTransform.
 */
#include "frontend/Text_Effect.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

zs::Ref<Text_Effect> Text_Effect::_instance;

ZS_REFLECT(Text_Effect) {
    t.field("GameCanvas", &Text_Effect::GameCanvas);
    t.field("MainText", &Text_Effect::MainText);
    t.field("ClonedText", &Text_Effect::ClonedText);
    // The cast picks the overload that takes only an int; the bare name would be ambiguous.
    t.op("Instantaite_Text", static_cast<void (Text_Effect::*)(int)>(&Text_Effect::Instantaite_Text));
}

void Text_Effect::Awake() {
    _instance = this;
    // A blast shows a number per body part in reach, all on the canvas at once.
    if (zs::GameObject* canvas = GameCanvas.get()) canvas->transform().ReserveChildren(256);
}

void Text_Effect::WarmNumbers(std::size_t zombies) {
    // For example, 30 zombies ask for 50 clones, 20 of them for shots.
    gameObject().engine().WarmClones(zs::Templates::Find(MainText), zombies + kShotNumbers);
}

// Returns null without a canvas, template or clone, so callers check before moving it.
zs::GameObject* Text_Effect::Clone(int value) {
    zs::GameObject* canvas = GameCanvas.get();
    if (!canvas) return nullptr;
    zs::Engine& engine = gameObject().engine();
    const zs::Template* tmpl = zs::Templates::Find(MainText);
    if (!tmpl) {
        zs::Log::Errorf("Text_Effect: no template named '{}'", MainText);
        return nullptr;
    }
    zs::GameObject* clone = engine.Instantiate(tmpl, &canvas->transform());
    if (!clone) return nullptr;
    ClonedText = clone;
    // Growth from 0.8 to 1 ends at 0.07 + 0.8 = 0.87 s, before the clone is destroyed at 1 s.
    clone->transform().SetLocalScale(zs::Vec3(0.8f));
    clone->SetActive(true);
    if (auto* text = clone->GetComponentInChildren<zs::Text>()) text->SetText(std::to_string(value));
    zs::TweenDef grow;
    grow.time = 0.8f;
    grow.delay = 0.07f;
    grow.ease = zs::EaseType::easeOutElastic;
    grow.axes = zs::kAxisX | zs::kAxisY;
    zs::Tween::ScaleTo(clone, {1, 1, 1}, grow);
    engine.Destroy(clone, 1);
    return clone;
}

void Text_Effect::Instantaite_Text(int value) {
    zs::GameObject* clone = Clone(value);
    if (!clone) return;
    zs::Transform& tr = clone->transform();
    tr.SetLocalPosition({0, 110, 0});
    zs::TweenDef drift;
    drift.time = 1;
    drift.delay = 0.01f;
    drift.ease = zs::EaseType::easeInOutSine;
    drift.axes = zs::kAxisX | zs::kAxisY;
    zs::Tween::MoveTo(clone, {-150, tr.localPosition().y + 250, 0}, drift);
}

void Text_Effect::Instantaite_Text(int value, zs::Vec3 worldPoint) {
    const zs::Camera* camera = zs::Camera::main();
    zs::GameObject* canvas = GameCanvas.get();
    const auto* rect = canvas ? canvas->GetComponent<zs::RectTransform>() : nullptr;
    if (!camera || !rect) return Instantaite_Text(value);
    const zs::Vec3 screen = camera->WorldToScreenPoint(worldPoint);
    if (screen.z <= 0) return;  // behind the view: nobody would see it
    zs::GameObject* clone = Clone(value);
    if (!clone) return;
    const zs::Vec2 unit = rect->unitScale();
    const zs::Vec2 c = rect->screenRect().center();
    // Turns screen coordinates into canvas units measured from the canvas centre: with screen.x
    // 1200, centre 960 and unit scale 2, x becomes 120.
    const zs::Vec3 at{(screen.x - c.x) / unit.x, (screen.y - c.y) / unit.y, 0};
    clone->transform().SetLocalPosition(at);
    zs::TweenDef rise;
    rise.time = 1;
    rise.ease = zs::EaseType::easeOutQuad;
    rise.axes = zs::kAxisX | zs::kAxisY;
    zs::Tween::MoveTo(clone, at + zs::Vec3(0, kRise, 0), rise);
    if (auto* text = clone->GetComponentInChildren<zs::Text>()) {
        zs::TweenDef fade;
        fade.time = 0.6f;
        fade.delay = 0.35f;
        // The fade ends at 0.35 + 0.6 = 0.95 s, just before the clone goes. The callback holds a
        // Ref and checks it at each step, so it does not depend on the label still existing.
        zs::Ref<zs::Text> label(text);
        zs::Tween::Value(clone, text->color.a, 0.0f, fade, [label](float a) {
            if (zs::Text* t = label.get()) t->color.a = a;
        });
    }
}
