/*
 * Switches the light by its distance to the object tagged "Player", measured each frame. The
 * player is looked up once, in Start, and without player or light Update leaves everything as it
 * is.
 */
#include "gameplay/LightOptimize.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

ZS_REFLECT(LightOptimize) {
    t.field("availableDistance", &LightOptimize::availableDistance);
    t.field("Distance", &LightOptimize::Distance);
    t.field("Player", &LightOptimize::Player);
}

void LightOptimize::Start() {
    zs::Engine& engine = gameObject().engine();
    Player = engine.FindWithTag("Player");
    if (!Player) {
        engine.Destroy(this);  // no player: the light keeps its authored state
        return;
    }
    Lightcomponent = GetComponent<zs::Light>();
}

void LightOptimize::Update() {
    zs::GameObject* player = Player.get();
    zs::Light* light = Lightcomponent.get();
    if (!player || !light) return;
    Distance = glm::distance(player->transform().position(), transform().position());
    // At exactly availableDistance neither branch runs and the light keeps its state.
    if (Distance < availableDistance) light->SetEnabled(true);
    else if (Distance > availableDistance) light->SetEnabled(false);
}
