#pragma once
// The social buttons: one network not yet followed at a time, in the order Facebook,
// YouTube, Twitter, Instagram, the turn kept across launches in "ScocialBtnType". A click
// follows that network through the ad manager (its page, its used key, its coins) and
// shows the next one.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class SocialBtnsController : public zs::Component {
    ZS_COMPONENT(SocialBtnsController)
public:
    zs::Ref<zs::GameObject> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
    zs::Ref<zs::Text> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
    int FBRewardCoins = 0, YoutubeRewardCoins = 0, TwitterRewardCoins = 0, InstagramRewardCoins = 0;
    static inline zs::Ref<SocialBtnsController> instance;
    int BtnType = 0;
    int currentBtn = 0;
    bool IsFoundPossibility = false;

    static constexpr const char* kUsedKeys[4] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void FacebookBtnClick();
    void YoutubeBtnClick();
    void TwitterBtnClick();
    void InstagramBtnClick();
    void PickButton();

private:
    void HideButtons();
    zs::Ref<zs::GameObject>& ButtonOf(int type);
};
