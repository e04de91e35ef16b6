/*
 * Drives a slider, a scroll rect and a scrollbar with simulated touches and checks values,
 * geometry and notifications. Two fixtures build their controls on the shared 1000×500 scene,
 * whose Touch helper hands each phase straight to the event system. The slider fixture records
 * value changes in a list, so tests can compare the exact sequence. The scrolling fixture ties
 * view, content and bar together, so moving one is checked through the others. Expected numbers
 * follow from the pixel rectangles set in the constructors; changing a rectangle means recomputing
 * them.
 */
#include "UiTestKit.h"

#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace zs::test {
namespace {

// A slider track [100,100 400×40] with a fill area stretched over it and a handle.
class SliderDrag : public UiFixture {
protected:
    SliderDrag() {
        GameObject* go = Control("Sensitivity", {100, 100}, {400, 40});
        slider = go->AddComponent<Slider>();
        GameObject* area = Control("FillArea", {0, 0}, {400, 40}, go);
        GameObject* fill = Control("Fill", {0, 0}, {0, 0}, area);
        GameObject* handle = Control("Handle", {0, 0}, {20, 40}, area);
        // With a zero size delta the fill adds nothing of its own, so its measured width is what
        // the slider gives it.
        fill->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
        // The pivot is halfway across, so the handle's centre, not its left edge, marks the value.
        handle->GetComponent<RectTransform>()->SetPivot({0.5f, 0});
        slider->fillRect = fill->GetComponent<RectTransform>();
        slider->handleRect = handle->GetComponent<RectTransform>();
        slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
    }
    Slider* slider;
    std::vector<float> changes;
};

TEST_F(SliderDrag, PressAndDragSetTheValueAlongTheTrack) {
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    // The track runs from x = 100 to 500, so (200 - 100) / 400 × 10 = 2.5.
    Touch(0, TouchPhase::Began, {200, 120});  // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    Touch(0, TouchPhase::Moved, {400, 120});
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    Touch(0, TouchPhase::Moved, {900, 120});  // past the end: clamped
    EXPECT_FLOAT_EQ(slider->value(), 10);
    Touch(0, TouchPhase::Ended, {900, 120});
    // The exact list also proves that setting the range and lifting the finger notify nobody.
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10}));
    // The fill covers the value, the handle sits on it.
    const Rect fill = slider->fillRect->screenRect();
    EXPECT_FLOAT_EQ(fill.min.x, 100);
    EXPECT_FLOAT_EQ(fill.width(), 400);
    slider->SetValue(5);
    EXPECT_FLOAT_EQ(slider->fillRect->screenRect().width(), 200);
    // Value 5 of 10 lies at 100 + 0.5 × 400 = 300.
    EXPECT_FLOAT_EQ(slider->handleRect->screenRect().center().x, 300);
}

TEST_F(SliderDrag, WholeNumbersRoundAndUnchangedValuesDoNotNotify) {
    slider->SetMaxValue(4);
    slider->SetWholeNumbers(true);
    // Drops anything the two setup calls may have reported, so the list holds changes from the
    // touches alone.
    changes.clear();
    Touch(0, TouchPhase::Began, {230, 120});  // 1.3 → 1
    Touch(0, TouchPhase::Moved, {240, 120});  // 1.4 → 1: no change
    Touch(0, TouchPhase::Moved, {262, 120});  // 1.62 → 2
    Touch(0, TouchPhase::Ended, {262, 120});
    EXPECT_EQ(changes, (std::vector<float>{1, 2}));
    // NaN has to become a real number: it compares unequal even to itself, so once stored it would
    // defeat any check for an unchanged value.
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(SliderDrag, NotInteractableIgnoresThePointer) {
    slider->interactable = false;
    // On an interactable slider this press would land halfway along the track and change the
    // value.
    Touch(0, TouchPhase::Began, {300, 120});
    Touch(0, TouchPhase::Ended, {300, 120});
    EXPECT_EQ(slider->value(), 0);
    EXPECT_TRUE(changes.empty());
}

// A 200×200 viewport at (100,100) showing a 200×600 content column, with a vertical
// scrollbar [400,100 20×200].
class Scrolling : public UiFixture {
protected:
    Scrolling() {
        GameObject* view = Control("View", {100, 100}, {200, 200});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* contentObj = engine.CreateObject("Content", &view->transform());
        content = contentObj->AddComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});  // top-stretched, as a list is built
        content->SetPivot({0.5f, 1});
        // The x anchors span the parent, so 0 means as wide as the view; the y anchors coincide,
        // so 600 is the full height.
        content->SetSizeDelta({0, 600});
        scroll->content = content;
        GameObject* barObj = Control("Bar", {400, 100}, {20, 200});
        bar = barObj->AddComponent<Scrollbar>();
        // Value 1 puts the handle at the top, matching a normalized position of 1 for the top of
        // the list.
        bar->SetDirection(Scrollbar::Direction::BottomToTop);
        GameObject* handle = Control("Handle", {0, 0}, {0, 0}, barObj);
        handle->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
        bar->handleRect = handle->GetComponent<RectTransform>();
        scroll->verticalScrollbar = bar;
        engine.Step(0.02f);  // the scroll rect picks up its scrollbar
    }
    ScrollRect* scroll;
    RectTransform* content;
    Scrollbar* bar;
};

