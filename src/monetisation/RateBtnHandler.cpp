/*
 * Keeps a button in step with whether the player has rated. Start sets the state from the saved
 * flag, and while the component is enabled a RatePage success event greys the button at once.
 * Clicks go to the ad manager, which shows the pop-up.
 */
#include "monetisation/RateBtnHandler.h"

#include "monetisation/AdManager.h"
#include "monetisation/RatePage.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"

using namespace zs;

ZS_REFLECT(RateBtnHandler) {
    t.op("RateClicked", &RateBtnHandler::RateClicked);
    t.op("SuccessCallBack", &RateBtnHandler::SuccessCallBack);
    t.op("FailCallBack", &RateBtnHandler::FailCallBack);
}

void RateBtnHandler::OnEnable() {
    // The listener holds a Ref, so it does nothing if the handler is gone.
    Ref<RateBtnHandler> self(this);
    subscription_ = RatePage::RateSuccessCallBack.Add([self] {
        if (auto* h = self.get()) h->SuccessCallBack();
    });
}

void RateBtnHandler::OnDisable() {
    // Pairs with the Add in OnEnable; without it each re-enable would add another listener.
    RatePage::RateSuccessCallBack.Remove(subscription_);
    subscription_ = 0;
}

void RateBtnHandler::Start() {
    auto* button = GetComponent<Button>();
    if (!button) return;
    // An already rated app gets no click listener at all.
    if (Prefs::GetString("IsRated", "false") == "true") {
        button->SetInteractable(false);
        return;
    }
    button->SetInteractable(true);
    Ref<RateBtnHandler> self(this);
    clickListener_ = button->onClick.Add([self] {
        if (auto* h = self.get()) h->RateClicked();
    });
}

void RateBtnHandler::RateClicked() {
    if (auto* ad = AdManager::instance.get()) ad->ShowRatePopUp();
}

void RateBtnHandler::SuccessCallBack() {
    Log::Debug("-------------- InAppSuccessCallBack");
    if (auto* b = GetComponent<Button>()) b->SetInteractable(false);
}

void RateBtnHandler::FailCallBack() {
    Log::Debug("-------------- InAppFailedCallBack");
    if (auto* b = GetComponent<Button>()) b->SetInteractable(true);
}
