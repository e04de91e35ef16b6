// The desktop controls and the HUD on the shipped level scenes, driven through the scripted
// input source as the SDL source would drive them: keys, mouse buttons, captured mouse moves,
// fingers and focus.

#include <gtest/gtest.h>

#include "frontend/Text_Effect.h"
#include "gameplay/Camfollow.h"
#include "gameplay/DesktopControls.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/UIcontrol.h"
#include "gameplay/WeaponManger.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "scenes/ContentCatalog.h"
#include "state/StaticVariables.h"

namespace {

using zs::Key;

// Each test builds a fresh engine on the shipped content and steers it through `script`. The
// player's state, preferences, time scale and screen size are static and outlive a test, so SetUp
// puts them back first. Members are destroyed in reverse order, so the engine goes before the
// catalog.
class DesktopLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        zs::Log::SetEcho(false);
        zs::Prefs::Use(nullptr);
        // A test that ends on a paused level would otherwise leave the next one at time scale 0.
        zs::Time::SetTimeScale(1);
        zs::Screen::Set(1280, 720);
        StaticVariables::_iSelectedLevel = 1;
        StaticVariables::_iUnlockedlevels = 1;
        // The key test counts down from these stocks: 3 grenades and 3 time bombs, each 2 after
        // one use.
        StaticVariables::_iGrenadeCount = 3;
        StaticVariables::_iTimeBombCount = 3;
        auto* input = static_cast<zs::InputSystem*>(engine.AddSystem(std::make_unique<zs::InputSystem>()));
        // The input system takes ownership of the source; `script` is a plain pointer to it and
        // must not be used once the engine is gone.
        script = input->SetSource(std::make_unique<zs::ScriptedInputSource>());
        engine.AddSystem(std::make_unique<zs::UiEventSystem>());
        engine.AddSystem(std::make_unique<zs::PhysicsWorld>());
        engine.AddSystem(std::make_unique<zs::TweenSystem>());
        engine.AddSystem(std::make_unique<zs::AnimationSystem>());
        engine.AddSystem(zs::AudioSystem::Headless());
        zs::ContentErrors errors;
        catalog = std::make_unique<zs::ContentCatalog>(std::filesystem::path(ZS_SOURCE_DIR) / "content", errors);
        // A fatal failure here leaves SetUp before the catalog is registered, and gtest then skips
        // the test body.
        ASSERT_TRUE(errors.empty()) << errors.issues().front().Describe();
        catalog->Register(engine);
    }

    // Loads a scene and runs one frame before reading the load error. A failed ASSERT returns from
    // this helper only, not from the test that called it.
    void Open(const char* scene) {
        ASSERT_TRUE(engine.LoadScene(scene));
        Run(0.02f);
        ASSERT_EQ(engine.lastLoadError(), "");
        ASSERT_NE(UIcontrol::Obj.get(), nullptr);
    }
    /// Past the objective banner: the level plays.
    void OpenAndPlay(const char* scene = "F_PoliceOfc") {
        Open(scene);
        // 2.2 s is 110 frames, a little more than the banner's 2 s.
        Run(2.2f);
        ASSERT_EQ(GameManager::_instance->m_GameState, GameManager::e_GameState::GamePlay);
    }

    // Steps the engine in frames of 0.02 s. Adding 0.5 rounds to the nearest count, so 0.3 s gives
    // 15 frames even if the float division falls just short; less than 0.01 s runs none.
    void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }
    void Frame() { Run(0.02f); }
    // The order matters: script the input, close the scripted frame with NextFrame, then run the
    // engine. Two engine frames follow, so the effect can be checked on return.
    void Tap(Key k) {
        script->TapKey(k);
        script->NextFrame();
        Run(0.04f);
    }
    // Null means either that the object was not found or that it has no CanvasGroup.
    zs::CanvasGroup* GroupOf(const char* path) {
        zs::GameObject* go = engine.Find(path);
        return go ? go->GetComponent<zs::CanvasGroup>() : nullptr;
    }

    std::unique_ptr<zs::ContentCatalog> catalog;
    zs::ScriptedInputSource* script = nullptr;
    zs::Engine engine;
};

