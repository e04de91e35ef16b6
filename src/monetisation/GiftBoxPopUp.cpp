/*
 * Offers a random coin prize for watching a rewarded video. Open, reached through the entry Awake
 * publishes, readies pay_ and brings the page in. ContinueBtnClick starts the video, and its
 * callback goes on to Reward only if the reward was granted and that opening is still unpaid.
 * Reward closes the page and pays through the coins-added pop-up or CallbacksController.
 */
#include "monetisation/GiftBoxPopUp.h"

#include "monetisation/FrameworkPopUps.h"

#include "monetisation/AdManager.h"
#include "monetisation/CallbacksController.h"
#include "monetisation/CoinsAddedPopUp.h"
#include "monetisation/PageTweens.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"
#include "platform/tween/Tween.h"

using namespace zs;

ZS_REFLECT(GiftBoxPopUp) {
    t.field("PopUp", &GiftBoxPopUp::PopUp);
    t.field("ContinueBtn", &GiftBoxPopUp::ContinueBtn);
    t.field("NoThanksBtn", &GiftBoxPopUp::NoThanksBtn);
    t.op("Open", &GiftBoxPopUp::Open);
    t.op("ContinueBtnClick", &GiftBoxPopUp::ContinueBtnClick);
    t.op("NoThanksBtnClick", &GiftBoxPopUp::NoThanksBtnClick);
    t.op("Close", &GiftBoxPopUp::Close);
}

void GiftBoxPopUp::Awake() {
    instance = this;
    FrameworkPopUps::Get().GiftBoxPopUpOpen = [] { if (auto* p = GiftBoxPopUp::instance.get()) p->Open(); };
    gameObject().SetActive(false);
}

void GiftBoxPopUp::OnDestroy() {
    if (instance.get() != this) return;
    instance.reset();
    FrameworkPopUps::Get().GiftBoxPopUpOpen = nullptr;
}

void GiftBoxPopUp::Open() {
    Log::Error("----------- welcomegift open");
    pay_.Open();
    gameObject().SetActive(true);
    // A slide still running from an earlier opening would move PopUp at the same time as the new
    // one.
    if (PopUp) Tween::Stop(PopUp.get());
    PageTweens::SlideInFromY(PopUp.get(), 1000);
    PageParts::SetPressable(ContinueBtn, true);
    PageTweens::GrowIn(NoThanksBtn.get(), 1.5f);
}

void GiftBoxPopUp::ContinueBtnClick() {
    auto* ad = AdManager::instance.get();
    if (!ad || pay_.paid()) return;
    const int opening = pay_.opening();
    Ref<GiftBoxPopUp> self(this);
    ad->ShowRewardVideoWithCallback([self, opening](bool rewarded) {
        GiftBoxPopUp* p = self.get();
        // rewarded is tested before Take, so a video without its reward leaves the opening unpaid
        // and the button can be pressed again. The daily gift page takes first and pays either
        // way.
        if (!p || !rewarded || !p->pay_.Take(opening)) return;
        p->Reward();
    });
}

void GiftBoxPopUp::Reward() {
    Log::Debug("------ GiftBox Watched video successfully");
    PageParts::SetPressable(ContinueBtn, false);
    Close();
    auto* ad = AdManager::instance.get();
    const auto& list = ad->M_Ad_Configs.GiftBoxCoinsList;
    if (list.empty()) {
        Log::Error("GiftBoxPopUp: GiftBoxCoinsList is empty; no prize to pay");
        return;
    }
    // Both bounds are included, hence size - 1: a list of 5 is indexed 0 to 4. The empty check
    // above keeps the upper bound from becoming -1.
    const int amount = list[static_cast<std::size_t>(Random::IntInclusive(0, static_cast<int>(list.size()) - 1))];
    auto* coinsAdded = CoinsAddedPopUp::instance.get();
    // The amount goes down one path only. Design 1 hands it to the coins-added pop-up if there is
    // one; another design, or no such pop-up, credits it here.
    if (ad->M_Ad_Configs.CoinsAddedPopDesign == 1 && coinsAdded) coinsAdded->Open(amount, RewardDescType::Gift);
    else CallbacksController::Credit(amount, RewardDescType::Gift, RewardType::Coins);
}

void GiftBoxPopUp::NoThanksBtnClick() { Close(); }

void GiftBoxPopUp::Close() { gameObject().SetActive(false); }
