/*
 * OnEnable puts the object into the hidden or off-screen start state of its effect and plays
 * nothing; Call_Anim and Reverse_Anim then start tweens whose steps write the position, fill or
 * alpha through small setter methods. An optional image fade and a background switch are layered
 * on top of the main effect. The activation has to come first, since it fills `m_rect` and records
 * the resting position that a slide returns to.
 */
#include "frontend/TweenHandler.h"

#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

using zs::Tween;
using zs::TweenDef;

ZS_REFLECT(TweenHandler) {
    t.field("m_EffectType", &TweenHandler::m_EffectType);
    t.field("m_SlideFrom", &TweenHandler::m_SlideFrom);
    t.field("effectType", &TweenHandler::effectType);
    t.field("loopType", &TweenHandler::loopType);
    t.field("mf_AlphaVal", &TweenHandler::mf_AlphaVal);
    t.field("mf_Time", &TweenHandler::mf_Time);
    t.field("mf_Delay", &TweenHandler::mf_Delay);
    t.field("mf_RevDelay", &TweenHandler::mf_RevDelay);
    t.field("mf_FillVal", &TweenHandler::mf_FillVal);
    t.field("mb_IsText", &TweenHandler::mb_IsText);
    t.field("mb_WithAlphaFade", &TweenHandler::mb_WithAlphaFade);
    t.field("mb_isBG", &TweenHandler::mb_isBG);
    t.field("mc_Originalcolor", &TweenHandler::mc_Originalcolor);
    t.field("mv_PosVec", &TweenHandler::mv_PosVec);
    t.field("IsValueAssigned", &TweenHandler::IsValueAssigned);
    t.field("HeightAdjValue", &TweenHandler::HeightAdjValue);
    t.field("WidthAdjValue", &TweenHandler::WidthAdjValue);
    t.field("m_rect", &TweenHandler::m_rect);
    t.op("Call_Anim", &TweenHandler::Call_Anim);
    t.op("Reverse_Anim", &TweenHandler::Reverse_Anim);
    t.op("MoveToObj", &TweenHandler::MoveToObj);
    t.op("ChangeVal", &TweenHandler::ChangeVal);
    t.op("TextFade", &TweenHandler::TextFade);
    t.op("SpriteFade", &TweenHandler::SpriteFade);
    t.op("OnTextFadeComplete", &TweenHandler::OnTextFadeComplete);
    t.op("OnSpriteFadeComplete", &TweenHandler::OnSpriteFadeComplete);
    t.op("OnTextFadeReverseComplete", &TweenHandler::OnTextFadeReverseComplete);
    t.op("OnSpriteFadeReverseComplete", &TweenHandler::OnSpriteFadeReverseComplete);
}

namespace {
// Looping is off unless asked for. The fades leave it out, so they run once and reach their
// completion callback.
TweenDef Def(float time, float delay, zs::EaseType ease, zs::LoopType loop = zs::LoopType::none) {
    TweenDef d;
    d.time = time;
    d.delay = delay;
    d.ease = ease;
    d.loop = loop;
    return d;
}
}  // namespace

zs::Image* TweenHandler::image() const { return GetComponent<zs::Image>(); }

// Gives null when the object lacks the chosen component, so callers test the result.
zs::Graphic* TweenHandler::FadeGraphic() const {
    return mb_IsText ? static_cast<zs::Graphic*>(GetComponent<zs::Text>()) : image();
}

