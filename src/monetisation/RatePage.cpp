/*
 * Runs the rating dialogue from a blank set of stars to a recorded answer. StarClick lights stars
 * and reveals one of two buttons; either button saves the flag, notifies the listeners and closes
 * the page, and only RateClick also opens the store.
 */
#include "monetisation/RatePage.h"

#include "monetisation/FrameworkPopUps.h"

#include "monetisation/PageParts.h"
#include "monetisation/PageTweens.h"
#include "monetisation/StoreLink.h"
#include "platform/device/Device.h"
#include "platform/engine/Reflect.h"
#include "platform/prefs/Prefs.h"

using namespace zs;

ZS_REFLECT(RatePage) {
    t.field("PopUp", &RatePage::PopUp);
    t.field("FillStars", &RatePage::FillStars);
    t.field("RateBtn", &RatePage::RateBtn);
    t.field("ThankYouBtn", &RatePage::ThankYouBtn);
    t.field("Desc", &RatePage::Desc);
    t.op("Open", &RatePage::Open);
    t.op("Close", &RatePage::Close);
    t.op("StarClick", &RatePage::StarClick);
    t.op("RateClick", &RatePage::RateClick);
    t.op("ThankYouClick", &RatePage::ThankYouClick);
}

void RatePage::Awake() {
    instance = this;
    FrameworkPopUps::Get().RatePageOpen = [] { if (auto* p = RatePage::instance.get()) p->Open(); };
    gameObject().SetActive(false);
}

void RatePage::OnDestroy() {
    if (instance.get() != this) return;
    instance.reset();
    FrameworkPopUps::Get().RatePageOpen = nullptr;
}

void RatePage::Open() {
    gameObject().SetActive(true);
    // Clears the previous answer; with both buttons hidden, the player has to choose stars before
    // answering.
    for (auto& s : FillStars) PageParts::Show(s, false);
    PageParts::Show(RateBtn, false);
    PageParts::Show(ThankYouBtn, false);
    PageTweens::SlideInFromY(PopUp.get(), 1000);
}

void RatePage::Close() { gameObject().SetActive(false); }

// Stars above the choice keep their state: a lower choice after a higher one leaves the
// higher stars lit, as the page always did.
void RatePage::StarClick(int StarCount) {
    // Both are hidden first because a new choice can cross the boundary: 5 then 2 must replace
    // RateBtn with ThankYouBtn.
    PageParts::Show(RateBtn, false);
    PageParts::Show(ThankYouBtn, false);
    for (int i = 0; i < StarCount && i < static_cast<int>(FillStars.size()); ++i)
        PageParts::Show(FillStars[static_cast<std::size_t>(i)], true);
    // 4 shows RateBtn, 3 shows ThankYouBtn.
    PageParts::Show(StarCount >= 4 ? RateBtn : ThankYouBtn, true);
}

void RatePage::RateClick() {
    // Saved before the listeners run, so one that reads "IsRated" sees the new value. Pressing the
    // button is what counts; nothing waits for an outcome from the store.
    Prefs::SetString("IsRated", "true");
    Device::OpenURL(StoreLink());
    RateSuccessCallBack.Invoke();
    Close();
}

void RatePage::ThankYouClick() {
    Prefs::SetString("IsRated", "true");
    RateSuccessCallBack.Invoke();
    Close();
}
