#include "app/SandboxScene.h"

#include "app/SandboxBlinker.h"
#include "app/SandboxHud.h"
#include "app/SandboxSpinner.h"
#include "app/SandboxWanderer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zs {

namespace {

// A control anchored at the canvas's lower-left corner, `min` and `size` in pixels.
GameObject* Control(Engine& engine, const char* name, GameObject* canvas, Vec2 min, Vec2 size) {
    GameObject* go = engine.CreateObject(name, &canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition(min);
    rt->SetSizeDelta(size);
    return go;
}

}  // namespace

void SandboxScene::Build(Engine& engine) {
    GameObject* ground = engine.CreateObject("Ground");
    ground->transform().SetLocalScale(Vec3(20, 0.1f, 20));

    GameObject* spinner = engine.CreateObject("Spinner");
    spinner->transform().SetPosition(Vec3(0, 1, 5));
    spinner->SetTag("Respawn");
    auto* spin = spinner->AddComponent<SandboxSpinner>();

    GameObject* wanderer = engine.CreateObject("Wanderer");
    wanderer->SetTag("Player");
    wanderer->AddComponent<SandboxWanderer>();

    GameObject* beacon = engine.CreateObject("Beacon");
    beacon->transform().SetPosition(Vec3(3, 0, 3));
    beacon->AddComponent<SandboxBlinker>();
    engine.CreateObject("Light", &beacon->transform());

    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    auto* hud = canvas->AddComponent<SandboxHud>();
    auto* click = canvas->AddComponent<AudioSource>();
    click->playOnAwake = false;
    click->SetClipName("button_click");
    hud->m_Spinner = spin;
    auto* label = Control(engine, "Turns", canvas, {20, 20}, {200, 40})->AddComponent<Text>();
    label->SetText("Turns: 0");
    hud->m_TurnsLabel = label;
    auto* fill = Control(engine, "TurnFill", canvas, {20, 70}, {200, 20})->AddComponent<Image>();
    fill->type = Image::ImageType::Filled;
    hud->m_TurnFill = fill;
    GameObject* button = Control(engine, "Btn_Reverse", canvas, {240, 20}, {160, 60});
    button->AddComponent<Image>();
    button->AddComponent<Button>()->onClick.Add([ref = Ref<SandboxHud>(hud)] {
        if (SandboxHud* h = ref.get()) h->OnReversePressed();
    });
}

}  // namespace zs
