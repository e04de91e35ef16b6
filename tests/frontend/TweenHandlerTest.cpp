/*
 * Drives TweenHandler through its life on a bare UI object and reads the transform, colour or fill
 * after measured stretches of time. Activation records the resting state and moves the object to
 * its start state, Call_Anim plays it in and Reverse_Anim plays it out. A handler's fields
 * therefore have to be set before its object is switched on. Most checks sit just before or just
 * after a tween's expected end, so the Run lengths and the handler times belong together. The last
 * test plays handlers through PageAnimHandler, which gathers them when its page is activated.
 */
#include "FrontendTestKit.h"

#include "frontend/PageAnimHandler.h"
#include "frontend/TweenHandler.h"

namespace fe {
namespace {

using Effect = TweenHandler::e_EffectType;
using Side = TweenHandler::e_SlideFrom;

class TweenHandlerTest : public UiTest {
protected:
    // Adds a handler to an object that is still switched off, so that the caller can set the
    // remaining fields before activation reads them.
    TweenHandler* Handler(zs::GameObject* o, Effect effect, float time) {
        auto* h = o->AddComponent<TweenHandler>();
        h->m_EffectType = effect;
        h->mf_Time = time;
        // With linear easing a value midway is a plain proportion of the elapsed time, which the
        // halfway checks rely on.
        h->effectType = zs::EaseType::linear;
        return h;
    }
};

TEST_F(TweenHandlerTest, SlideStartsOffScreenOnItsSideAndComesBackToItsRestingPoint) {
    struct Case {
        Side side;
        zs::Vec2 start;  // anchors (0.5, 0.25), resting at (30, 40), 1080 × 1920 screen
        zs::Vec2 reverseEnd;
    };
    // Sideways starts are half the width plus 200, 540 + 200 = 740, without the resting x of 30.
    // Upwards it is 1440 + 200 = 1640 above the anchor, downwards 480 + 200 = 680 below it. The
    // other axis keeps its resting value. The reverse ends at 1500 on the same side whatever the
    // anchors, and None never moves.
    const Case cases[] = {
        {Side::Left, {-740, 40}, {-1500, 40}},
        {Side::Right, {740, 40}, {1500, 40}},
        {Side::Up, {30, 0.75f * 1920 + 200}, {30, 1500}},
        {Side::Down, {30, -(0.25f * 1920 + 200)}, {30, -1500}},
        {Side::None, {30, 40}, {30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        zs::GameObject* o = Ui("Panel");
        auto* rect = o->GetComponent<zs::RectTransform>();
        rect->SetAnchors({0.5f, 0.25f}, {0.5f, 0.25f});
        rect->SetAnchoredPosition({30, 40});
        TweenHandler* h = Handler(o, Effect::Slide, 0.5f);
        h->m_SlideFrom = c.side;
        o->SetActive(true);
        EXPECT_EQ(rect->anchoredPosition(), c.start);
        // The resting point is saved before the panel is moved off screen, and Call_Anim has only
        // this copy to return to.
        EXPECT_EQ(h->mv_PosVec, zs::Vec2(30, 40));
        h->Call_Anim();
        // 0.3 s is short of the 0.5 s slide, and the second 0.3 s carries it past the end.
        Run(0.3f);
        if (c.side != Side::None) {
            EXPECT_NE(rect->anchoredPosition(), zs::Vec2(30, 40));
        }
        Run(0.3f);
        EXPECT_EQ(rect->anchoredPosition(), zs::Vec2(30, 40));
        h->Reverse_Anim();
        Run(0.6f);
        EXPECT_EQ(rect->anchoredPosition(), c.reverseEnd);
        // Later activations slide back to the first resting point, wherever it was left.
        o->SetActive(false);
        // The panel was left at reverseEnd. Had this activation saved the position again, a Left
        // panel would come to rest at (-1500, 40) instead of (30, 40).
        o->SetActive(true);
        h->Call_Anim();
        Run(0.6f);
        EXPECT_EQ(rect->anchoredPosition(), zs::Vec2(30, 40));
        engine.Destroy(o);
    }
}

TEST_F(TweenHandlerTest, ReverseScaleTakesATenthOfASecondWhateverTheTime) {
    for (float time : {0.5f, 3.0f}) {
        SCOPED_TRACE(time);
        zs::GameObject* o = Ui("Popup");
        TweenHandler* h = Handler(o, Effect::Scale, time);
        o->transform().SetLocalScale({1, 1, 7});
        o->SetActive(true);
        EXPECT_EQ(o->transform().localScale(), zs::Vec3(0, 0, 0));
        // Activation zeroed z as well, so 7 is put back to show that the tweens in and out change
        // only x and y.
        o->transform().SetLocalScale({0, 0, 7});
        h->Call_Anim();
        Run(time + 0.05f);
        EXPECT_EQ(o->transform().localScale(), zs::Vec3(1, 1, 7));
        h->Reverse_Anim();
        Run(0.05f);
        // Half of the tenth of a second gives 0.5 for both times. A reverse that used the 3 s
        // would still be near 0.98 here.
        EXPECT_NEAR(o->transform().localScale().x, 0.5f, 1e-4f);
        Run(0.06f);
        EXPECT_EQ(o->transform().localScale(), zs::Vec3(0, 0, 7));
        engine.Destroy(o);
    }
}

// Scale grows both axes from 0, Scale_X only the width and Scale_Y only the height; each
// shrinks back the axes it grew.
TEST_F(TweenHandlerTest, EachScaleEffectGrowsAndShrinksItsOwnAxes) {
    struct Case {
        Effect effect;
        zs::Vec3 start;    // on activation, and again after the reverse
        zs::Vec3 halfway;  // of a linear 1 s tween in
        zs::Vec3 end;
    };
    // Scale zeroes z on activation and never grows it back, so its end is (1, 1, 0). The
    // single-axis effects leave the other two axes at 1.
    const Case cases[] = {
        {Effect::Scale, {0, 0, 0}, {0.5f, 0.5f, 0}, {1, 1, 0}},
        {Effect::Scale_X, {0, 1, 1}, {0.5f, 1, 1}, {1, 1, 1}},
        {Effect::Scale_Y, {1, 0, 1}, {1, 0.5f, 1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        zs::GameObject* o = Ui("Popup");
        TweenHandler* h = Handler(o, c.effect, 1);
        o->SetActive(true);
        EXPECT_EQ(o->transform().localScale(), c.start);
        h->Call_Anim();
        Run(0.5f);
        const zs::Vec3 mid = o->transform().localScale();
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(mid[a], c.halfway[a], 0.05f) << "axis " << a;
        Run(0.6f);
        EXPECT_EQ(o->transform().localScale(), c.end);
        h->Reverse_Anim();
        // Long enough whether the reverse takes a tenth of a second, as Scale's does, or the full
        // 1 s.
        Run(1.1f);
        EXPECT_EQ(o->transform().localScale(), c.start);
        engine.Destroy(o);
    }
}

TEST_F(TweenHandlerTest, TextFadeEndsAtItsAlphaATenthOfASecondEarlyAndReverseEndsAtZero) {
    zs::GameObject* o = Ui("Label");
    auto* text = o->AddComponent<zs::Text>();
    text->color = {0.2f, 0.4f, 0.6f, 1};
    TweenHandler* h = Handler(o, Effect::AlphaFade, 0.6f);
    // Makes the fade act on the Text component; without the flag the tests here fade an Image.
    h->mb_IsText = true;
    h->mf_AlphaVal = 0.8f;
    h->mf_RevDelay = 0.2f;
    o->SetActive(true);
    EXPECT_EQ(text->color, zs::Color(0.2f, 0.4f, 0.6f, 0));
    EXPECT_EQ(h->mc_Originalcolor, zs::Color(0.2f, 0.4f, 0.6f, 1));
    h->Call_Anim();
    Run(0.4f);
    // The fade in lasts 0.6 - 0.1 = 0.5 s, so after 0.4 s the alpha is 0.8 * 0.4 / 0.5 = 0.64.
    EXPECT_NEAR(text->alpha(), 0.8f * 0.4f / 0.5f, 1e-3f);
    Run(0.11f);
    EXPECT_EQ(text->alpha(), 0.8f);
    EXPECT_EQ(text->color.r, 0.2f);  // the colour is kept
    h->Reverse_Anim();
    Run(0.19f);
    EXPECT_EQ(text->alpha(), 0.8f);  // waiting for mf_RevDelay
    // 0.19 + 0.62 = 0.81 s, just past the 0.2 s delay and a 0.6 s fade together.
    Run(0.62f);
    EXPECT_EQ(text->alpha(), 0.0f);
}

TEST_F(TweenHandlerTest, AFadeNoLongerThanATenthOfASecondJumpsToItsEnd) {
    zs::GameObject* o = Ui("Flash");
    auto* image = o->AddComponent<zs::Image>();
    // Taking a tenth of a second off 0.05 s leaves no time to fade over, so the alpha is at its
    // end value by the first check.
    TweenHandler* h = Handler(o, Effect::AlphaFade, 0.05f);
    h->mf_AlphaVal = 0.5f;
    o->SetActive(true);
    h->Call_Anim();
    Run(0.02f);
    EXPECT_EQ(image->alpha(), 0.5f);
}

TEST_F(TweenHandlerTest, AlphaFadeAndBackgroundSwitchAddToAnyEffect) {
    zs::GameObject* o = Ui("Banner");
    auto* image = o->AddComponent<zs::Image>();
    image->color = {1, 0, 0, 0.9f};
    TweenHandler* h = Handler(o, Effect::ImageFill, 0.5f);
    h->mf_FillVal = 0.75f;
    h->mf_AlphaVal = 0.6f;
    h->mb_WithAlphaFade = true;
    h->mb_isBG = true;
    o->SetActive(true);
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(image->alpha(), 0.0f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    h->Call_Anim();
    EXPECT_TRUE(image->enabled());
    // Covers the 0.5 s fill and the fade, which ends a tenth of a second sooner.
    Run(0.51f);
    EXPECT_EQ(image->alpha(), 0.6f);
    EXPECT_EQ(image->fillAmount(), 0.75f);
    h->Reverse_Anim();
    // The background goes off at once, while fill and alpha still run down on the disabled image.
    EXPECT_FALSE(image->enabled());
    Run(0.51f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    EXPECT_EQ(image->alpha(), 0.0f);
}

TEST_F(TweenHandlerTest, APageCollectsItsActiveHandlersAndPlaysThemTogether) {
    zs::GameObject* page = Ui("Page");
    zs::GameObject* a = Ui("A", &page->transform());
    zs::GameObject* hidden = Ui("Hidden", &page->transform());
    TweenHandler* ha = Handler(a, Effect::Scale, 0.2f);
    Handler(hidden, Effect::Scale, 0.2f);
    // A is switched on before its page so that it counts as active when the page collects. Hidden
    // stays off and is left out.
    a->SetActive(true);
    auto* anim = page->AddComponent<PageAnimHandler>();
    page->SetActive(true);
    ASSERT_EQ(anim->Tween_Objs.size(), 1u);
    EXPECT_EQ(anim->Tween_Objs[0].get(), ha);
    anim->Call_TweenIn();
    Run(0.2f);
    EXPECT_EQ(a->transform().localScale(), zs::Vec3(1, 1, 0));
    engine.Destroy(a);
    // Gives the engine a frame to carry out the destruction before the page plays its list again.
    engine.Step(0.01f);
    anim->Call_TweenOut();  // a destroyed handler is skipped
    // Nothing is expected of these two calls beyond returning without touching the destroyed
    // handler.
    anim->Call_TweenIn();
}

}  // namespace
}  // namespace fe
