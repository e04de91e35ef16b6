/*
 * Runs a mock level and its result pages. InGameSample reports the level, then its two buttons
 * open the won or lost page through that page's static instance; those pages report themselves and
 * then reload the scene or return to the menu. The level number is the static CurrentLvl, so it
 * outlives the components across a reload. A result page can be opened only after its Awake has
 * stored the instance.
 */
#include "monetisation/samples/InGameSample.h"

#include "monetisation/AdManager.h"
#include "monetisation/PageParts.h"
#include "monetisation/PageTweens.h"
#include "monetisation/samples/LevelCompleteSample.h"
#include "monetisation/samples/SampleCoins.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

using namespace zs;

// Start names EnableButtons by string in its Invoke call, so renaming the method means changing
// that string as well as this one.
ZS_REFLECT(InGameSample) {
    t.field("LvlNo", &InGameSample::LvlNo);
    t.field("LCBtn", &InGameSample::LCBtn);
    t.field("LFBtn", &InGameSample::LFBtn);
    t.op("EnableButtons", &InGameSample::EnableButtons);
    t.op("LCClick", &InGameSample::LCClick);
    t.op("LFClick", &InGameSample::LFClick);
}

ZS_REFLECT(LevelCompleteSample) {
    t.field("PopUp", &LevelCompleteSample::PopUp);
    t.field("CoinsTxt", &LevelCompleteSample::CoinsTxt);
    t.field("LvlCompleteCoins", &LevelCompleteSample::LvlCompleteCoins);
    t.field("DoubleRewardBtn", &LevelCompleteSample::DoubleRewardBtn);
    t.field("score", &LevelCompleteSample::score);
    t.op("Open", &LevelCompleteSample::Open);
    t.op("RetryBtnClick", &LevelCompleteSample::RetryBtnClick);
    t.op("NextBtnClick", &LevelCompleteSample::NextBtnClick);
    t.op("WatchVideoDoubleReward", &LevelCompleteSample::WatchVideoDoubleReward);
    t.op("Close", &LevelCompleteSample::Close);
}

ZS_REFLECT(LevelFailSample) {
    t.field("PopUp", &LevelFailSample::PopUp);
    t.op("Open", &LevelFailSample::Open);
    t.op("RetryBtnClick", &LevelFailSample::RetryBtnClick);
    t.op("Close", &LevelFailSample::Close);
}

ZS_REFLECT(PreLFPage) {
    t.field("PopUp", &PreLFPage::PopUp);
    t.field("CloseBtn", &PreLFPage::CloseBtn);
    t.field("Desc", &PreLFPage::Desc);
    t.field("WatchToContinueBtn", &PreLFPage::WatchToContinueBtn);
    t.field("ContinueBtn", &PreLFPage::ContinueBtn);
    t.op("Open", &PreLFPage::Open);
    t.op("WatchVideoBtnClick", &PreLFPage::WatchVideoBtnClick);
    t.op("ContinueBtnClick", &PreLFPage::ContinueBtnClick);
    t.op("Close", &PreLFPage::Close);
}

namespace {
// Does nothing without an ad manager, so the sample scenes can also run on their own. The order is
// page, level, score.
void Report(PageType page, int level, int score) {
    if (auto* ad = AdManager::instance.get()) ad->RunActions(page, level, score);
}
// Asks for the active scene's name instead of fixing one, so the result pages restart whichever
// scene holds them.
void ReloadActive() { SceneManager::LoadScene(SceneManager::GetActiveScene().name); }
}  // namespace

// Both buttons start locked and stay so until EnableButtons runs, which keeps the level from being
// ended in its first 3 seconds.
void InGameSample::Awake() {
    PageParts::SetPressable(LCBtn, false);
    PageParts::SetPressable(LFBtn, false);
}

void InGameSample::Start() {
    // CurrentLvl is 0 until the level selection sets it, so opening this scene directly shows
    // "Level0".
    PageParts::SetText(LvlNo, "Level" + std::to_string(CurrentLvl));
    Report(PageType::InGame, CurrentLvl, 0);
    Invoke("EnableButtons", 3);
}

