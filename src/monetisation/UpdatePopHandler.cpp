/*
 * Shows the update prompt and decides when it may go away. Awake registers an opening hook and a
 * focus listener, then hides the object. Each focus change while the page is shown parses the app
 * version again and compares it with LiveVersion.
 */
#include "monetisation/UpdatePopHandler.h"

#include "monetisation/FrameworkPopUps.h"

#include "monetisation/AdManager.h"
#include "platform/device/AppIdentity.h"
#include "monetisation/StoreLink.h"
#include "platform/device/Device.h"
#include "platform/engine/Reflect.h"

using namespace zs;

ZS_REFLECT(UpdatePopHandler) {
    t.op("Open", &UpdatePopHandler::Open);
    t.op("Close", &UpdatePopHandler::Close);
    t.op("UpdateClick", &UpdatePopHandler::UpdateClick);
    t.op("OnApplicationFocus", &UpdatePopHandler::OnApplicationFocus);
}

// The focus listener lives with the object, not with its visibility: the page is hidden
// for most of its life and only then does the check do nothing.
void UpdatePopHandler::Awake() {
    Instance = this;
    FrameworkPopUps::Get().UpdatePopOpen = [] { if (auto* p = UpdatePopHandler::Instance.get()) p->Open(); };
    // The listener goes through a Ref, so a call after this object has gone does nothing.
    Ref<UpdatePopHandler> self(this);
    focusListener_ = Device::AddFocusListener([self](bool focused) {
        if (auto* p = self.get()) p->OnApplicationFocus(focused);
    });
    gameObject().SetActive(false);
}

void UpdatePopHandler::OnDestroy() {
    // Removed before the instance check because each object registers its own listener, even one
    // that is no longer Instance.
    Device::RemoveFocusListener(focusListener_);
    if (Instance.get() != this) return;
    Instance.reset();
    FrameworkPopUps::Get().UpdatePopOpen = nullptr;
}

void UpdatePopHandler::Open() { gameObject().SetActive(true); }
void UpdatePopHandler::Close() { gameObject().SetActive(false); }
void UpdatePopHandler::UpdateClick() { Device::OpenURL(StoreLink()); }

// Live 1.5 with local 1.5 closes; live 2.0 with local 1.5 stays; live 0 never closes. The equality
// is exact, so both versions must parse to the same float.
bool UpdatePopHandler::ShouldClose(float live, float local) { return (live > 0 && live == local) || live < 0; }

void UpdatePopHandler::OnApplicationFocus(bool /*focused*/) {
    if (!gameObject().activeSelf()) return;
    auto* ad = AdManager::instance.get();
    if (!ad) return;
    ad->M_Ad_Configs.LocalVersion = Ad_Configs::ParseLocalVersion(AppIdentity::Get().version);
    if (ShouldClose(ad->M_Ad_Configs.LiveVersion, ad->M_Ad_Configs.LocalVersion)) Close();
}
