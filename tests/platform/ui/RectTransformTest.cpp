/*
 * Checks how a rectangle on screen follows from anchors, pivot, size, scale, its parents and the
 * canvas scaler. A table of cases runs through one parameterised test with a fixed parent. The
 * other tests cover what children inherit, a cached rectangle that must follow later changes, and
 * the scaler's blend of width and height. Rectangles are read straight after the setters, with no
 * frame in between, so they must be up to date on demand.
 */
#include <cctype>

#include "UiTestKit.h"

namespace zs::test {
namespace {

struct RectCase {
    const char* what;
    // The size is the anchor span times the parent size, plus sizeDelta. The pivot point sits at
    // the anchors plus anchoredPosition, and the rectangle is laid around it. With anchors and
    // pivot at (1, 1) and an offset of (-10, -5), the pivot lands on (490, 245), so a 40×20 child
    // starts at (450, 225).
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Applied about the pivot, after the layout. The expected size stays positive for a negative
    // scale: mirrored about x = 100, a 40-wide child covers 60 to 100.
    Vec3 scale;
    Rect expected;  // inside a parent at (100, 50) size 400×200
};

// The test framework finds this through the type's namespace and prints the case's description.
// Without it, a failure would show the raw bytes of the struct.
void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.what;
}

// UiFixture is already a test fixture, so only the parameter interface is added. Deriving from
// TestWithParam as well would bring in the Test base twice.
class RectLayout : public UiFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectLayout, ScreenRectFollowsAnchorsPivotAndScale) {
    const RectCase& c = GetParam();
    // The parent covers x from 100 to 500 and y from 50 to 250, which the expected rectangles in
    // the table are worked out from.
    GameObject* parent = Control("Parent", {100, 50}, {400, 200});
    GameObject* child = engine.CreateObject("Child", &parent->transform());
    auto* rt = child->AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.anchoredPosition);
    rt->SetSizeDelta(c.sizeDelta);
    child->transform().SetLocalScale(c.scale);
    const Rect r = rt->screenRect();
    EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3) << c.what;
    EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3) << c.what;
    EXPECT_NEAR(r.size.x, c.expected.size.x, 1e-3) << c.what;
    EXPECT_NEAR(r.size.y, c.expected.size.y, 1e-3) << c.what;
}

