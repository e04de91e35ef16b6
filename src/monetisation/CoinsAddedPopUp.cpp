/*
 * Runs one coin payment from opening to closing. Open() starts a new opening in pay_ and stores
 * the amount and description; the claim buttons then compete for that opening's single payment,
 * one at once and the other after a rewarded video. Both pay through Pay(), which expects the
 * caller to have taken the payment already.
 */
#include "monetisation/CoinsAddedPopUp.h"

#include "monetisation/AdManager.h"
#include "monetisation/CallbacksController.h"
#include "monetisation/PageTweens.h"
#include "platform/engine/Reflect.h"

using namespace zs;

ZS_REFLECT(CoinsAddedPopUp) {
    t.field("PopUp", &CoinsAddedPopUp::PopUp);
    t.field("ClaimBtn", &CoinsAddedPopUp::ClaimBtn);
    t.field("Claim2XBtn", &CoinsAddedPopUp::Claim2XBtn);
    t.field("Desc", &CoinsAddedPopUp::Desc);
    t.field("RewardDesc", &CoinsAddedPopUp::RewardDesc);
    t.field("gotCoins", &CoinsAddedPopUp::gotCoins);
    t.op("Open", &CoinsAddedPopUp::Open);
    t.op("ClaimBtnClick", &CoinsAddedPopUp::ClaimBtnClick);
    t.op("Claim2XBtnClick", &CoinsAddedPopUp::Claim2XBtnClick);
    t.op("Close", &CoinsAddedPopUp::Close);
}

void CoinsAddedPopUp::Awake() {
    instance = this;
    gameObject().SetActive(false);
}

void CoinsAddedPopUp::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

const char* CoinsAddedPopUp::ThankYouLine(RewardDescType type) {
    switch (type) {
        case RewardDescType::WatchVideo: return "Thank you for Watching!";
        case RewardDescType::Sharing: return "Thank you for Sharing!";
        case RewardDescType::Rating: return "Thank you for Rating!";
        case RewardDescType::Notification: return "";
        case RewardDescType::Gift: return "Claim your gift.";
        case RewardDescType::Other: return "";
        default: return nullptr;
    }
}

void CoinsAddedPopUp::Open(int Coins, RewardDescType rewardType) {
    // A rewarded double leaves a Close pending for 0.5 s. Without this, opening again within that
    // time would have the new pop-up closed by the old timer.
    CancelInvoke("Close");
    pay_.Open();
    desc_ = rewardType;
    gotCoins = Coins;
    gameObject().SetActive(true);
    // An empty line clears the previous text, while null leaves Desc as it stands, so the two are
    // not interchangeable.
    if (const char* line = ThankYouLine(rewardType)) PageParts::SetText(Desc, line);
    PageParts::SetText(RewardDesc, std::to_string(Coins));
    PageTweens::SlideInFromY(PopUp.get(), 1000, {0, -20, 0});
    PageParts::SetPressable(ClaimBtn, true);
    PageParts::SetPressable(Claim2XBtn, true);
    PageTweens::GrowFromZero(Claim2XBtn.get(), 0.4f);
    PageTweens::GrowFromZero(ClaimBtn.get(), 2.5f);
}

void CoinsAddedPopUp::Pay(int coins) {
    // Both buttons go dead before the credit, and stay so until the next Open().
    PageParts::SetPressable(ClaimBtn, false);
    PageParts::SetPressable(Claim2XBtn, false);
    CallbacksController::Credit(coins, desc_, RewardType::Coins);
    auto* ad = AdManager::instance.get();
    CallbacksController::ToastCoinsAdded(static_cast<long long>(coins) + (ad ? ad->RewardToWatchAnotherVideo : 0));
}

void CoinsAddedPopUp::ClaimBtnClick() {
    if (!pay_.Take()) return;
    Pay(gotCoins);
    Close();
}

void CoinsAddedPopUp::Claim2XBtnClick() {
    auto* ad = AdManager::instance.get();
    // Checked before the video starts, so the player is not made to watch one for an opening that
    // has already paid.
    if (!ad || pay_.paid()) return;
    // The video ends later, when the pop-up may have been opened again. Carrying the opening's
    // number lets Take() judge the reward against the opening it was started from.
    const int opening = pay_.opening();
    Ref<CoinsAddedPopUp> self(this);
    ad->ShowRewardVideoWithCallback([self, opening](bool rewarded) {
        // The component may be gone by the time the video ends, so the reference is looked up
        // again here.
        CoinsAddedPopUp* p = self.get();
        // Without the reward nothing happens and the pop-up stays open.
        if (!p || !rewarded || !p->pay_.Take(opening)) return;
        // The stored amount itself is not doubled: with gotCoins 250, 500 is paid and gotCoins
        // stays 250.
        p->Pay(CallbacksController::Doubled(p->gotCoins));
        p->Invoke("Close", 0.5f);
    });
}

void CoinsAddedPopUp::Close() {
    // Clears a pending delayed Close, so that closing by another route leaves no timer behind.
    CancelInvoke("Close");
    gameObject().SetActive(false);
}