// Taps each key and checks the same static flags, player state and stock that the HUD buttons
// change.
TEST_F(DesktopLevel, KeysCallTheSameOperationsAsTheButtons) {
    OpenAndPlay();
    UIcontrol* ui = UIcontrol::Obj.get();
    Playercontrol* player = Playercontrol::Obj.get();
    ASSERT_NE(player, nullptr);

    Tap(Key::C);  // the crouch button's toggle
    EXPECT_TRUE(UIcontrol::CheckCrouch);
    EXPECT_EQ(player->Currentplayerstate, Playercontrol::Playerstates::Crouch);
    Tap(Key::Z);  // prone; the crouch toggle stays set, as with the buttons
    EXPECT_TRUE(UIcontrol::CheckProne);
    EXPECT_EQ(player->Currentplayerstate, Playercontrol::Playerstates::Prone);
    // The crouch toggle was still set from the first tap, so this one clears it, and the player
    // goes from prone straight to standing instead of back to crouching.
    Tap(Key::C);
    EXPECT_FALSE(UIcontrol::CheckCrouch);
    EXPECT_EQ(player->Currentplayerstate, Playercontrol::Playerstates::Normal);

    Tap(Key::G);
    Run(0.6f);  // the grenade leaves the hand after 0.5 s
    EXPECT_EQ(StaticVariables::_iGrenadeCount, 2);

    // Level 1 hides the time bomb button, and its key does nothing either.
    Tap(Key::B);
    EXPECT_EQ(StaticVariables::_iTimeBombCount, 3);
    // The key follows the button's visibility: the same tap that left the stock at 3 now takes it
    // to 2.
    ui->_gBtn_TimeBomb->SetActive(true);  // as from level 3 on
    Tap(Key::B);
    EXPECT_EQ(StaticVariables::_iTimeBombCount, 2);

    // Right button: the zoom button's toggle.
    Tap(Key::Mouse1);
    EXPECT_TRUE(UIcontrol::Enablezoom);
    EXPECT_TRUE(player->IsZoom);
    Tap(Key::Mouse1);
    EXPECT_FALSE(UIcontrol::Enablezoom);
}

// Reload is refused at zero fired bullets and accepted after a burst; FiredBullets returning to 0
// marks the refilled magazine.
TEST_F(DesktopLevel, ReloadKeyReloadsAStartedMagazineOnly) {
    OpenAndPlay();
    Playercontrol* player = Playercontrol::Obj.get();
    WeaponManger* gun = WeaponManger::myScript.get();
    ASSERT_NE(gun, nullptr);
    Tap(Key::R);  // full magazine: nothing to do
    EXPECT_FALSE(player->IsReloading);

    script->HoldKey(Key::Mouse0);
    script->NextFrame();
    // Held for 15 frames. The number of shots depends on the gun, so the test asks only for more
    // than zero.
    Run(0.3f);
    script->ReleaseKey(Key::Mouse0);
    script->NextFrame();
    Run(0.04f);
    ASSERT_GT(gun->FiredBullets, 0);
    Tap(Key::R);
    EXPECT_TRUE(player->IsReloading);
    EXPECT_TRUE(gun->Isreloading);
    // Long enough for the reload to finish; the fired count is checked only after that.
    Run(2.6f);
    EXPECT_FALSE(player->IsReloading);
    EXPECT_EQ(gun->FiredBullets, 0);
}

