#include "frontend/FadeInOut.h"

#include <algorithm>

#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

zs::Ref<FadeInOut> FadeInOut::_instance;

ZS_REFLECT(FadeInOut) {
    t.field("FadeImage", &FadeInOut::FadeImage);
    t.op("Call_Fade", &FadeInOut::Call_Fade);
}

void FadeInOut::Awake() { _instance = this; }

void FadeInOut::Call_Fade(float delay) { StartCoroutine(Fade(delay)); }

zs::Image* FadeInOut::image() const {
    zs::GameObject* go = FadeImage.get();
    return go ? go->GetComponent<zs::Image>() : nullptr;
}

// Driven by the sequence itself rather than by value tweens: a sequence's frame is pooled,
// so a dip (one per character browsed in the shop) allocates nothing.
zs::Sequence FadeInOut::Fade(float delay) {
    co_await zs::seconds(delay);
    for (auto [target, wait] : {std::pair{1.0f, 0.0f}, {0.0f, 0.15f}}) {
        if (wait > 0) {
            co_await zs::next_frame();  // the way back is counted from the frame after the dip ends
            co_await zs::seconds(wait);
        }
        zs::Image* img = image();
        if (!img) co_return;
        const float from = img->alpha();
        constexpr float kTime = 0.25f;
        for (float t = 0;;) {
            co_await zs::next_frame();
            t += zs::Time::deltaTime();
            img = image();
            if (!img) co_return;
            const float k = std::min(t / kTime, 1.0f);  // linear
            img->SetAlpha(from + (target - from) * k);
            if (k >= 1) break;
        }
    }
}