void TweenHandler::OnEnable() {
    m_rect = GetComponent<zs::RectTransform>();
    zs::Transform& tr = transform();
    switch (m_EffectType) {
    case e_EffectType::Slide: {
        // A slide still running would go on writing positions over the start position set below.
        Tween::Stop(&gameObject());
        zs::RectTransform* rect = m_rect.get();
        if (!rect) break;
        // The resting position is taken once, before the object is first moved away. Reading it
        // again on a later activation could record an off-screen point as the target. A scene that
        // sets IsValueAssigned supplies its own mv_PosVec.
        if (!IsValueAssigned) {
            mv_PosVec = rect->anchoredPosition();
            IsValueAssigned = true;
        }
        const float W = static_cast<float>(zs::Screen::width());
        const float H = static_cast<float>(zs::Screen::height());
        const zs::Vec2 anchor = rect->anchorMax();
        zs::Vec2 p = rect->anchoredPosition();
        switch (m_SlideFrom) {
        // The anchor's share of the screen gives the distance from anchor to edge, and the adjust
        // value pushes the object further out. With anchor.x 0.5, a width of 1920 and
        // WidthAdjValue 200, Left gives -(960 + 200) = -1160 and Right gives 1160. The other axis
        // keeps its value.
        case e_SlideFrom::Left: p.x = -(anchor.x * W + WidthAdjValue); break;
        case e_SlideFrom::Right: p.x = (1 - anchor.x) * W + WidthAdjValue; break;
        case e_SlideFrom::Up: p.y = (1 - anchor.y) * H + HeightAdjValue; break;
        case e_SlideFrom::Down: p.y = -(anchor.y * H + HeightAdjValue); break;
        case e_SlideFrom::None: break;
        }
        rect->SetAnchoredPosition(p);
        break;
    }
    case e_EffectType::Scale: tr.SetLocalScale({0, 0, 0}); break;
    case e_EffectType::AlphaFade:
        if (zs::Graphic* g = FadeGraphic()) {
            // Copied before SetAlpha, which would otherwise leave an alpha of 0 in the copy.
            mc_Originalcolor = g->color;
            g->SetAlpha(0);
        }
        break;
    case e_EffectType::ImageFill:
        if (zs::Image* img = image()) img->SetFillAmount(0);
        break;
    // Just the animated axis is flattened; the others must already be at 1, as the forward tween
    // does not touch them.
    case e_EffectType::Scale_X: tr.SetLocalScale({0, 1, 1}); break;
    case e_EffectType::Scale_Y: tr.SetLocalScale({1, 0, 1}); break;
    }
    zs::Image* img = image();
    // Independent of the effect type, so an image can slide or scale and fade in at the same time.
    if (mb_WithAlphaFade && img) {
        mc_Originalcolor = img->color;
        img->SetAlpha(0);
    }
    // The image component is disabled, not the object, so this handler stays active and Call_Anim
    // can show the image again.
    if (mb_isBG && img) img->SetEnabled(false);
}

// The target is filled into all three components, but `axes` limits which of them move: Scale_X
// going to 0 leaves y and z alone. `loopType` applies here whatever easing the caller passes.
void TweenHandler::ScaleAxes(float to, std::uint8_t axes, float time, float delay, zs::EaseType ease) {
    TweenDef d = Def(time, delay, ease, loopType);
    d.axes = axes;
    Tween::ScaleTo(&gameObject(), zs::Vec3(to), d);
}

// Image alpha to `to`: forward ends at mf_AlphaVal, reverse at 0.
void TweenHandler::FadeImage(float to, float time, float delay, bool reverse) {
    zs::Image* img = image();
    if (!img) return;
    // Starting from the current alpha avoids a jump when a fade is requested part way through
    // another. `reverse` only selects the completion callback.
    Tween::Value(&gameObject(), img->alpha(), to, Def(time, delay, effectType),
                 [this](float a) { SpriteFade(a); },
                 [this, reverse] { reverse ? OnSpriteFadeReverseComplete() : OnSpriteFadeComplete(); }, this);
}

void TweenHandler::Call_Anim() {
    switch (m_EffectType) {
    case e_EffectType::Slide:
        // The slide runs from wherever the object is now to the recorded resting position, for
        // example from x -1160 to 0. With no side chosen or no rect, nothing moves.
        if (m_SlideFrom != e_SlideFrom::None && m_rect)
            Tween::Value(&gameObject(), m_rect->anchoredPosition(), mv_PosVec,
                         Def(mf_Time, mf_Delay, effectType, loopType), [this](zs::Vec2 p) { MoveToObj(p); }, {}, this);
        break;
    case e_EffectType::Scale: ScaleAxes(1, zs::kAxisX | zs::kAxisY, mf_Time, mf_Delay, effectType); break;
    case e_EffectType::AlphaFade:
        if (mb_IsText) {
            if (zs::Graphic* g = FadeGraphic())
                Tween::Value(&gameObject(), g->alpha(), mf_AlphaVal, Def(mf_Time - 0.1f, mf_Delay, effectType),
                             [this](float a) { TextFade(a); }, [this] { OnTextFadeComplete(); }, this);
        } else {
            FadeImage(mf_AlphaVal, mf_Time - 0.1f, mf_Delay, false);
        }
        break;
    case e_EffectType::ImageFill:
        // Starts from 0 rather than the current fill, so a repeated call fills from empty again;
        // an mf_FillVal of 0.7 stops at 70 percent.
        Tween::Value(&gameObject(), 0.0f, mf_FillVal, Def(mf_Time, mf_Delay, effectType, loopType),
                     [this](float f) { ChangeVal(f); }, {}, this);
        break;
    case e_EffectType::Scale_X: ScaleAxes(1, zs::kAxisX, mf_Time, mf_Delay, effectType); break;
    case e_EffectType::Scale_Y: ScaleAxes(1, zs::kAxisY, mf_Time, mf_Delay, effectType); break;
    }
    // Runs beside the main effect with the same delay but finishes 0.1 s sooner: an mf_Time of 0.5
    // gives a fade of 0.4 s.
    if (mb_WithAlphaFade) FadeImage(mf_AlphaVal, mf_Time - 0.1f, mf_Delay, false);
    // The image is enabled immediately, without waiting for mf_Delay.
    if (mb_isBG)
        if (zs::Image* img = image()) img->SetEnabled(true);
}