// For the full stretch the anchors span all 400×200. A sizeDelta of (-20, -10) leaves 380×190, and
// with the pivot at the centre half of the loss falls on each side, so the rectangle starts at
// (110, 55).
INSTANTIATE_TEST_SUITE_P(Cases, RectLayout,
                         ::testing::Values(RectCase{"centred point anchor",
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {40, 20},
                                                    {1, 1, 1},
                                                    {{280, 140}, {40, 20}}},
                                           RectCase{"top-right corner, pivot top-right, inset",
                                                    {1, 1},
                                                    {1, 1},
                                                    {1, 1},
                                                    {-10, -5},
                                                    {40, 20},
                                                    {1, 1, 1},
                                                    {{450, 225}, {40, 20}}},
                                           RectCase{"full stretch with margins",
                                                    {0, 0},
                                                    {1, 1},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {-20, -10},
                                                    {1, 1, 1},
                                                    {{110, 55}, {380, 190}}},
                                           RectCase{"horizontal stretch, bottom strip",
                                                    {0, 0},
                                                    {1, 0},
                                                    {0.5f, 0},
                                                    {0, 10},
                                                    {0, 30},
                                                    {1, 1, 1},
                                                    {{100, 60}, {400, 30}}},
                                           RectCase{"scaled about a centre pivot",
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {40, 20},
                                                    {2, 0.5f, 1},
                                                    {{260, 145}, {80, 10}}},
                                           RectCase{"scaled about a lower-left pivot",
                                                    {0, 0},
                                                    {0, 0},
                                                    {0, 0},
                                                    {10, 10},
                                                    {40, 20},
                                                    {0.5f, 0.5f, 1},
                                                    {{110, 60}, {20, 10}}},
                                           RectCase{"scale 0 collapses to the pivot",
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {40, 20},
                                                    {0, 0, 1},
                                                    {{300, 150}, {0, 0}}},
                                           RectCase{"negative scale mirrors about the pivot",
                                                    {0, 0},
                                                    {0, 0},
                                                    {0, 0},
                                                    {0, 0},
                                                    {40, 20},
                                                    {-1, 1, 1},
                                                    {{60, 50}, {40, 20}}}),
                         [](const ::testing::TestParamInfo<RectCase>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "centred point anchor" becomes "centred_point_anchor". Two
                             // descriptions must not turn into the same name, since the framework
                             // requires names to be unique.
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST_F(UiFixture, ParentScaleAndLocalPositionCarryToChildren) {
    GameObject* parent = Control("Parent", {100, 50}, {400, 200});
    GameObject* child = Control("Child", {10, 20}, {50, 50}, parent);
    parent->transform().SetLocalScale({2, 2, 1});  // about the parent's lower-left pivot
    const Rect r = child->GetComponent<RectTransform>()->screenRect();
    // The child's offset is doubled along with its size: 100 + 10 * 2 = 120 across, 50 + 20 * 2 =
    // 90 up, and 50 * 2 = 100 wide.
    EXPECT_FLOAT_EQ(r.min.x, 120);
    EXPECT_FLOAT_EQ(r.min.y, 90);
    EXPECT_FLOAT_EQ(r.size.x, 100);
    // A tween moving the local position moves the rectangle in parent units.
    child->transform().SetLocalPosition({5, 0, 0});
    // The local position adds to the child's own offset instead of replacing it: 100 + (10 + 5) *
    // 2 = 130.
    EXPECT_FLOAT_EQ(child->GetComponent<RectTransform>()->screenRect().min.x, 130);
    EXPECT_EQ(child->GetComponent<RectTransform>()->parentUnitScale(), Vec2(2, 2));
}

TEST_F(UiFixture, CachedRectFollowsParentChangesAndScreenSize) {
    GameObject* parent = engine.CreateObject("Parent", &canvasObj->transform());
    auto* prt = parent->AddComponent<RectTransform>();
    prt->SetAnchors({0, 0}, {1, 1});
    prt->SetSizeDelta({0, 0});
    GameObject* child = engine.CreateObject("Child", &parent->transform());
    auto* crt = child->AddComponent<RectTransform>();
    crt->SetAnchors({1, 1}, {1, 1});
    crt->SetPivot({1, 1});
    crt->SetSizeDelta({10, 10});
    // This read also fills the cache. Without it the checks below could pass even if a change to
    // the parent never reached the child.
    EXPECT_EQ(crt->screenRect().max(), Vec2(1000, 500));
    prt->SetSizeDelta({-100, -100});  // the parent's change must reach the cached child
    // The parent is stretched around its centre, so losing 100 in width and height moves each edge
    // in by 50. The child hangs on the top-right corner and goes from (1000, 500) to (950, 450).
    EXPECT_EQ(crt->screenRect().max(), Vec2(950, 450));
    Screen::Set(800, 600);
    EXPECT_EQ(crt->screenRect().max(), Vec2(750, 550));
}

struct ScaleCase {
    int w, h;
    // 0 follows the width, 1 the height, and values between blend the two.
    float match;
    float expected;
};

TEST_F(UiFixture, CanvasScalerMatchesWidthHeightOrBlend) {
    auto* scaler = canvasObj->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1280, 720});
    GameObject* corner = engine.CreateObject("Corner", &canvasObj->transform());
    auto* rt = corner->AddComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({100, 50});
    // The ratios are taken against 1280×720. In the last row the width gives 1 and the height 4,
    // and halfway between their logarithms lies 2, where a plain average would give 2.5.
    const ScaleCase cases[] = {
        {2560, 1440, 0, 2},                         // same aspect: any match gives 2
        {2560, 1440, 1, 2},    {1280, 1440, 0, 1},  // follow width
        {1280, 1440, 1, 2},                         // follow height
        {1280, 2880, 0.5f, 2},                      // log-space blend of 1 and 4
    };
    for (const auto& c : cases) {
        // Both the screen and the match value change between cases, and the scale must follow at
        // once, because the rectangle is read without a frame in between.
        Screen::Set(c.w, c.h);
        scaler->SetMatchWidthOrHeight(c.match);
        const Rect r = rt->screenRect();
        EXPECT_NEAR(canvasObj->GetComponent<Canvas>()->scaleFactor(), c.expected, 1e-4)
            << c.w << "x" << c.h;
        EXPECT_NEAR(r.size.x, 100 * c.expected, 1e-3);
        // Anchored to the top-right corner of the screen whatever the scale.
        EXPECT_NEAR(r.max().x, c.w, 1e-3);
        EXPECT_NEAR(r.max().y, c.h, 1e-3);
    }
    // Switching the scaler off must bring the factor back to 1, so the 100-unit width is 100
    // pixels again instead of the 200 of the last case.
    scaler->SetEnabled(false);
    EXPECT_NEAR(rt->screenRect().size.x, 100, 1e-3);
}

TEST_F(UiFixture, CanvasScalerRejectsBadReferenceNamingIt) {
    auto* scaler = canvasObj->AddComponent<CanvasScaler>();
    // Throws away earlier lines, so that the last one read below comes from the rejected call.
    Log::Drain();
    scaler->SetReferenceResolution({0, 720});
    // A width of 0 can't serve as a divisor for the scale, so the call is refused as a whole: the
    // 720 isn't taken over on its own, and the value held before stays.
    EXPECT_EQ(scaler->referenceResolution(), Vec2(1280, 720));
    auto lines = Log::Drain();
    ASSERT_FALSE(lines.empty());
    // The message must name both the object and the property, so that a bad value can be traced to
    // its place in the scene.
    EXPECT_NE(lines.back().text.find("Canvas"), std::string::npos);
    EXPECT_NE(lines.back().text.find("referenceResolution"), std::string::npos);
}

}  // namespace
}  // namespace zs::test
