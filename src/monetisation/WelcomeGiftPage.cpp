/*
 * Presents a one-time coin gift and resumes start-up when the page goes away. OpenIfDue opens the
 * page unless the done key holds "true". Claiming credits the coins and then goes through Close,
 * so both answers end in LoadFirstScene.
 */
#include "monetisation/WelcomeGiftPage.h"

#include "monetisation/AdManager.h"
#include "monetisation/CallbacksController.h"
#include "monetisation/PageTweens.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/prefs/Prefs.h"

using namespace zs;

ZS_REFLECT(WelcomeGiftPage) {
    t.field("PopUp", &WelcomeGiftPage::PopUp);
    t.field("ClaimBtn", &WelcomeGiftPage::ClaimBtn);
    t.field("Desc", &WelcomeGiftPage::Desc);
    t.op("Open", &WelcomeGiftPage::Open);
    t.op("claimBtnClick", &WelcomeGiftPage::claimBtnClick);
    t.op("Close", &WelcomeGiftPage::Close);
}

void WelcomeGiftPage::Awake() {
    instance = this;
    gameObject().SetActive(false);
}

void WelcomeGiftPage::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

bool WelcomeGiftPage::IsDue() { return Prefs::GetString(kDoneKey, "false") != "true"; }

bool WelcomeGiftPage::OpenIfDue() {
    if (!IsDue()) return false;
    Open();
    return true;
}

void WelcomeGiftPage::Open() {
    Log::Error("----------- welcomegift open");
    pay_.Open();
    gameObject().SetActive(true);
    PageParts::SetPressable(ClaimBtn, true);
    PageTweens::SlideInFromY(PopUp.get(), 1000);
}

void WelcomeGiftPage::claimBtnClick() {
    // A click that Take refuses neither credits nor closes anything.
    if (!pay_.Take()) return;
    auto* ad = AdManager::instance.get();
    // Answered before paying: a kill between the two loses the gift, never pays it twice.
    Prefs::SetString(kDoneKey, "true");
    // Without an ad manager the amount is 0, yet the gift still counts as answered.
    CallbacksController::Credit(ad ? ad->WelcomeGiftReward : 0, RewardDescType::WelcomeGift, RewardType::WelcomeGift);
    PageParts::SetPressable(ClaimBtn, false);
    Close();
}

void WelcomeGiftPage::Close() {
    // Keeps a repeated Close from loading the first scene again.
    if (!gameObject().activeSelf()) return;
    // Closing without claiming also uses up the gift; after a claim this rewrites the same value.
    Prefs::SetString(kDoneKey, "true");
    gameObject().SetActive(false);
    if (auto* ad = AdManager::instance.get()) ad->LoadFirstScene();
}
