/*
 * Runs a pop-up that hands a share request to the ad manager. Awake publishes a FrameworkPopUps
 * hook and hides the object, so callers go through the hook, which looks the instance up at each
 * call. ShareClick records the share in Prefs, passes it on and hides the page.
 */
#include "monetisation/SharePage.h"

#include "monetisation/FrameworkPopUps.h"

#include "monetisation/AdManager.h"
#include "monetisation/PageTweens.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/prefs/Prefs.h"

using namespace zs;

ZS_REFLECT(SharePage) {
    t.field("PopUp", &SharePage::PopUp);
    t.field("CloseBtn", &SharePage::CloseBtn);
    t.field("Desc", &SharePage::Desc);
    t.op("Open", &SharePage::Open);
    t.op("Close", &SharePage::Close);
    t.op("ShareClick", &SharePage::ShareClick);
}

void SharePage::Awake() {
    instance = this;
    FrameworkPopUps::Get().SharePageOpen = [] { if (auto* p = SharePage::instance.get()) p->Open(); };
    gameObject().SetActive(false);
}

void SharePage::OnDestroy() {
    // Only the registered page may clear the hook; a stale one would otherwise cut off its
    // successor.
    if (instance.get() != this) return;
    instance.reset();
    FrameworkPopUps::Get().SharePageOpen = nullptr;
}

void SharePage::Open() {
    auto* ad = AdManager::instance.get();
    // A missing ad manager counts as having no share design.
    if (!ad || ad->M_Ad_Configs.SharePopDesign != 1) {
        Log::Error("Sharepopup activated from xml but not designed");
        return;
    }
    gameObject().SetActive(true);
    PageTweens::SlideInFromY(PopUp.get(), 1000);
    PageTweens::GrowIn(CloseBtn.get(), 2.5f, 0.5f, false);
}

void SharePage::Close() { gameObject().SetActive(false); }

void SharePage::ShareClick() {
    Prefs::SetString("IsFBShared", "true");
    if (auto* ad = AdManager::instance.get()) ad->FacebookShare(0);
    Close();
}
