/*
 * Wires the page to two FrameworkPopUps hooks, one that swaps the picture and one that calls Open.
 * Open only schedules ShowPage by name; ShowPage activates the object, takes the ad manager's
 * picture if there is one and starts the fade. A press on the advert opens its link and then goes
 * through Close, so both ways out report to the ad manager.
 */
#include "monetisation/MenuAdPage.h"

#include "monetisation/FrameworkPopUps.h"

#include "monetisation/AdManager.h"
#include "monetisation/PageTweens.h"
#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"

using namespace zs;

ZS_REFLECT(MenuAdPage) {
    t.field("MenuAdImg", &MenuAdPage::MenuAdImg);
    t.field("CloseBtn", &MenuAdPage::CloseBtn);
    t.op("Open", &MenuAdPage::Open);
    t.op("Close", &MenuAdPage::Close);
    t.op("MenuAdClick", &MenuAdPage::MenuAdClick);
    t.op("ShowPage", &MenuAdPage::ShowPage);
}

void MenuAdPage::Awake() {
    instance = this;
    // The hooks look the page up through instance at call time, so a call after it is destroyed
    // does nothing.
    FrameworkPopUps::Get().MenuAdPicture = [](std::shared_ptr<const zs::Sprite> s) { if (auto* p = MenuAdPage::instance.get()) if (auto* i = p->MenuAdImg.get()) i->SetSprite(std::move(s)); };
    FrameworkPopUps::Get().MenuAdPageOpen = [] { if (auto* p = MenuAdPage::instance.get()) p->Open(); };
    gameObject().SetActive(false);
}

void MenuAdPage::OnDestroy() {
    // A newer page may have taken over instance and the hooks in its Awake; only the current
    // holder clears them.
    if (instance.get() != this) return;
    instance.reset();
    FrameworkPopUps::Get().MenuAdPicture = nullptr;
    FrameworkPopUps::Get().MenuAdPageOpen = nullptr;
}

void MenuAdPage::Open() {
    auto* ad = AdManager::instance.get();
    Invoke("ShowPage", ad ? ad->menuAdDelay : 1.0f);
}

void MenuAdPage::ShowPage() {
    gameObject().SetActive(true);
    if (auto* img = MenuAdImg.get()) {
        // Without a manager picture the image keeps the sprite it has, perhaps one set through the
        // MenuAdPicture hook.
        if (auto* ad = AdManager::instance.get())
            if (ad->MenuAdTexture) img->SetSprite(ad->MenuAdTexture);
        img->SetAlpha(0);
        TweenDef d;
        d.time = 1;
        d.ease = EaseType::linear;
        d.realTime = true;
        Ref<Image> target(img);
        Tween::Value(&img->gameObject(), 0.0f, 1.0f, d, [target](float a) { if (auto* i = target.get()) i->SetAlpha(a); }, {}, this);
    }
    // GrowIn is called with reset off, so the full scale is set here first.
    if (auto* btn = CloseBtn.get()) btn->transform().SetLocalScale({1, 1, 1});
    PageTweens::GrowIn(CloseBtn.get(), 2.5f, 0.4f, false);
}

void MenuAdPage::Close() {
    // Drops a show that is still waiting, which would otherwise bring the page back after it
    // closed.
    CancelInvoke("ShowPage");
    gameObject().SetActive(false);
    if (auto* ad = AdManager::instance.get()) ad->RunActions(PageType::Menu, 1, 0);
}

void MenuAdPage::MenuAdClick() {
    const std::string link = AdManager::instance ? AdManager::instance->M_Ad_Configs.MenuAdLinkTo : std::string();
    Log::Debugf("MenuAdLink={}", link);
    if (!link.empty()) Device::OpenURL(link);
    Close();
}