TEST_F(Scrolling, ScrollbarMovesTheContentAndDragMovesBoth) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // top shown
    EXPECT_FLOAT_EQ(bar->size(), 200.0f / 600.0f);
    EXPECT_FLOAT_EQ(bar->value(), 1);

    // The content is 400 px taller than the view, so its lower edge sits at 100 - value × 400: 100
    // at value 0, -100 at 0.5.
    bar->SetValue(0);  // bottom of the list
    EXPECT_FLOAT_EQ(content->screenRect().min.y, 100);
    bar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(content->screenRect().min.y, 100 - 200);
    EXPECT_FLOAT_EQ(content->screenRect().max().y, 300 + 200);

    // Dragging the content up by 100 px shows further down the list.
    Touch(0, TouchPhase::Began, {200, 150});
    Touch(0, TouchPhase::Moved, {200, 250});
    Touch(0, TouchPhase::Ended, {200, 250});
    EXPECT_FLOAT_EQ(content->screenRect().min.y, -100 + 100);
    // 100 px of the 400 px overflow is a quarter, taken from the 0.5 set above.
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    // And it stops at the end of the content.
    Touch(0, TouchPhase::Began, {200, 150});
    // The finger travels 300 px but only 100 px of content is left, so the position must stop at
    // 0.
    Touch(0, TouchPhase::Moved, {200, 450});
    Touch(0, TouchPhase::Ended, {200, 450});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(content->screenRect().min.y, 100);
}

TEST_F(Scrolling, DraggingTheHandleScrollsByTheFingersDistance) {
    // The handle covers a third of the 200 px track; 2/3 × 200 px of free travel.
    const Rect h = bar->handleRect->screenRect();
    EXPECT_NEAR(h.max().y, 300, 1e-3);
    Touch(0, TouchPhase::Began, h.center());
    // The handle is 66.7 px tall and has 133.3 px to travel, so moving 66.7 px down halves the
    // value from 1 to 0.5. The thirds are inexact in floats, hence the tolerances.
    Touch(0, TouchPhase::Moved, h.center() - Vec2(0, 200.0f / 3));
    Touch(0, TouchPhase::Ended, h.center() - Vec2(0, 200.0f / 3));
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
}

TEST_F(Scrolling, ButtonInsideContentDoesNotClickWhenTheTouchScrolls) {
    // The position counts from the content's lower-left corner, at y = -300 while the top is
    // shown, so the item spans y 150 to 250, inside the view.
    GameObject* item = Control("Btn_Level1", {0, 450}, {200, 100}, &content->gameObject());
    int clicks = 0;
    item->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    const Vec2 p = item->GetComponent<RectTransform>()->screenRect().center();
    // A plain tap must click first; otherwise an unchanged count after the drag would prove
    // nothing.
    Tap(p);
    EXPECT_EQ(clicks, 1);
    Touch(0, TouchPhase::Began, p);
    Touch(0, TouchPhase::Moved, p + Vec2(0, -60));
    Touch(0, TouchPhase::Ended, p + Vec2(0, -60));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace zs::test