void InGameSample::EnableButtons() {
    PageParts::SetPressable(LCBtn, true);
    PageParts::SetPressable(LFBtn, true);
}

void InGameSample::LCClick() {
    if (auto* p = LevelCompleteSample::instance.get()) p->Open();
}
void InGameSample::LFClick() {
    if (auto* p = LevelFailSample::instance.get()) p->Open();
}

// Stores the instance before hiding the object, because the hidden page is reached only through
// it. The other two pages here do the same.
void LevelCompleteSample::Awake() {
    instance = this;
    gameObject().SetActive(false);
}
void LevelCompleteSample::OnDestroy() {
    // Clears the instance only if it still points here. Should a new page's Awake run before the
    // old page's OnDestroy, an unconditional reset would drop the new page.
    if (instance.get() == this) instance.reset();
}

// Reverses the hiding done in Awake, refreshes the reward label, then reports the page with the
// current level and this page's score.
void LevelCompleteSample::Open() {
    gameObject().SetActive(true);
    PageParts::SetText(CoinsTxt, "Reward:" + std::to_string(LvlCompleteCoins));
    PageTweens::SlideInFromY(PopUp.get(), 1000);
    Report(PageType::LCPage, InGameSample::CurrentLvl, score);
}

void LevelCompleteSample::RetryBtnClick() { ReloadActive(); }

void LevelCompleteSample::NextBtnClick() {
    // Must come before the reload, since the new InGameSample::Start reads it: from level 4 the
    // reloaded scene shows "Level5".
    InGameSample::CurrentLvl += 1;
    ReloadActive();
}

// Doubles when the callback arrives, rewarded or not: the sample shows the call came back.
void LevelCompleteSample::WatchVideoDoubleReward() {
    auto* ad = AdManager::instance.get();
    if (!ad) return;
    // The callback may arrive after the page is gone, so it holds a Ref and tests it instead of
    // capturing this.
    Ref<LevelCompleteSample> self(this);
    ad->ShowRewardVideoWithCallback([self](bool) {
        auto* p = self.get();
        if (!p) return;
        // Tests against half the maximum before multiplying, because signed overflow is undefined.
        // 500 becomes 1000; 1073741823 still doubles to 2147483646, while 1073741824 would not fit
        // and becomes INT32_MAX.
        p->LvlCompleteCoins = p->LvlCompleteCoins > INT32_MAX / 2 ? INT32_MAX : p->LvlCompleteCoins * 2;
        PageParts::SetText(p->CoinsTxt, "Reward:" + std::to_string(p->LvlCompleteCoins));
        Log::Debug("------ Menu Watched video successfully");
    });
}

void LevelCompleteSample::Close() { SceneManager::LoadScene("MenuSample"); }

void LevelFailSample::Awake() {
    instance = this;
    gameObject().SetActive(false);
}
void LevelFailSample::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void LevelFailSample::Open() {
    gameObject().SetActive(true);
    PageTweens::SlideInFromY(PopUp.get(), 1000);
    // A failed level is reported with score 0; this page has no score field.
    Report(PageType::LFPage, InGameSample::CurrentLvl, 0);
}

void LevelFailSample::RetryBtnClick() { ReloadActive(); }
void LevelFailSample::Close() { SceneManager::LoadScene("MenuSample"); }

void PreLFPage::Awake() {
    instance = this;
    gameObject().SetActive(false);
}
void PreLFPage::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// Leaves WatchToContinueBtn visible and ContinueBtn hidden, whatever state the scene or an earlier
// opening left them in.
void PreLFPage::Open() {
    gameObject().SetActive(true);
    PageParts::Show(WatchToContinueBtn, false);
    PageParts::Show(ContinueBtn, false);
    PageParts::SetText(Desc, "You Crashed");
    PageParts::Show(WatchToContinueBtn, true);
    PageTweens::SlideInFromY(PopUp.get(), 1000);
    PageTweens::GrowIn(CloseBtn.get(), 0.5f, 0.5f, false);
}

void PreLFPage::WatchVideoBtnClick() { gameObject().SetActive(false); }
void PreLFPage::ContinueBtnClick() { gameObject().SetActive(false); }
void PreLFPage::Close() { gameObject().SetActive(false); }
