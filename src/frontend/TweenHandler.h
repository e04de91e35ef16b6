#pragma once
// Puts a UI object into the start state of its effect on every activation, and plays the
// effect forward (Call_Anim) or in reverse (Reverse_Anim); PageAnimHandler drives a page's
// handlers together.

#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/EaseType.h"

namespace zs {
class Graphic;
class Image;
class RectTransform;
}  // namespace zs

class TweenHandler : public zs::Component {
    ZS_COMPONENT(TweenHandler)
public:
    enum class e_EffectType : std::int32_t { Slide = 0, Scale = 1, AlphaFade = 2, ImageFill = 3, Scale_X = 4, Scale_Y = 5 };
    enum class e_SlideFrom : std::int32_t { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

    e_EffectType m_EffectType = e_EffectType::Slide;
    e_SlideFrom m_SlideFrom = e_SlideFrom::None;
    zs::EaseType effectType = zs::EaseType::linear;
    zs::LoopType loopType = zs::LoopType::none;
    float mf_AlphaVal = 1;
    float mf_Time = 0.5f;
    float mf_Delay = 0;
    float mf_RevDelay = 0;
    float mf_FillVal = 1;
    bool mb_IsText = false;
    bool mb_WithAlphaFade = false;
    bool mb_isBG = false;
    zs::Color mc_Originalcolor = zs::kWhite;
    zs::Vec2 mv_PosVec{0, 0};
    bool IsValueAssigned = false;
    float HeightAdjValue = 200;
    float WidthAdjValue = 200;
    zs::Ref<zs::RectTransform> m_rect;

    void OnEnable() override;
    void Call_Anim();
    void Reverse_Anim();

    // Steps and ends of the tweens.
    void MoveToObj(zs::Vec2 position);
    void ChangeVal(float fill);
    void TextFade(float alpha);
    void SpriteFade(float alpha);
    void OnTextFadeComplete();
    void OnSpriteFadeComplete();
    void OnTextFadeReverseComplete();
    void OnSpriteFadeReverseComplete();

private:
    zs::Graphic* FadeGraphic() const;  // the text or the image, by mb_IsText
    zs::Image* image() const;
    void ScaleAxes(float to, std::uint8_t axes, float time, float delay, zs::EaseType ease);
    void FadeImage(float to, float time, float delay, bool reverse);
};
