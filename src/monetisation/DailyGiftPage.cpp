/*
 * Shows the daily gift and pays its coins once per opening. Awake publishes Open through
 * FrameworkPopUps and hides the page; Open readies pay_, sets the amount and renews the stamp.
 * Both claim buttons end in Pay, which credits the coins and schedules Close. They share pay_, so
 * whichever takes it first is the one that pays.
 */
#include "monetisation/DailyGiftPage.h"

#include "monetisation/FrameworkPopUps.h"

#include "monetisation/AdManager.h"
#include "monetisation/CallbacksController.h"
#include "monetisation/DateController.h"
#include "monetisation/PageTweens.h"
#include "platform/engine/Reflect.h"

using namespace zs;

ZS_REFLECT(DailyGiftPage) {
    t.field("PopUp", &DailyGiftPage::PopUp);
    t.field("ClaimDouble", &DailyGiftPage::ClaimDouble);
    t.field("Claim", &DailyGiftPage::Claim);
    t.field("CloseBtn", &DailyGiftPage::CloseBtn);
    t.field("CoinsCount", &DailyGiftPage::CoinsCount);
    t.field("RewardValueTxt", &DailyGiftPage::RewardValueTxt);
    t.field("CoinEffect", &DailyGiftPage::CoinEffect);
    t.op("Open", &DailyGiftPage::Open);
    t.op("ClaimBtnClick", &DailyGiftPage::ClaimBtnClick);
    t.op("ClaimVideoBtnClick", &DailyGiftPage::ClaimVideoBtnClick);
    t.op("Close", &DailyGiftPage::Close);
}

void DailyGiftPage::Awake() {
    Instance = this;
    FrameworkPopUps::Get().DailyGiftPageOpen = [] { if (auto* p = DailyGiftPage::Instance.get()) p->Open(); };
    gameObject().SetActive(false);
}

void DailyGiftPage::OnDestroy() {
    // If another instance has since become Instance, the shared entry now serves that one and must
    // stay.
    if (Instance.get() != this) return;
    Instance.reset();
    FrameworkPopUps::Get().DailyGiftPageOpen = nullptr;
}

void DailyGiftPage::Open() {
    // A page reopened within 1.5 s of a claim still has that claim's Close pending, which would
    // hide the new opening.
    CancelInvoke("Close");
    pay_.Open();
    gameObject().SetActive(true);
    PageParts::Show(CoinEffect, false);
    PageTweens::SlideInFromX(PopUp.get(), -1000);
    auto* ad = AdManager::instance.get();
    CoinsCount = ad ? ad->DailyBonus : 1000;
    PageParts::SetText(RewardValueTxt, std::to_string(CoinsCount));
    PageParts::SetPressable(ClaimDouble, true);
    PageParts::SetPressable(Claim, true);
    PageTweens::GrowIn(ClaimDouble.get(), 0.6f);
    PageTweens::GrowIn(Claim.get(), 0.8f);
    PageTweens::GrowIn(CloseBtn.get(), 2.5f, 0.5f, false);
    DateController::StampNow(DateController::kDailyKey);
}

void DailyGiftPage::Pay(int coins) {
    PageParts::SetPressable(ClaimDouble, false);
    PageParts::SetPressable(Claim, false);
    CallbacksController::Credit(coins, RewardDescType::Other, RewardType::Coins);
    PageParts::Show(CoinEffect, true);
    Invoke("Close", 1.5f);
    auto* ad = AdManager::instance.get();
    // Widened before the addition so that a large amount plus the video reward cannot overflow an
    // int.
    CallbacksController::ToastCoinsAdded(static_cast<long long>(coins) + (ad ? ad->RewardToWatchAnotherVideo : 0));
}

void DailyGiftPage::ClaimBtnClick() {
    if (pay_.Take()) Pay(CoinsCount);
}

void DailyGiftPage::ClaimVideoBtnClick() {
    auto* ad = AdManager::instance.get();
    if (!ad || pay_.paid()) return;
    // The result can arrive after the page was closed, reopened or destroyed: the opening number
    // ties it to the opening that asked for the video, and the Ref tells whether the page still
    // exists.
    const int opening = pay_.opening();
    Ref<DailyGiftPage> self(this);
    ad->ShowRewardVideoWithCallback([self, opening](bool rewarded) {
        DailyGiftPage* p = self.get();
        // The payment is taken before rewarded is looked at, so a video without its reward still
        // pays: with CoinsCount 1000 it pays 1000, with the reward 2000.
        if (!p || !p->pay_.Take(opening)) return;
        if (rewarded) p->CoinsCount = CallbacksController::Doubled(p->CoinsCount);
        p->Pay(p->CoinsCount);
    });
}

void DailyGiftPage::Close() {
    CancelInvoke("Close");
    gameObject().SetActive(false);
}
