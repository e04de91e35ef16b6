#include "frontend/ToastHandler.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/CanvasGroup.h"

ZS_REFLECT(ToastHandler) {
    t.field("ToastTxt", &ToastHandler::ToastTxt);
    t.field("mf_AppearTime", &ToastHandler::mf_AppearTime);
    t.field("mf_HoldTime", &ToastHandler::mf_HoldTime);
    t.field("mf_FadeTime", &ToastHandler::mf_FadeTime);
    t.op("ShowToast", &ToastHandler::ShowToast);
}

void ToastHandler::Awake() {
    Instance = this;
    gameObject().engine().DontDestroyOnLoad(&gameObject());
    // A message never eats the taps meant for the screen below it.
    group().blocksRaycasts = false;
    gameObject().SetActive(false);
}

zs::CanvasGroup& ToastHandler::group() {
    auto* g = GetComponent<zs::CanvasGroup>();
    if (!g) g = gameObject().AddComponent<zs::CanvasGroup>();
    return *g;
}

void ToastHandler::ShowToast(std::string msg) {
    if (zs::Text* t = ToastTxt.get()) t->SetText(msg);
    // Off and on again: the old animation stops with the deactivation, OnEnable starts anew.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
}

void ToastHandler::OnEnable() {
    // Awake hides the object before its first OnEnable; nothing to animate then.
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(Animate());
}

zs::Sequence ToastHandler::Animate() {
    // Each phase runs over real time, one step a frame; t is the share of the phase done.
    auto phase = [](float seconds, auto&& apply) -> zs::Sequence {
        const double start = zs::Time::realtimeSinceStartup();
        for (;;) {
            const float t = seconds > 0 ? static_cast<float>((zs::Time::realtimeSinceStartup() - start) / seconds) : 1.0f;
            apply(std::min(t, 1.0f));
            if (t >= 1) co_return;
            co_await zs::next_frame();
        }
    };
    zs::CanvasGroup& g = group();
    zs::Transform& tr = transform();
    co_await phase(mf_AppearTime, [&](float t) {
        const float ease = 1 - (1 - t) * (1 - t);  // quadratic ease-out
        g.alpha = ease;
        const float s = 0.8f + 0.2f * ease;
        tr.SetLocalScale({s, s, 1});
    });
    co_await zs::realtime(mf_HoldTime);
    co_await phase(mf_FadeTime, [&](float t) { g.alpha = 1 - t; });
    gameObject().SetActive(false);
}
