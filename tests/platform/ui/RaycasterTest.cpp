/*
 * Checks which controls a screen point hits, and in what order from the top down. HitsAt returns
 * the names as one string, so a single comparison covers both the order and the members. The
 * RaycastOrder fixture builds a small overlapping tree for the tests on hierarchy and filtering,
 * and the remaining tests place their own controls on one or more canvases.
 */
#include "UiTestKit.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace zs::test {
namespace {

// Panel [0,0 400×400] holds A [0,0 200×200] and B [100,100 200×200] (B later: on top);
// A holds A1 [50,50 50×50]. Point (120,120) lies in Panel, A and B; (60,60) in Panel,
// A and A1.
class RaycastOrder : public UiFixture {
protected:
    // The order of creation matters: B is made after A under the same parent, which is what puts
    // it on top.
    RaycastOrder() {
        panel = Control("Panel", {0, 0}, {400, 400});
        a = Control("A", {0, 0}, {200, 200}, panel);
        b = Control("B", {100, 100}, {200, 200}, panel);
        a1 = Control("A1", {50, 50}, {50, 50}, a);
    }
    GameObject *panel, *a, *b, *a1;
};

TEST_F(RaycastOrder, TopFirstByHierarchy) {
    EXPECT_EQ(HitsAt({120, 120}), "B A Panel");
    EXPECT_EQ(HitsAt({60, 60}), "A1 A Panel");
    EXPECT_EQ(HitsAt({350, 350}), "Panel");
    EXPECT_EQ(HitsAt({450, 50}), "");
    // Moving A after B puts A (and its child) on top.
    a->transform().SetParent(nullptr);
    // Attaching again appends A as the last child of Panel. Its rectangle must come through the
    // round trip unchanged, or the point would no longer hit it.
    a->transform().SetParent(&panel->transform(), false);
    EXPECT_EQ(HitsAt({120, 120}), "A B Panel");
}

TEST_F(RaycastOrder, SkipsWhatCannotTakeThePointer) {
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* expected;  // at (120, 120)
    };
    const Case cases[] = {
        {"inactive object", [&] { b->SetActive(false); }, "A Panel"},
        {"inactive parent hides the subtree", [&] { a->SetActive(false); }, "B Panel"},
        {"disabled image", [&] { b->GetComponent<Image>()->SetEnabled(false); }, "A Panel"},
        {"raycastTarget off", [&] { b->GetComponent<Image>()->raycastTarget = false; }, "A Panel"},
        {"group not blocking", [&] { panel->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, ""},
        {"disabled group does not count",
         [&] {
             auto* g = b->AddComponent<CanvasGroup>();
             g->blocksRaycasts = false;
             // A disabled group is ignored as if it weren't there, so its blocksRaycasts = false
             // has no effect and B is still hit.
             g->SetEnabled(false);
         },
         "B A Panel"},
        {"inner group ignoring a non-blocking parent group",
         [&] {
             // The group on Panel takes Panel and everything below it out of the hits. B's own
             // group cuts that inheritance off and blocks by itself, so B alone remains.
             panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             b->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         "B"},
        {"non-interactable group still blocks", [&] { b->AddComponent<CanvasGroup>()->interactable = false; },
         "B A Panel"},
        {"disabled raycaster", [&] { canvasObj->GetComponent<GraphicRaycaster>()->SetEnabled(false); }, ""},
        {"disabled canvas", [&] { canvasObj->GetComponent<Canvas>()->SetEnabled(false); }, ""},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(HitsAt({120, 120}), c.expected) << c.what;
        // Undo by rebuilding the scene state.
        for (GameObject* o : {panel, a, b, a1}) {
            o->SetActive(true);
            o->GetComponent<Image>()->SetEnabled(true);
            o->GetComponent<Image>()->raycastTarget = true;
            if (auto* g = o->GetComponent<CanvasGroup>()) engine.Destroy(g);
        }
        canvasObj->GetComponent<GraphicRaycaster>()->SetEnabled(true);
        canvasObj->GetComponent<Canvas>()->SetEnabled(true);
        engine.Step(0.02f);
        // An assert, because a scene that wasn't restored would make all later cases fail for the
        // wrong reason.
        ASSERT_EQ(HitsAt({120, 120}), "B A Panel") << "reset after " << c.what;
    }
}

TEST_F(UiFixture, HigherSortOrderCanvasIsOnTopWhateverTheCreationOrder) {
    GameObject* popup = NewCanvas("PopupCanvas", 5);
    GameObject* hud = NewCanvas("HudCanvas", 0);
    Control("Popup", {0, 0}, {100, 100}, popup);
    Control("Hud", {0, 0}, {100, 100}, hud);
    Control("Back", {0, 0}, {100, 100});  // on the first canvas, sort order 0, made first
    // Sort order decides first, so Popup with 5 leads although its canvas is older than Hud's. Hud
    // and Back tie at 0, and there the canvas made later wins.
    EXPECT_EQ(HitsAt({10, 10}), "Popup Hud Back");
    // The new order has to count at the very next query, since no frame runs in between. At -1 the
    // popup drops below both canvases at 0.
    popup->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(HitsAt({10, 10}), "Hud Back Popup");
}

TEST_F(UiFixture, TextIsHitAndReportsItsName) {
    GameObject* label = engine.CreateObject("Label", &canvasObj->transform());
    label->AddComponent<Text>()->SetText("hi");
    // The reference is taken without a null check, so the test relies on the text having added the
    // component.
    auto& rt = *label->GetComponent<RectTransform>();  // added by the text
    rt.SetSizeDelta({100, 40});
    EXPECT_EQ(HitsAt({500, 250}), "Label");
    EXPECT_EQ(GraphicRaycaster::TopAt({500, 250}), label);
    // TopAt returns null where nothing is hit. The 100×40 label sits around the screen centre, far
    // from this corner.
    EXPECT_EQ(GraphicRaycaster::TopAt({0, 0}), nullptr);
}

TEST_F(UiFixture, DestroyedControlsLeaveTheRaycaster) {
    GameObject* c = Control("Gone", {0, 0}, {100, 100});
    engine.Destroy(c);
    // Destroy is followed by one frame before the query, and from then on the raycaster must no
    // longer list the control.
    engine.Step(0.02f);
    EXPECT_EQ(HitsAt({10, 10}), "");
}

}  // namespace
}  // namespace zs::test
