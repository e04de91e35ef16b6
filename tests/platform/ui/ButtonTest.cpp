/*
 * Follows touches from the screen to button clicks and to components that handle pointer events.
 * The ButtonPress fixture sets up two buttons whose listeners write to a shared journal, which the
 * tests read and empty through Clicks. A probe component logs the down, drag and up events that
 * reach it, to show how they bubble. The last test builds its own engine and feeds touches through
 * the input system instead of the fixture's Touch helper.
 */
#include "UiTestKit.h"

#include "platform/engine/Reflect.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/CanvasGroup.h"

namespace zs::test {
namespace {

class ButtonPress : public UiFixture {
protected:
    ButtonPress() {
        play = Control("Btn_Play", {100, 100}, {200, 100});
        other = Control("Btn_Other", {400, 100}, {200, 100});
        button = play->AddComponent<Button>();
        other->AddComponent<Button>()->onClick.Add([this] { journal.push_back("Btn_Other"); });
        button->onClick.Add([this] { journal.push_back("Btn_Play"); });
    }
    // Joins the journal in click order and empties it, so each check sees only the clicks made
    // since the last one.
    std::string Clicks() {
        std::string s;
        for (auto& c : journal) s += (s.empty() ? "" : " ") + c;
        journal.clear();
        return s;
    }
    GameObject *play, *other;
    Button* button;
    std::vector<std::string> journal;
};

TEST_F(ButtonPress, ClickNeedsDownAndUpInsideTheSameInteractableButton) {
    struct Case {
        const char* what;
        Vec2 down, up;
        // May be left empty. An empty std::function tests as false, so such cases run on the plain
        // scene.
        std::function<void()> before;
        const char* clicks;
    };
    const Case cases[] = {
        {"tap inside", {150, 150}, {150, 150}, {}, "Btn_Play"},
        {"small slide inside", {150, 150}, {155, 152}, {}, "Btn_Play"},
        {"released outside", {150, 150}, {700, 400}, {}, ""},
        {"down outside, up inside", {700, 400}, {150, 150}, {}, ""},
        {"down on one, up on another", {150, 150}, {450, 150}, {}, ""},
        {"not interactable", {150, 150}, {150, 150}, [&] { button->SetInteractable(false); }, ""},
        {"group not interactable", {150, 150}, {150, 150},
         [&] { play->AddComponent<CanvasGroup>()->interactable = false; }, ""},
        {"covered by a later sibling", {150, 150}, {150, 150},
         [&] { Control("Cover", {0, 0}, {1000, 500}); }, ""},
    };
    // All cases share one scene, so the end of the body undoes every change a case can make,
    // whether or not this one made it. The frame at the end runs after the destroys, before the
    // next case touches the scene.
    for (const Case& c : cases) {
        if (c.before) c.before();
        Touch(0, TouchPhase::Began, c.down);
        Touch(0, TouchPhase::Moved, c.up);
        Touch(0, TouchPhase::Ended, c.up);
        EXPECT_EQ(Clicks(), c.clicks) << c.what;
        button->SetInteractable(true);
        if (auto* g = play->GetComponent<CanvasGroup>()) engine.Destroy(g);
        if (GameObject* cover = engine.Find("Canvas/Cover")) engine.Destroy(cover);
        engine.Step(0.02f);
    }
}

TEST_F(ButtonPress, CanceledTouchDoesNotClick) {
    Touch(0, TouchPhase::Began, {150, 150});
    // A cancel ends the press just as a release would, but without a click, even though the finger
    // is still inside the button.
    Touch(0, TouchPhase::Canceled, {150, 150});
    EXPECT_EQ(Clicks(), "");
    EXPECT_FALSE(button->pressed());
}

TEST_F(ButtonPress, TwoFingersPressTwoButtons) {
    Touch(0, TouchPhase::Began, {150, 150});
    Touch(1, TouchPhase::Began, {450, 150});
    EXPECT_TRUE(events->IsPointerOverUi(0));
    EXPECT_EQ(events->pressedObject(1), other);
    // Each finger keeps its own pressed object. They are lifted in the opposite order from the
    // presses, so the journal shows that clicks follow the releases.
    Touch(1, TouchPhase::Ended, {450, 150});
    Touch(0, TouchPhase::Ended, {150, 150});
    EXPECT_EQ(Clicks(), "Btn_Other Btn_Play");
}

TEST_F(ButtonPress, PressedTintAndListenerRemoval) {
    auto* image = play->GetComponent<Image>();
    Touch(0, TouchPhase::Began, {150, 150});
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(image->tint, button->pressedColor);
    EXPECT_EQ(image->color, kWhite);  // the tint never touches the colour
    Touch(0, TouchPhase::Ended, {150, 150});
    EXPECT_EQ(image->tint, button->normalColor);
    EXPECT_EQ(Clicks(), "Btn_Play");
    button->SetInteractable(false);
    EXPECT_EQ(image->tint, button->disabledColor);
    button->SetInteractable(true);

    int selfRemoving = 0;
    int id = 0;
    // The listener captures id by reference because Add returns the value only after the lambda
    // has been made. It removes itself while the event is being raised, and the listeners that
    // remain must still be called on both taps.
    id = button->onClick.Add([&] {
        ++selfRemoving;
        button->onClick.Remove(id);
    });
    Tap({150, 150});
    Tap({150, 150});
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(Clicks(), "Btn_Play Btn_Play");
}

/// Records pointer events that bubble up to its object.
class PointerProbe : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
    ZS_COMPONENT(PointerProbe)
public:
    // Must be set before the first touch, since the handlers write through it without a null
    // check.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData& e) override {
        log->push_back("down:" + e.pressed->name());
    }
    void OnPointerUp(const PointerEventData&) override { log->push_back("up"); }
    void OnDrag(const PointerEventData& e) override {
        log->push_back("drag:" + std::to_string(static_cast<int>(e.delta.x)));
    }
};

