/*
 * Steps a headless engine frame by frame to check a toast pop-up, a coin counter label and a
 * component that switches a canvas on and off with its object. The toast tests load a scene that
 * builds the panel, then find the handler through its static Instance and read alpha, scale and
 * active state after a known number of frames. The coin tests write a static total and watch the
 * label's text and revision count. The canvas test toggles an object and casts rays at the screen
 * centre.
 */
#include <gtest/gtest.h>

#include "frontend/Canvashandler.h"
#include "frontend/ToastHandler.h"
#include "frontend/UpdateCoinCount.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "state/StaticVariables.h"

namespace {

using zs::Engine;
using zs::GameObject;

// At 0.02 s a frame, 5 frames are 0.1 s and 25 frames are half a second; the frame counts below
// rest on this.
constexpr float kFrame = 0.02f;

/// The loading scene's toast: a surviving canvas with the toast panel and its label.
class Toast : public ::testing::Test {
protected:
    // Scenes must be registered before LoadScene runs the builder, and it is that builder which
    // fills panel and label, so both are valid by the time a test body starts.
    Toast() {
        zs::Log::SetEcho(false);
        engine.RegisterScene("Loading", 0, [this](Engine& e) {
            GameObject* canvas = e.CreateObject("ToastCanvas");
            canvas->AddComponent<zs::Canvas>()->sortingOrder = 100;
            canvas->AddComponent<zs::GraphicRaycaster>();
            panel = e.CreateObject("Toast", &canvas->transform());
            label = e.CreateObject("ToastTxt", &panel->transform())->AddComponent<zs::Text>();
            auto* toast = panel->AddComponent<ToastHandler>();
            toast->ToastTxt = label;
        });
        engine.RegisterScene("0_Menu", 1, [](Engine& e) { e.CreateObject("MenuHandler"); });
        engine.LoadScene("Loading");
    }
    float Alpha() const { return panel->GetComponent<zs::CanvasGroup>()->alpha; }
    /// Frames until the toast hides itself, at most `limit`.
    int FramesUntilHidden(int limit) {
        // Steps before it looks, so the result counts frames from 1: a toast that hides during the
        // next frame gives 1. A result of -1 means it was still showing after the limit.
        for (int i = 1; i <= limit; ++i) {
            engine.Step(kFrame);
            if (!panel->activeSelf()) return i;
        }
        return -1;
    }

