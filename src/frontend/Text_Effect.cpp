/*
 * Each call creates a separate label from a named template, gives it its start pose and number,
 * starts a grow tween and a drift tween side by side, and schedules its removal. Calls do not wait
 * for one another, so several labels can be on screen together; ClonedText remembers just the
 * latest.
 */
#include "frontend/Text_Effect.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

zs::Ref<Text_Effect> Text_Effect::_instance;

ZS_REFLECT(Text_Effect) {
    t.field("GameCanvas", &Text_Effect::GameCanvas);
    t.field("MainText", &Text_Effect::MainText);
    t.field("ClonedText", &Text_Effect::ClonedText);
    t.op("Instantaite_Text", &Text_Effect::Instantaite_Text);
}

void Text_Effect::Awake() {
    // The last instance to wake takes over `_instance`.
    _instance = this;
    // A blast shows a number per body part in reach, all on the canvas at once.
    if (zs::GameObject* canvas = GameCanvas.get()) canvas->transform().ReserveChildren(256);
}

void Text_Effect::Instantaite_Text(int value) {
    zs::GameObject* canvas = GameCanvas.get();
    if (!canvas) return;
    zs::Engine& engine = gameObject().engine();
    const zs::Template* tmpl = zs::Templates::Find(MainText);
    // A wrong template name is logged, whereas a missing canvas ends the call silently.
    if (!tmpl) {
        zs::Log::Errorf("Text_Effect: no template named '{}'", MainText);
        return;
    }
    zs::GameObject* clone = engine.Instantiate(tmpl, &canvas->transform());
    if (!clone) return;
    ClonedText = clone;
    zs::Transform& tr = clone->transform();
    // The start position and scale are set before the tweens are created, because both tweens
    // begin from the values they find.
    tr.SetLocalPosition({0, 110, 0});
    tr.SetLocalScale(zs::Vec3(0.8f));
    clone->SetActive(true);
    if (auto* text = clone->GetComponentInChildren<zs::Text>()) text->SetText(std::to_string(value));

    zs::TweenDef grow;
    grow.time = 0.8f;
    grow.delay = 0.07f;
    grow.ease = zs::EaseType::easeOutElastic;
    grow.axes = zs::kAxisX | zs::kAxisY;
    // Growth ends 0.07 + 0.8 = 0.87 s after the call, inside the label's one-second life.
    zs::Tween::ScaleTo(clone, {1, 1, 1}, grow);
    zs::TweenDef drift;
    drift.time = 1;
    drift.delay = 0.01f;
    drift.ease = zs::EaseType::easeInOutSine;
    drift.axes = zs::kAxisX | zs::kAxisY;
    // The y target builds on the position set above: 110 + 250 = 360, while x goes from 0 to -150.
    zs::Tween::MoveTo(clone, {-150, tr.localPosition().y + 250, 0}, drift);
    engine.Destroy(clone, 1);
}
