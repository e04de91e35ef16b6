/*
 * Checks small UI animation components: press effects, a store highlight, fades, one-shot and
 * looping scales, a slide-in and floating damage numbers. Most tests set fields on an inactive
 * object, activate it to start the effect, run 10 ms frames and sample scale, alpha or position
 * just before and just after a phase should end. Press effects are started by calling their
 * pointer handlers directly, and the full-screen fade and damage text by their own calls. Several
 * tests deactivate and reactivate an object to check what state is kept.
 */
#include "FrontendTestKit.h"

#include "frontend/ButtonAnimation.h"
#include "frontend/ButtonClickEffect.h"
#include "frontend/ButtonHighLightScript.h"
#include "frontend/FadeEffectHandler.h"
#include "frontend/FadeInOut.h"
#include "frontend/LoopScaleTweenAnim.h"
#include "frontend/MoveTweenAnim.h"
#include "frontend/ScaleTweenAnim.h"
#include "frontend/StoreBtnHighlight.h"
#include "frontend/Text_Effect.h"
#include "frontend/UIButtonClickAnimation.h"
#include "platform/engine/Random.h"

#include <algorithm>
#include <set>

namespace fe {
namespace {

class UiAnimTest : public UiTest {};

TEST_F(UiAnimTest, PressEffectsSqueezeAndBounceBack) {
    struct Case {
        const char* name;
        // Also selects the component under test: below 0.2 s it is ButtonClickEffect, otherwise
        // UIButtonClickAnimation.
        float backTime;
    };
    for (const Case& c : {Case{"ButtonClickEffect", 0.1f}, Case{"UIButtonClickAnimation", 0.25f}}) {
        SCOPED_TRACE(c.name);
        zs::GameObject* b = Ui("Btn");
        // The cast gives both branches of the conditional one common type, the pointer-down
        // interface.
        auto* down = c.backTime < 0.2f ? static_cast<zs::PointerDownHandler*>(b->AddComponent<ButtonClickEffect>())
                                       : b->AddComponent<UIButtonClickAnimation>();
        b->SetActive(true);
        engine.Step(0.01f);
        down->OnPointerDown({});
        Run(0.1f);
        EXPECT_NEAR(b->transform().localScale().x, 0.9f, 1e-5f);
        // Brackets the end of the way back. For 0.25 s, the scale is still below 1 after 0.23 s
        // and exactly 1 after 0.26 s.
        Run(c.backTime - 0.02f);
        EXPECT_LT(b->transform().localScale().x, 1.0f);
        Run(0.03f);
        EXPECT_EQ(b->transform().localScale(), zs::Vec3(1));
        engine.Destroy(b);
    }
}

TEST_F(UiAnimTest, ButtonAnimationPunchesWhileTheGameIsPaused) {
    zs::GameObject* b = Ui("Btn_Resume");
    auto* anim = b->AddComponent<ButtonAnimation>();
    b->SetActive(true);
    // Time stands still for scaled tweens, so any change of scale in the 0.6 s of frames below
    // shows that the punch runs on unscaled time.
    zs::Time::SetTimeScale(0);
    anim->OnPointerDown({});
    EXPECT_TRUE(anim->_pressed);
    float lowest = 1;
    for (int i = 0; i < 60; ++i) {
        engine.Step(0.01f);
        // The deepest point falls somewhere inside the punch, so the minimum over the frames is
        // kept. Frames may miss the exact bottom, hence the 0.01 tolerance around 0.8.
        lowest = std::min(lowest, b->transform().localScale().x);
    }
    EXPECT_NEAR(lowest, 0.8f, 0.01f);
    EXPECT_EQ(b->transform().localScale(), zs::Vec3(1));
    anim->OnPointerUp({});
    EXPECT_FALSE(anim->_pressed);
}

TEST_F(UiAnimTest, StoreHighlightNeverPicksAnInactiveButton) {
    zs::GameObject* store = Ui("Store");
    std::vector<zs::GameObject*> buttons;
    for (int i = 0; i < 5; ++i) {
        buttons.push_back(Ui("Btn", &store->transform()));
        // Two hidden buttons in a row catch a removal loop that skips the entry after the one it
        // has just erased.
        buttons.back()->SetActive(i != 1 && i != 2);  // two neighbours hidden
    }
    auto* highlight = store->AddComponent<StoreBtnHighlight>();
    std::set<int> picked;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Fixed seeds make the picks repeatable, and 40 of them are enough for each of the three
        // active buttons to come up.
        zs::Random::Seed(seed);
        // Activation strips inactive buttons from the list, five down to three, so it is refilled
        // for each round.
        highlight->mlist_Btns.assign(buttons.begin(), buttons.end());
        store->SetActive(true);
        ASSERT_EQ(highlight->mlist_Btns.size(), 3u);
        // _rnd indexes the stripped list, not the original one: index 1 there is button 3. The
        // search below maps the pick back to its original number.
        zs::GameObject* chosen = highlight->mlist_Btns.at(static_cast<std::size_t>(highlight->_rnd)).get();
        EXPECT_TRUE(chosen->activeInHierarchy());
        picked.insert(static_cast<int>(std::find(buttons.begin(), buttons.end(), chosen) - buttons.begin()));
        Run(0.1f);
        EXPECT_GT(chosen->transform().localScale().x, 1.0f);
        store->SetActive(false);
        // Deactivation must stop the tween and restore the scale, or the button would stay
        // enlarged when another is picked next time.
        EXPECT_EQ(chosen->transform().localScale(), zs::Vec3(1));
        EXPECT_FALSE(zs::Tween::IsRunning(chosen));
    }
    EXPECT_EQ(picked, (std::set<int>{0, 3, 4}));
    highlight->mlist_Btns.clear();
    store->SetActive(true);  // nothing to highlight: no pick, no crash
    EXPECT_EQ(highlight->_rnd, -1);
}

TEST_F(UiAnimTest, FadeInOutIsFullyDarkFromAbout026To041Seconds) {
    zs::GameObject* fade = Ui("Fade");
    auto* image = fade->AddComponent<zs::Image>();
    image->color = zs::kClear;
    auto* fader = fade->AddComponent<FadeInOut>();
    fader->FadeImage = fade;
    fade->SetActive(true);
    EXPECT_EQ(FadeInOut::_instance.get(), fader);
    fader->Call_Fade(0.01f);
    std::vector<float> alpha;  // one per 10 ms frame
    for (int i = 0; i < 80; ++i) {
        engine.Step(0.01f);
        alpha.push_back(image->alpha());
    }
    // Frame k ends at (k + 1) × 10 ms.
    EXPECT_LT(alpha[23], 1.0f);  // 0.24 s: still darkening
    // Covers the frames ending at 270 ms to 410 ms. A swap made at 400 ms, the end of frame 39, is
    // therefore hidden with a frame to spare.
    for (int k = 26; k <= 40; ++k) EXPECT_EQ(alpha[k], 1.0f) << (k + 1) * 10 << " ms";
    EXPECT_EQ(alpha[39], 1.0f);  // the character swap at 0.4 s is hidden
    EXPECT_LT(alpha[44], 1.0f);
    // Frame 70 ends at 0.71 s, by which time the image has to be fully clear again.
    EXPECT_EQ(alpha[70], 0.0f);
}

TEST_F(UiAnimTest, FadeEffectHandlerFadesFromItsModesStart) {
    for (auto mode : {FadeEffectHandler::e_FadeMode::FadeIn, FadeEffectHandler::e_FadeMode::fadeOut}) {
        zs::GameObject* o = Ui("Glow");
        auto* image = o->AddComponent<zs::Image>();
        auto* f = o->AddComponent<FadeEffectHandler>();
        f->_fademode = mode;
        f->fadeAmount = 0.5f;
        f->fadeTime = 0.2f;
        f->fadeDelay = 0.1f;
        o->SetActive(true);
        // The mode decides just the starting alpha, 0 or 1; both modes end at fadeAmount. With a
        // 0.1 s delay and a 0.2 s fade, nothing has moved at 0.09 s and the fade is over at 0.31
        // s.
        const float start = mode == FadeEffectHandler::e_FadeMode::FadeIn ? 0.0f : 1.0f;
        EXPECT_EQ(image->alpha(), start);
        Run(0.09f);
        EXPECT_EQ(image->alpha(), start);
        Run(0.22f);
        EXPECT_EQ(image->alpha(), 0.5f);
        engine.Destroy(o);
    }
}

TEST_F(UiAnimTest, ScaleTweenAnimCanPlayOncePerScene) {
    zs::GameObject* o = Ui("Logo");
    auto* s = o->AddComponent<ScaleTweenAnim>();
    s->IsAnimOncePerSceneActive = true;
    s->DefaultScaleValue = {2, 2, 2};
    s->tweenType = zs::EaseType::linear;
    o->SetActive(true);
    // x and y grow from 0 while z takes its DefaultScaleValue at once.
    EXPECT_EQ(o->transform().localScale(), zs::Vec3(0, 0, 2));
    Run(0.51f);
    EXPECT_EQ(o->transform().localScale(), zs::Vec3(2, 2, 2));
    o->SetActive(false);
    // A scale the component would never set by itself. If it is still 3 after reactivation, the
    // animation was not played again, and Animcount stays at 1.
    o->transform().SetLocalScale({3, 3, 3});
    o->SetActive(true);
    EXPECT_EQ(o->transform().localScale(), zs::Vec3(3, 3, 3));
    EXPECT_EQ(s->Animcount, 1);
}

TEST_F(UiAnimTest, MoveTweenAnimComesInFromItsSideToItsPlace) {
    zs::GameObject* o = Ui("Title");
    o->transform().SetLocalPosition({10, 20, 0});
    auto* m = o->AddComponent<MoveTweenAnim>();
    m->_moveMode = MoveTweenAnim::e_MoveMode::Left;
    m->tweenType = zs::EaseType::linear;
    o->SetActive(true);
    // The start lies 1000 to the left of the resting place: 10 - 1000 = -990.
    EXPECT_EQ(o->transform().localPosition(), zs::Vec3(-990, 20, 0));
    Run(0.25f);
    // At this point x is about -490. The resting place must come from the first activation; taking
    // the current position instead would make the title stop short of x = 10.
    o->SetActive(false);  // interrupted half way
    o->SetActive(true);
    EXPECT_EQ(m->_InitialPosition, zs::Vec3(10, 20, 0));
    EXPECT_EQ(o->transform().localPosition(), zs::Vec3(-990, 20, 0));
    Run(0.51f);
    EXPECT_EQ(o->transform().localPosition(), zs::Vec3(10, 20, 0));
}

TEST_F(UiAnimTest, LoopingScalesBreatheAndHighlightsPulseOnlyAtRest) {
    zs::GameObject* loop = Ui("Play");
    auto* l = loop->AddComponent<LoopScaleTweenAnim>();
    l->_delay = 0.2f;
    loop->SetActive(true);
    Run(0.2f);
    // The 0.2 s delay has just run out and the scale has not moved yet. The next half second grows
    // it to 1.1 and the one after brings it back to 1, with z untouched.
    EXPECT_EQ(loop->transform().localScale(), zs::Vec3(1));
    Run(0.51f);  // the start, made in the delayed-call phase, counts from the next frame
    EXPECT_NEAR(loop->transform().localScale().x, 1.1f, 1e-3f);
    Run(0.5f);
    EXPECT_NEAR(loop->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(loop->transform().localScale().z, 1.0f);

    zs::GameObject* rest = Ui("Rest");
    zs::GameObject* big = Ui("Big");
    big->transform().SetLocalScale(zs::Vec3(1.2f));
    for (zs::GameObject* o : {rest, big}) {
        o->AddComponent<ButtonHighLightScript>();
        o->SetActive(true);
    }
    // The pulse begins about 2 s after activation, so it is absent at 1.9 s and running at 2.1 s.
    // The object resting at 1.2 instead of 1 is left alone.
    Run(1.9f);
    EXPECT_FALSE(zs::Tween::IsRunning(rest));
    Run(0.2f);
    EXPECT_TRUE(zs::Tween::IsRunning(rest));
    EXPECT_FALSE(zs::Tween::IsRunning(big));
    Run(2.0f);  // looping without end
    EXPECT_TRUE(zs::Tween::IsRunning(rest));
}

TEST_F(UiAnimTest, TextEffectFloatsAClonedNumberAndRemovesIt) {
    zs::Templates::Register("DamageText", [](zs::Engine& e) {
        zs::GameObject* t = e.CreateObject("DamageText");
        t->AddComponent<zs::RectTransform>();
        t->AddComponent<zs::Text>();
        // The template stays inactive so that it does not show itself; the effect has to activate
        // the copy it makes.
        t->SetActive(false);
        return t;
    });
    zs::GameObject* canvas = Ui("GameCanvas");
    auto* fx = canvas->AddComponent<Text_Effect>();
    fx->GameCanvas = canvas;
    fx->MainText = "DamageText";
    canvas->SetActive(true);
    ASSERT_EQ(Text_Effect::_instance.get(), fx);
    fx->Instantaite_Text(35);
    // A raw pointer, valid until the effect removes the clone after 1 s. From then on the test
    // asks the ClonedText handle, which reads as empty once the object is gone.
    zs::GameObject* clone = fx->ClonedText.get();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->activeInHierarchy());
    EXPECT_EQ(clone->transform().parent(), &canvas->transform());
    EXPECT_EQ(clone->GetComponent<zs::Text>()->text(), "35");
    // Start values, read before a frame has run. Over the next second the number grows from 0.8 to
    // about 1 and drifts left past x = -100.
    EXPECT_EQ(clone->transform().localPosition(), zs::Vec3(0, 110, 0));
    EXPECT_EQ(clone->transform().localScale(), zs::Vec3(0.8f));
    Run(0.9f);
    EXPECT_NEAR(clone->transform().localScale().x, 1.0f, 0.01f);
    EXPECT_LT(clone->transform().localPosition().x, -100);
    Run(0.11f);
    EXPECT_FALSE(fx->ClonedText);  // gone after 1 s

    // An unknown template name must give one log line naming it. Earlier lines are drained first
    // so that the count is exact.
    fx->MainText = "NoSuchTemplate";
    zs::Log::Drain();
    fx->Instantaite_Text(5);
    auto lines = zs::Log::Drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("'NoSuchTemplate'"), std::string::npos);
}

}  // namespace
}  // namespace fe