    Engine engine;
    GameObject* panel = nullptr;
    zs::Text* label = nullptr;
};

// The menu scene builds no toast of its own, so an Instance that is still set after the load must
// be the one made in the loading scene.
TEST_F(Toast, HiddenWhenCreatedAndSurvivesSceneLoads) {
    ASSERT_TRUE(ToastHandler::Instance);
    EXPECT_FALSE(panel->activeSelf());
    engine.LoadScene("0_Menu");
    engine.Step(kFrame);
    ASSERT_TRUE(ToastHandler::Instance);
    ToastHandler::Instance->ShowToast("Reward ad not available now");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(label->text(), "Reward ad not available now");
    // It lets taps through to the menu below.
    label->rectTransform().SetSizeDelta({4000, 4000});
    EXPECT_EQ(zs::GraphicRaycaster::TopAt({10, 10}), nullptr);
}

TEST_F(Toast, AppearsHoldsFadesAndHides) {
    ToastHandler& toast = *ToastHandler::Instance;
    toast.ShowToast("Coins Added Successfully!");
    EXPECT_NEAR(Alpha(), 0, 1e-6);
    engine.RunFrames(5, kFrame);  // half way into the pop-in
    EXPECT_GT(Alpha(), 0.5f);
    EXPECT_LT(panel->transform().localScale().x, 1.0f);
    engine.RunFrames(20, kFrame);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
    // The three phases are turned into frames by dividing by 0.02 s. The 25 added below are the 5
    // + 20 frames already run, and 3 frames (0.06 s) of slack absorb rounding and start-up.
    const int total = static_cast<int>((toast.mf_AppearTime + toast.mf_HoldTime + toast.mf_FadeTime) / kFrame);
    const int hiddenAfter = 25 + FramesUntilHidden(200);
    EXPECT_NEAR(hiddenAfter, total, 3);
}

TEST_F(Toast, ANewToastRestartsTheAnimation) {
    ToastHandler& toast = *ToastHandler::Instance;
    toast.ShowToast("Level Skipped!!");
    // A first, undisturbed toast measures the full length in frames, so the test holds whatever
    // the handler's times are.
    const int fullRun = FramesUntilHidden(500);
    ASSERT_GT(fullRun, 0);
    toast.ShowToast("first");
    // Stops 10 frames before the end. If the first animation lived on, it would hide the panel
    // after about 10 more frames instead of fullRun.
    engine.RunFrames(fullRun - 10, kFrame);  // fading out
    EXPECT_LT(Alpha(), 1);
    toast.ShowToast("second");
    EXPECT_EQ(label->text(), "second");
    EXPECT_NEAR(Alpha(), 0, 1e-6);  // popping in again
    // The first toast's animation is gone: it does not hide the second one early.
    EXPECT_EQ(FramesUntilHidden(500), fullRun);
}

// With a time scale of 0 a tween on scaled time would never advance and the count would be -1.
// EXPECT does not leave the test on failure, so the scale is put back to 1 either way.
TEST_F(Toast, PlaysOutWhileTheGameIsPaused) {
    zs::Time::SetTimeScale(0);
    ToastHandler::Instance->ShowToast("Paused");
    EXPECT_GT(FramesUntilHidden(500), 0);
    zs::Time::SetTimeScale(1);
}

class CoinLabel : public ::testing::Test {
protected:
    CoinLabel() {
        zs::Log::SetEcho(false);
        zs::Prefs::Use(store);
    }
    // The body runs before the members are destroyed, so Prefs lets go of the store while it still
    // exists. The engine, declared last, is then destroyed before this fixture's hold on the store
    // is released.
    ~CoinLabel() override { zs::Prefs::Use(nullptr); }
    std::shared_ptr<zs::MemoryPrefsStore> store = std::make_shared<zs::MemoryPrefsStore>();
    Engine engine;
};

TEST_F(CoinLabel, FilledOnTheFirstFrameAndWrittenOnlyOnChange) {
    zs::StaticVariables::_iTotalCoins = 0;  // also the first launch: -1 never equals it
    GameObject* go = engine.CreateObject("Totalcoinstext");
    auto* text = go->AddComponent<zs::Text>();
    auto* coins = go->AddComponent<UpdateCoinCount>();
    coins->_CoinText = text;
    engine.Step(kFrame);
    EXPECT_EQ(text->text(), "0");
    EXPECT_EQ(coins->currentCoinVal, 0);
    // The revision grows when the text is written, so comparing it catches needless rewrites that
    // the text alone would not show: ten idle frames add 0, and the step from 0 to 850 adds
    // exactly 1.
    const auto writes = text->revision();
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(text->revision(), writes);
    zs::StaticVariables::_iTotalCoins += 850;
    engine.Step(kFrame);
    EXPECT_EQ(text->text(), "850");
    EXPECT_EQ(text->revision(), writes + 1);
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(text->revision(), writes + 1);
}

TEST_F(CoinLabel, OnAwakeTakesItsOwnLabelAndFillsItAtOnce) {
    zs::StaticVariables::_iTotalCoins = 1200;
    GameObject* go = engine.CreateObject("Coins");
    auto* text = go->AddComponent<zs::Text>();
    auto* coins = go->AddComponent<UpdateCoinCount>();
    // Called directly with no engine step and no _CoinText set, so both the label lookup and the
    // first fill have to happen inside this call.
    coins->OnAwake();
    EXPECT_EQ(coins->_CoinText.get(), text);
    EXPECT_EQ(text->text(), "1200");
}

TEST(CanvasSwitch, CanvasRaycasterAndScalerFollowTheObject) {
    zs::Log::SetEcho(false);
    zs::Screen::Set(1000, 500);
    Engine engine;
    GameObject* go = engine.CreateObject("PauseCanvas");
    auto* canvas = go->AddComponent<zs::Canvas>();
    auto* raycaster = go->AddComponent<zs::GraphicRaycaster>();
    auto* scaler = go->AddComponent<zs::CanvasScaler>();
    go->AddComponent<Canvashandler>();
    GameObject* button = engine.CreateObject("Btn_Resume", &go->transform());
    button->AddComponent<zs::Image>();
    // On a 1000 × 500 screen (500, 250) is the centre, where the button sits. Hitting it first
    // proves the ray works before the switch, so the same check at the end means something.
    ASSERT_EQ(zs::GraphicRaycaster::TopAt({500, 250}), button);

    go->SetActive(false);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FALSE(raycaster->enabled());
    EXPECT_FALSE(scaler->enabled());
    go->SetActive(true);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_TRUE(raycaster->enabled());
    EXPECT_TRUE(scaler->enabled());
    EXPECT_EQ(zs::GraphicRaycaster::TopAt({500, 250}), button);
}

}  // namespace
