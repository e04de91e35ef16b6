/*
 * Offers one social network button at a time and rotates through those whose used key is not set.
 * The turn lives in Prefs under "ScocialBtnType" and holds the index to try next, so it already
 * points past the button on screen. Other code opens and closes the page through two
 * FrameworkPopUps hooks set in Awake. A click passes the reward to the ad manager and then calls
 * PickButton, which hides the current button and looks for the next.
 */
#include "monetisation/SocialBtnsController.h"

#include "monetisation/FrameworkPopUps.h"

#include "monetisation/AdManager.h"
#include "monetisation/PageParts.h"
#include "platform/engine/Reflect.h"
#include "platform/prefs/Prefs.h"

using namespace zs;

ZS_REFLECT(SocialBtnsController) {
    t.field("FacebookBtn", &SocialBtnsController::FacebookBtn);
    t.field("YoutubeBtn", &SocialBtnsController::YoutubeBtn);
    t.field("TwitterBtn", &SocialBtnsController::TwitterBtn);
    t.field("InstagramBtn", &SocialBtnsController::InstagramBtn);
    t.field("FBCoinsTxt", &SocialBtnsController::FBCoinsTxt);
    t.field("YoutubeCoinsTxt", &SocialBtnsController::YoutubeCoinsTxt);
    t.field("TwitterCoinsTxt", &SocialBtnsController::TwitterCoinsTxt);
    t.field("InstagramCoinsTxt", &SocialBtnsController::InstagramCoinsTxt);
    t.field("FBRewardCoins", &SocialBtnsController::FBRewardCoins);
    t.field("YoutubeRewardCoins", &SocialBtnsController::YoutubeRewardCoins);
    t.field("TwitterRewardCoins", &SocialBtnsController::TwitterRewardCoins);
    t.field("InstagramRewardCoins", &SocialBtnsController::InstagramRewardCoins);
    t.field("BtnType", &SocialBtnsController::BtnType);
    t.field("currentBtn", &SocialBtnsController::currentBtn);
    t.field("IsFoundPossibility", &SocialBtnsController::IsFoundPossibility);
    t.op("Open", &SocialBtnsController::Open);
    t.op("Close", &SocialBtnsController::Close);
    t.op("FacebookBtnClick", &SocialBtnsController::FacebookBtnClick);
    t.op("YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick);
    t.op("TwitterBtnClick", &SocialBtnsController::TwitterBtnClick);
    t.op("InstagramBtnClick", &SocialBtnsController::InstagramBtnClick);
}

void SocialBtnsController::Awake() {
    instance = this;
    FrameworkPopUps::Get().SocialBtnsOpen = [] { if (auto* p = SocialBtnsController::instance.get()) p->Open(); };
    FrameworkPopUps::Get().SocialBtnsClose = [] { if (auto* p = SocialBtnsController::instance.get()) p->Close(); };
    gameObject().SetActive(false);  // shown when the ad manager asks
}

void SocialBtnsController::OnDestroy() {
    // The hooks are cleared only by the instance they serve, so destroying a duplicate leaves the
    // live page reachable.
    if (instance.get() != this) return;
    instance.reset();
    FrameworkPopUps::Get().SocialBtnsOpen = nullptr;
    FrameworkPopUps::Get().SocialBtnsClose = nullptr;
}

void SocialBtnsController::OnEnable() {
    if (gameObject().activeInHierarchy()) Open();  // not when Awake has just hidden it
}

// The order here must match kUsedKeys, because PickButton uses one index for both. The type must
// be 0 to 3; it is not checked here.
Ref<GameObject>& SocialBtnsController::ButtonOf(int type) {
    Ref<GameObject>* buttons[4] = {&FacebookBtn, &YoutubeBtn, &TwitterBtn, &InstagramBtn};
    return *buttons[type];
}

void SocialBtnsController::HideButtons() {
    for (int i = 0; i < 4; ++i) PageParts::Show(ButtonOf(i), false);
}

// Opening a hidden page takes two passes: the first activates the object and returns, then
// OnEnable calls back in with activeSelf true and fills the page. Doing the work in the first pass
// as well would advance the rotation twice.
void SocialBtnsController::Open() {
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);  // its OnEnable opens
        return;
    }
    PageParts::SetText(FBCoinsTxt, std::to_string(FBRewardCoins));
    PageParts::SetText(YoutubeCoinsTxt, std::to_string(YoutubeRewardCoins));
    PageParts::SetText(TwitterCoinsTxt, std::to_string(TwitterRewardCoins));
    PageParts::SetText(InstagramCoinsTxt, std::to_string(InstagramRewardCoins));
    BtnType = Prefs::GetInt("ScocialBtnType", 0);
    HideButtons();
    PickButton();
}

// Example: the stored index is 3 and only Twitter (2) is unused. The passes try 3, wrap to 0, then
// 1, then 2, which is shown, and 3 is stored for the next call.
void SocialBtnsController::PickButton() {
    HideButtons();
    IsFoundPossibility = false;
    bool anyLeft = false;
    for (const char* key : kUsedKeys) anyLeft |= Prefs::GetString(key, "false") == "false";
    // With all four networks used, every button stays hidden and IsFoundPossibility stays false.
    if (!anyLeft) return;
    // At most one pass over the four plus the wrap: a network not yet used exists.
    for (int step = 0; step < 6; ++step) {
        // The index is read back from Prefs on each pass, so the loop advances only if a deferred
        // write is visible to GetInt at once.
        BtnType = Prefs::GetInt("ScocialBtnType", 0);
        if (BtnType >= 0 && BtnType <= 3 && Prefs::GetString(kUsedKeys[BtnType], "false") == "false") {
            PageParts::Show(ButtonOf(BtnType), true);
            IsFoundPossibility = true;
            // After Instagram this stores 4, which the range check above rejects on the next call
            // and the wrap below turns into 0.
            Prefs::SetIntDeferred("ScocialBtnType", BtnType + 1);  // rotation indices: no commit here
            return;
        }
        BtnType = BtnType + 1;
        if (BtnType > 3 || BtnType < 0) BtnType = 0;
        Prefs::SetIntDeferred("ScocialBtnType", BtnType);
    }
}

void SocialBtnsController::Close() { gameObject().SetActive(false); }

void SocialBtnsController::FacebookBtnClick() {
    // Without an ad manager nothing is followed, but the click still moves on to the next unused
    // network.
    if (auto* ad = AdManager::instance.get()) ad->FBLike(FBRewardCoins);
    PickButton();
}
void SocialBtnsController::YoutubeBtnClick() {
    if (auto* ad = AdManager::instance.get()) ad->YoutubeSubscribe(YoutubeRewardCoins);
    PickButton();
}
void SocialBtnsController::TwitterBtnClick() {
    if (auto* ad = AdManager::instance.get()) ad->TwitterFollow(TwitterRewardCoins);
    PickButton();
}
void SocialBtnsController::InstagramBtnClick() {
    if (auto* ad = AdManager::instance.get()) ad->InstagramFollow(InstagramRewardCoins);
    PickButton();
}
