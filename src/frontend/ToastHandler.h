#pragma once
// The short on-screen message. The loading scene builds one on a canvas that survives
// scene loads; the last one created is `Instance`. It hides itself when created.
// ShowToast puts the text up and restarts the animation: the toast pops in (fade up and
// scale from 0.8 to 1), stays, fades out and hides its object again. The animation runs
// on the real-time clock, so a toast also plays out on a paused screen. The toast lets
// taps through to the screen below.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/Text.h"

namespace zs {
class CanvasGroup;
}

class ToastHandler : public zs::Component {
    ZS_COMPONENT(ToastHandler)
public:
    static inline zs::Ref<ToastHandler> Instance;

    zs::Ref<zs::Text> ToastTxt;
    /// Seconds of the pop-in, the full-alpha hold and the fade-out.
    float mf_AppearTime = 0.2f;
    float mf_HoldTime = 1.6f;
    float mf_FadeTime = 0.4f;

    void ShowToast(std::string msg);

    void Awake() override;
    void OnEnable() override;

private:
    zs::Sequence Animate();
    zs::CanvasGroup& group();
};