// The delay depends on the effect: slide, full scale and fill start at once, the alpha fade waits
// mf_RevDelay, and the single-axis scales wait mf_Delay as they do going forward.
void TweenHandler::Reverse_Anim() {
    switch (m_EffectType) {
    case e_EffectType::Slide: {
        zs::RectTransform* rect = m_rect.get();
        if (m_SlideFrom == e_SlideFrom::None || !rect) break;
        const zs::Vec2 from = rect->anchoredPosition();
        zs::Vec2 to = from;
        // The object leaves by the side it came from, to a fixed offset of 1500 rather than the
        // distance OnEnable computes from the screen size. Since `to` starts as a copy of `from`,
        // the other axis does not move.
        if (m_SlideFrom == e_SlideFrom::Left) to.x = -1500;
        if (m_SlideFrom == e_SlideFrom::Right) to.x = 1500;
        if (m_SlideFrom == e_SlideFrom::Up) to.y = 1500;
        if (m_SlideFrom == e_SlideFrom::Down) to.y = -1500;
        Tween::Value(&gameObject(), from, to, Def(mf_Time, 0, effectType, loopType),
                     [this](zs::Vec2 p) { MoveToObj(p); }, {}, this);
        break;
    }
    // This shrink has a fixed length and linear easing; mf_Time and effectType play no part in it.
    case e_EffectType::Scale: ScaleAxes(0, zs::kAxisX | zs::kAxisY, 0.1f, 0, zs::EaseType::linear); break;
    case e_EffectType::AlphaFade:
        if (mb_IsText) {
            if (zs::Graphic* g = FadeGraphic())
                Tween::Value(&gameObject(), g->alpha(), 0.0f, Def(mf_Time, mf_RevDelay, effectType),
                             [this](float a) { TextFade(a); }, [this] { OnTextFadeReverseComplete(); }, this);
        } else {
            FadeImage(mc_Originalcolor.a, mf_Time, mf_RevDelay, true);
        }
        break;
    case e_EffectType::ImageFill:
        Tween::Value(&gameObject(), mf_FillVal, 0.0f, Def(mf_Time, 0, effectType, loopType),
                     [this](float f) { ChangeVal(f); }, {}, this);
        break;
    case e_EffectType::Scale_X: ScaleAxes(0, zs::kAxisX, mf_Time, mf_Delay, effectType); break;
    case e_EffectType::Scale_Y: ScaleAxes(0, zs::kAxisY, mf_Time, mf_Delay, effectType); break;
    }
    if (mb_WithAlphaFade) FadeImage(mc_Originalcolor.a, mf_Time, 0, true);
    // The background is hidden as soon as the call is made, not when the tweens started above have
    // ended.
    if (mb_isBG)
        if (zs::Image* img = image()) img->SetEnabled(false);
}

void TweenHandler::MoveToObj(zs::Vec2 position) {
    // The reference is resolved on every step, so a rect that is gone by then is skipped.
    if (zs::RectTransform* rect = m_rect.get()) rect->SetAnchoredPosition(position);
}

void TweenHandler::ChangeVal(float fill) {
    if (zs::Image* img = image()) img->SetFillAmount(fill);
}

void TweenHandler::TextFade(float alpha) {
    if (auto* text = GetComponent<zs::Text>()) text->SetAlpha(alpha);
}

void TweenHandler::SpriteFade(float alpha) {
    if (zs::Image* img = image()) img->SetAlpha(alpha);
}

// The four end callbacks write the final alpha outright, so the result does not depend on the
// value of the tween's last step: mf_AlphaVal after a forward fade, 0 after a reverse one.
void TweenHandler::OnTextFadeComplete() { TextFade(mf_AlphaVal); }
void TweenHandler::OnSpriteFadeComplete() { SpriteFade(mf_AlphaVal); }
void TweenHandler::OnTextFadeReverseComplete() { TextFade(0); }
void TweenHandler::OnSpriteFadeReverseComplete() { SpriteFade(0); }