// Walks one level through the states that capture or free the pointer: play, pause page, pop-up,
// lost focus and finally a touch. Each step starts from the state the one before it left.
TEST_F(DesktopLevel, PointerCapturedWhilePlayingAndFreedByPagesAndFocus) {
    OpenAndPlay();
    UIcontrol* ui = UIcontrol::Obj.get();
    EXPECT_TRUE(zs::Input::pointerCaptured());

    // The captured mouse turns the view like a drag of the same length.
    Camfollow* rig = Camfollow::_instance.get();
    // Taken before the move, since the checks compare the change and not the absolute angles.
    const float yaw = rig->roty, pitch = rig->_angle;
    script->MoveMouseBy({100, 20});
    script->NextFrame();
    Frame();
    Frame();
    // 100 pixels to the right must add 100 times kLookFactor to the yaw, with no smoothing left
    // over after two frames.
    EXPECT_NEAR(rig->roty - yaw, 100 * Camfollow::kLookFactor, 1e-3f);
    EXPECT_GT(rig->_angle, pitch);
    script->MoveMouseBy({0, 100000});  // the arc's pitch limit holds
    script->NextFrame();
    Run(0.06f);
    EXPECT_LE(rig->_angle, 2.0f);

    // Left button held fires; the pause page frees the pointer and stops the fire.
    Playercontrol* player = Playercontrol::Obj.get();
    // This key is not released again in the test, so the fire that stops below is stopped by the
    // page and not by a lifted button.
    script->HoldKey(Key::Mouse0);
    script->NextFrame();
    Run(0.04f);
    EXPECT_TRUE(player->IsFireing);
    ui->Showpauseset();
    Frame();
    EXPECT_FALSE(zs::Input::pointerCaptured());
    EXPECT_FALSE(player->IsFireing);
    ui->Hidepauseset();
    Frame();
    EXPECT_TRUE(zs::Input::pointerCaptured());

    ui->Call_Help(3);  // a pop-up
    Frame();
    EXPECT_FALSE(zs::Input::pointerCaptured());
    // Closes the pop-up directly, without its button; capture must follow what is showing, not how
    // it was closed.
    ui->_gHelpPopup->SetActive(false);
    Frame();
    EXPECT_TRUE(zs::Input::pointerCaptured());

    script->SetFocus(false);
    script->NextFrame();
    Run(0.04f);
    EXPECT_FALSE(zs::Input::pointerCaptured());
    script->SetFocus(true);
    script->NextFrame();
    Run(0.04f);
    EXPECT_TRUE(zs::Input::pointerCaptured());

    // A touch hands the level back to the touch controls.
    script->Tap(3, {640, 400});
    script->NextFrame();
    Run(0.06f);
    EXPECT_FALSE(zs::Input::pointerCaptured());
}

// Switches from touch to keyboard and back, checking the CanvasGroup of four controls each time.
TEST_F(DesktopLevel, CirclesHideForMouseAndKeyboardAndComeBackOnATouch) {
    OpenAndPlay();
    const char* circles[] = {"LevelScreens/Allcontrols/Joystick", "LevelScreens/Allcontrols/Btn_Fire",
                             "LevelScreens/Allcontrols/Btn_Crouch", "LevelScreens/Allcontrols/Btn_Grenade"};
    for (const char* c : circles) {
        ASSERT_NE(GroupOf(c), nullptr) << c;
        // Before any input the circles show, so the zero alpha after the key is a real change.
        EXPECT_EQ(GroupOf(c)->alpha, 1) << c;
    }
    Tap(Key::W);
    for (const char* c : circles) {
        EXPECT_EQ(GroupOf(c)->alpha, 0) << c;
        // An invisible circle that still blocked raycasts would go on taking pointer input.
        EXPECT_FALSE(GroupOf(c)->blocksRaycasts) << c;
    }
    EXPECT_EQ(GroupOf("LevelScreens/Allcontrols/HealthBar"), nullptr);  // the rest of the HUD stays

    // A finger on the fire button's place brings the circles back.
    const zs::Vec2 fire = engine.Find("LevelScreens/Allcontrols/Btn_Fire")->GetComponent<zs::RectTransform>()->screenRect().center();
    // Hiding works through alpha, so the object stays active and its rectangle still gives the
    // place to press.
    script->Press(0, fire);
    script->NextFrame();
    Run(0.04f);
    for (const char* c : circles) EXPECT_EQ(GroupOf(c)->alpha, 1) << c;
    script->Release(0);
    script->NextFrame();
    Run(0.04f);
    // The time bomb button keeps its own visibility (hidden on level 1).
    EXPECT_FALSE(UIcontrol::Obj->_gBtn_TimeBomb->activeSelf());
}

