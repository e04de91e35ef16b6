/*
 * Drives the two pages between the menu and the sample level. Each shows the stored coin count and
 * reports itself on start. The chosen level travels in the static InGameSample::CurrentLvl, which
 * the upgrade page leaves alone, so it reaches the level scene unchanged.
 */
#include "monetisation/samples/LevelSelectionSample.h"

#include "monetisation/AdManager.h"
#include "monetisation/samples/InGameSample.h"
#include "monetisation/samples/SampleCoins.h"
#include "monetisation/samples/UpgradeSample.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

using namespace zs;

ZS_REFLECT(LevelSelectionSample) {
    t.field("CoinsTxt", &LevelSelectionSample::CoinsTxt);
    t.op("LevelClick", &LevelSelectionSample::LevelClick);
    t.op("BackClick", &LevelSelectionSample::BackClick);
    t.op("WatchVideo", &LevelSelectionSample::WatchVideo);
    t.op("AddCoins", &LevelSelectionSample::AddCoins);
}

ZS_REFLECT(UpgradeSample) {
    t.field("CoinsTxt", &UpgradeSample::CoinsTxt);
    t.op("CarClick", &UpgradeSample::CarClick);
    t.op("BackClick", &UpgradeSample::BackClick);
    t.op("WatchVideo", &UpgradeSample::WatchVideo);
    t.op("AddCoins", &UpgradeSample::AddCoins);
}

namespace {
// Both pages send level 1 and score 0; the level chosen by the player is first reported by
// InGameSample.
void Report(PageType page) {
    if (auto* ad = AdManager::instance.get()) ad->RunActions(page, 1, 0);
}
void AddSampleCoins(const Ref<Text>& label, int value) {
    // Add comes first because Show reads the count back from storage.
    SampleCoins::Add(value);
    SampleCoins::Show(label);
    Log::Debug("------ Menu Watched video successfully");
}
}  // namespace

void LevelSelectionSample::Start() {
    SampleCoins::Show(CoinsTxt);
    Report(PageType::LvlSelection);
}

void LevelSelectionSample::LevelClick(int LvlIndex) {
    // Set before the scene changes, as nothing else carries the choice onward.
    InGameSample::CurrentLvl = LvlIndex;
    SceneManager::LoadScene("UpgradeSample");
}

void LevelSelectionSample::BackClick() { SceneManager::LoadScene("MenuSample"); }
// An empty callback is allowed, since SampleCoins::WatchVideo tests it before calling. This
// request itself adds no coins; AddCoins does that separately.
void LevelSelectionSample::WatchVideo() { SampleCoins::WatchVideo({}); }
void LevelSelectionSample::AddCoins(int value) { AddSampleCoins(CoinsTxt, value); }

void UpgradeSample::Start() {
    SampleCoins::Show(CoinsTxt);
    Report(PageType::Upgrade);
}

void UpgradeSample::CarClick(int /*lvlIndex*/) { SceneManager::LoadScene("InGameSample"); }
void UpgradeSample::BackClick() { SceneManager::LoadScene("LevelSelectionSample"); }
void UpgradeSample::WatchVideo() { SampleCoins::WatchVideo({}); }
void UpgradeSample::AddCoins(int value) { AddSampleCoins(CoinsTxt, value); }
