/*
 * Turns hours away into coins and pays them once per opening. Open computes and displays the
 * amount and starts a new PayOnce opening; a plain claim or the video callback must win Take
 * before Pay runs. Pay credits the coins and schedules Close, which hides the page. The amount
 * lives in offlineEarningcount between these steps, and doubling rewrites it before payment.
 */
#include "monetisation/OfflineEarningsPage.h"

#include "monetisation/FrameworkPopUps.h"

#include <algorithm>
#include <cmath>

#include "monetisation/AdManager.h"
#include "monetisation/CallbacksController.h"
#include "monetisation/DateController.h"
#include "monetisation/PageTweens.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

using namespace zs;

ZS_REFLECT(OfflineEarningsPage) {
    t.field("PopUp", &OfflineEarningsPage::PopUp);
    t.field("ClaimDouble", &OfflineEarningsPage::ClaimDouble);
    t.field("Claim", &OfflineEarningsPage::Claim);
    t.field("CoinsTxt", &OfflineEarningsPage::CoinsTxt);
    t.field("offlineEarningcount", &OfflineEarningsPage::offlineEarningcount);
    t.field("CoinsBlastEffect", &OfflineEarningsPage::CoinsBlastEffect);
    t.op("Open", &OfflineEarningsPage::Open);
    t.op("ClaimBtnClick", &OfflineEarningsPage::ClaimBtnClick);
    t.op("Claim_DoubleClick", &OfflineEarningsPage::Claim_DoubleClick);
    t.op("Close", &OfflineEarningsPage::Close);
}

void OfflineEarningsPage::Awake() {
    Instance = this;
    FrameworkPopUps::Get().OfflineEarningsPageOpen = [](double h) { if (auto* p = OfflineEarningsPage::Instance.get()) p->Open(h); };
    gameObject().SetActive(false);
}

void OfflineEarningsPage::OnDestroy() {
    if (Instance.get() != this) return;
    Instance.reset();
    FrameworkPopUps::Get().OfflineEarningsPageOpen = nullptr;
}

// Whole hours are counted, capped at five: at 200 per hour, 3.7 hours pay 3 * 200 = 600, 9 hours
// pay 1000 and 0.5 hours pay 0. The negated comparison also sends NaN to 0, and the product is
// formed in 64 bits and clamped before it is narrowed to int.
int OfflineEarningsPage::Earnings(double hours, int perHour) {
    if (!(hours > 0) || perHour <= 0) return 0;
    const long long whole = static_cast<long long>(std::min(std::floor(hours), 5.0));  // at most five hours
    return static_cast<int>(std::min<long long>(whole * perHour, INT32_MAX));
}

void OfflineEarningsPage::Open(double Hours) {
    Log::Debugf("Hours={}", Hours);
    // A Close left over from an earlier claim would hide the page again shortly after this
    // opening.
    CancelInvoke("Close");
    pay_.Open();
    gameObject().SetActive(true);
    auto* ad = AdManager::instance.get();
    offlineEarningcount = Earnings(Hours, ad ? ad->OfflineBonus_Hour : 200);
    PageParts::SetText(CoinsTxt, std::to_string(offlineEarningcount));
    PageTweens::SlideInFromX(PopUp.get(), -1000);
    PageParts::SetPressable(ClaimDouble, true);
    PageParts::SetPressable(Claim, true);
    PageTweens::GrowIn(ClaimDouble.get(), 0.4f);
    PageTweens::GrowIn(Claim.get(), 0.6f);
    // Stamped on opening, not on claiming, so hours left unclaimed are not carried over.
    DateController::StampNow(DateController::kOfflineKey);
}

// Callers must have won pay_.Take() first, as nothing in here guards against a second payment.
void OfflineEarningsPage::Pay(int coins) {
    PageParts::SetPressable(ClaimDouble, false);
    PageParts::SetPressable(Claim, false);
    CallbacksController::Credit(coins, RewardDescType::Other, RewardType::Coins);
    PageParts::Show(CoinsBlastEffect, true);
    Invoke("Close", 1.5f);
    auto* ad = AdManager::instance.get();
    CallbacksController::ToastCoinsAdded(static_cast<long long>(coins) + (ad ? ad->RewardToWatchAnotherVideo : 0));
}

void OfflineEarningsPage::ClaimBtnClick() {
    if (pay_.Take()) Pay(offlineEarningcount);
}

void OfflineEarningsPage::Claim_DoubleClick() {
    auto* ad = AdManager::instance.get();
    if (!ad || pay_.paid()) return;
    // The callback may arrive after the page was reopened. If the video began in opening 3 and the
    // page is now in opening 4, Take(3) is refused and the new amount stays claimable.
    const int opening = pay_.opening();
    Ref<OfflineEarningsPage> self(this);
    ad->ShowRewardVideoWithCallback([self, opening](bool rewarded) {
        OfflineEarningsPage* p = self.get();
        if (!p || !p->pay_.Take(opening)) return;
        // A video that ends without a reward still pays the single amount.
        if (rewarded) p->offlineEarningcount = CallbacksController::Doubled(p->offlineEarningcount);
        p->Pay(p->offlineEarningcount);
    });
}

void OfflineEarningsPage::Close() {
    CancelInvoke("Close");
    PageParts::Show(CoinsBlastEffect, false);
    gameObject().SetActive(false);
}
