// The mini-map inset: drawn whenever a level shows its HUD, with or without zombies near.

#include <gtest/gtest.h>

#include "app/MiniMapOverlay.h"
#include "gameplay/UIcontrol.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderList.h"

namespace {

TEST(MiniMapOverlay, StaysWithNoZombieNearAndNeedsAPlayer) {
    zs::Engine engine;
    zs::GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<zs::Camera>();
    zs::SceneRenderSource scene;
    zs::MiniMapOverlay map(scene, 0);
    const zs::FrameContext frame{.width = 1280, .height = 720};

    zs::RenderList out;
    map.Collect(engine, frame, out);
    EXPECT_TRUE(out.ui.empty());  // no player: no level, no map

    engine.CreateObject("Player")->SetTag("Player");
    map.Collect(engine, frame, out);
    // The rim, the disc and the player's own dot, though no marker is in reach.
    EXPECT_EQ(out.ui.size(), 3u);

    // An outcome screen hides the HUD, and the map goes with it.
    auto* ui = engine.CreateObject("LevelScreens")->AddComponent<UIcontrol>();
    zs::GameObject* hud = engine.CreateObject("Allcontrols");
    ui->Allcontrols = hud;
    out = {};
    map.Collect(engine, frame, out);
    EXPECT_EQ(out.ui.size(), 3u);
    hud->SetActive(false);
    out = {};
    map.Collect(engine, frame, out);
    EXPECT_TRUE(out.ui.empty());
}

}  // namespace
