/*
 * Declares three pages with one life cycle: Awake stores the page in its static instance and hides
 * it, Open shows it again, and OnDestroy clears the instance if it is still this page.
 */
#pragma once
// The sample level complete and level failed pages, and the unused pre-fail page.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class LevelCompleteSample : public zs::Component {
    ZS_COMPONENT(LevelCompleteSample)
public:
    // Empty before Awake and after OnDestroy, so callers test it before use.
    static inline zs::Ref<LevelCompleteSample> instance;
    zs::Ref<zs::GameObject> PopUp;
    zs::Ref<zs::Text> CoinsTxt;
    // Belongs to this page object, not to the class; each video callback doubles it, up to
    // INT32_MAX.
    int LvlCompleteCoins = 500;
    zs::Ref<zs::GameObject> DoubleRewardBtn;
    // Sent with the page report in Open; nothing in the sample changes it.
    int score = 1200;

    void Awake() override;
    void OnDestroy() override;
    void Open();
    void RetryBtnClick();
    void NextBtnClick();
    void WatchVideoDoubleReward();
    void Close();
};

class LevelFailSample : public zs::Component {
    ZS_COMPONENT(LevelFailSample)
public:
    static inline zs::Ref<LevelFailSample> instance;
    zs::Ref<zs::GameObject> PopUp;

    void Awake() override;
    void OnDestroy() override;
    void Open();
    void RetryBtnClick();
    void Close();
};

class PreLFPage : public zs::Component {
    ZS_COMPONENT(PreLFPage)
public:
    static inline zs::Ref<PreLFPage> instance;
    zs::Ref<zs::GameObject> PopUp;
    zs::Ref<zs::GameObject> CloseBtn;
    zs::Ref<zs::Text> Desc;
    zs::Ref<zs::GameObject> WatchToContinueBtn;
    zs::Ref<zs::GameObject> ContinueBtn;

    void Awake() override;
    void OnDestroy() override;
    void Open();
    void WatchVideoBtnClick();
    void ContinueBtnClick();
    void Close();
};
