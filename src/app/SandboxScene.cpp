/*
 * Fills an engine with a ground slab, a spinner, a wanderer and a blinking beacon.
 */
#include "app/SandboxScene.h"

#include "app/SandboxBlinker.h"
#include "app/SandboxSpinner.h"
#include "app/SandboxWanderer.h"
#include "platform/engine/Engine.h"

namespace zs {

void SandboxScene::Build(Engine& engine) {
    GameObject* ground = engine.CreateObject("Ground");
    ground->transform().SetLocalScale(Vec3(20, 0.1f, 20));

    GameObject* spinner = engine.CreateObject("Spinner");
    spinner->transform().SetPosition(Vec3(0, 1, 5));
    spinner->SetTag("Respawn");
    spinner->AddComponent<SandboxSpinner>();

    GameObject* wanderer = engine.CreateObject("Wanderer");
    // MiniMapOverlay looks up its centre by this tag.
    wanderer->SetTag("Player");
    wanderer->AddComponent<SandboxWanderer>();

    GameObject* beacon = engine.CreateObject("Beacon");
    beacon->transform().SetPosition(Vec3(3, 0, 3));
    beacon->AddComponent<SandboxBlinker>();
    // Has to be the beacon's first child: SandboxBlinker toggles child 0 and does nothing without
    // one.
    engine.CreateObject("Light", &beacon->transform());
}

}  // namespace zs
