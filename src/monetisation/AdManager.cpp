#include "monetisation/AdManager.h"

#include "frontend/ToastHandler.h"
#include "platform/engine/Reflect.h"

zs::Ref<AdManager> AdManager::instance;

ZS_REFLECT(AdManager) {
    t.field("CurrentPage", &AdManager::CurrentPage);
    t.field("CurrentAction", &AdManager::CurrentAction);
    t.field("CurrentLevel", &AdManager::CurrentLevel);
    t.op("ShowToast", &AdManager::ShowToast);
}

void AdManager::Awake() { instance = this; }

void AdManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void AdManager::RunActions(PageType page, int LvlNo, int /*score*/) {
    this->CurrentPage = page;
    CurrentLevel = LvlNo;
}

void AdManager::RunActions(Actiontype action, int LvlNo, int /*score*/) {
    this->CurrentAction = action;
    CurrentLevel = LvlNo;
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    RewardSuccessEvent = std::move(SuccessCallback);
    ShowToast("Reward ad not available now");
}

void AdManager::ShowToast(const std::string& text) {
    if (auto* toast = ToastHandler::Instance.get()) toast->ShowToast(text);
}

void AdManager::PrivayPolicyClick() {}

void AdManager::ShowMoreGames() {}
