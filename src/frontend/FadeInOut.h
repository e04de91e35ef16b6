#pragma once
// A full-screen dip to black and back: FadeImage's alpha to 1 in 0.25 s, holds 0.15 s, and
// back to 0 in 0.25 s.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace zs {
class Image;
}

class FadeInOut : public zs::Component {
    ZS_COMPONENT(FadeInOut)
public:
    static zs::Ref<FadeInOut> _instance;
    /// A full-screen image object.
    zs::Ref<zs::GameObject> FadeImage;

    void Awake() override;
    void Call_Fade(float delay);

private:
    zs::Sequence Fade(float delay);
    zs::Image* image() const;
};