ZS_REFLECT(PointerProbe) {}

TEST_F(UiFixture, EventsBubbleToTheFirstHandlerAndUpGoesToThePressedObject) {
    std::vector<std::string> log;
    GameObject* pad = Control("Joystick", {0, 0}, {300, 300});
    pad->AddComponent<PointerProbe>()->log = &log;
    Control("Knob", {100, 100}, {100, 100}, pad);  // no handler of its own
    Touch(0, TouchPhase::Began, {150, 150});
    Touch(0, TouchPhase::Moved, {153, 150});  // under the drag threshold
    Touch(0, TouchPhase::Moved, {170, 150});
    Touch(0, TouchPhase::Moved, {180, 150});
    Touch(0, TouchPhase::Ended, {900, 400});  // far outside: the up still comes
    // The press lands on Knob but is reported for Joystick, the nearest ancestor with a handler.
    // The 3-pixel move gives no event, yet its distance isn't lost: the first drag reports 170 -
    // 150 = 20, counted from the press, and the next 180 - 170 = 10.
    EXPECT_EQ(log, (std::vector<std::string>{"down:Joystick", "drag:20", "drag:10", "up"}));
}

TEST(UiInput, TheSystemTakesTheFramesTouchesFromInput) {
    Log::SetEcho(false);
    Screen::Set(1000, 500);
    Engine engine;
    // The engine owns the systems and the input system owns its source, so the raw pointers kept
    // here are valid only while the engine lives. Input is added ahead of the UI system that takes
    // its touches.
    auto* input = static_cast<InputSystem*>(engine.AddSystem(std::make_unique<InputSystem>()));
    auto* script = input->SetSource(std::make_unique<ScriptedInputSource>());
    engine.AddSystem(std::make_unique<UiEventSystem>());
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    GameObject* go = engine.CreateObject("Btn_Pause", &canvas->transform());
    go->AddComponent<Image>();
    int clicks = 0;
    go->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    // Nothing happens at this point: the script is only filled in, and the touches play back
    // during RunFrames below. The tap hits the centre of the 1000×500 screen, where the button
    // sits.
    script->Tap(0, {500, 250});
    script->NextFrame();
    script->Drag(0, {500, 250}, {500, 450}, 4);  // leaves the button: no click
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace zs::test