// The hint's flag lives in the preferences, so the second Open in this test sees what the first
// one stored.
TEST_F(DesktopLevel, KeysHintShowsAtTheFirstLevelStartOnly) {
    Open("F_PoliceOfc");
    zs::GameObject* hint = engine.Find("LevelScreens/Allcontrols/KeysHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(zs::Prefs::GetInt(DesktopControls::kHintShownKey, 0), 1);
    // 0.2 s past the hint's time, so that the last frame of its showing is over.
    Run(DesktopControls::kHintSeconds + 0.2f);
    EXPECT_FALSE(hint->activeSelf());

    Open("F_PoliceOfc");  // the next level start of the same install
    // The hint is expected to be inactive now, so it is looked up with FindAny.
    hint = engine.FindAny("LevelScreens/Allcontrols/KeysHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->activeSelf());
}

// Runs a wave level and a timed one: level 1 must keep the kill plate hidden, level 5 must show it
// and count on it.
TEST_F(DesktopLevel, TimedLevelShowsItsTargetWaveLevelKeepsItOnTheTimerLine) {
    struct Case {
        int level;
        const char* scene;
        bool plate;
    } cases[] = {{1, "F_PoliceOfc", false}, {5, "F_Parking", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        StaticVariables::_iSelectedLevel = c.level;
        OpenAndPlay(c.scene);
        zs::GameObject* plate = engine.FindAny("LevelScreens/Allcontrols/KillTarget/Plate");
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->activeSelf(), c.plate);
        // Without a plate there is no label to read, so the rest applies to level 5 only.
        if (!c.plate) continue;
        LevelInfo* level = GameManager::RunningLevel();
        ASSERT_NE(level, nullptr);
        auto* label = engine.Find("LevelScreens/Allcontrols/KillTarget/Plate/Text")->GetComponent<zs::Text>();
        EXPECT_EQ(label->text(), "KILLS 0 / 26");  // level_05.json
        // Reports one kill straight to the level, without a zombie; the label goes from 0 to 1 of
        // 26 after the next frame.
        level->Check_LC();
        Frame();
        EXPECT_EQ(label->text(), "KILLS 1 / 26");
    }
}

// Compares the number's place on the screen with the camera's own projection of the hit point,
// then follows it over time.
TEST_F(DesktopLevel, DamageNumberRisesAndFadesWhereTheHitWas) {
    OpenAndPlay();
    const zs::Camera* camera = zs::Camera::main();
    ASSERT_NE(camera, nullptr);
    Text_Effect* effect = Text_Effect::_instance.get();
    ASSERT_NE(effect, nullptr);
    const zs::Transform& view = camera->transform();
    // Ten units ahead and three to the right: in view but off centre, so a number placed at the
    // middle of the screen would fail.
    const zs::Vec3 point = view.position() + view.forward() * 10.0f + view.right() * 3.0f;
    const zs::Vec3 screen = camera->WorldToScreenPoint(point);

    effect->Instantaite_Text(35, point);
    zs::GameObject* number = effect->ClonedText.get();
    ASSERT_NE(number, nullptr);
    Frame();
    const zs::Rect at = number->GetComponent<zs::RectTransform>()->screenRect();
    EXPECT_NEAR(at.center().x, screen.x, 4);
    // The vertical tolerance is wider than the horizontal one because the number may already have
    // risen during the frame.
    EXPECT_NEAR(at.center().y, screen.y, 12);
    auto* text = number->GetComponentInChildren<zs::Text>();
    EXPECT_EQ(text->text(), "35");
    const float alpha = text->color.a;
    // After 0.8 s the number must be more than 20 pixels higher and below 60% of its first alpha,
    // with x unchanged to within 4 pixels.
    Run(0.8f);
    const zs::Rect later = number->GetComponent<zs::RectTransform>()->screenRect();
    EXPECT_GT(later.center().y, at.center().y + 20);  // rising
    EXPECT_NEAR(later.center().x, at.center().x, 4);  // where it was, not off to the counter
    EXPECT_LT(text->color.a, alpha * 0.6f);             // fading

    // Behind the camera nobody would see it: no number.
    effect->ClonedText.reset();
    effect->Instantaite_Text(35, view.position() - view.forward() * 5.0f);
    EXPECT_EQ(effect->ClonedText.get(), nullptr);
}

}  // namespace
