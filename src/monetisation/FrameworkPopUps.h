#pragma once
// The pop-ups, pages and services the ad manager opens or asks, as calls it can make
// whether or not they are in the build. Each one's own class sets its entry when its
// instance is created (and clears it when destroyed); an empty entry is skipped, as the
// ad manager skips any instance that does not exist. Main thread only.
//
//   FrameworkPopUps::Get().RatePageOpen = [] { if (auto* p = RatePage::instance.get()) p->Open(); };

#include <functional>
#include <memory>

#include "monetisation/AdPlacement.h"

namespace zs {
class Sprite;
}

struct FrameworkPopUps {
    std::function<void()> MenuAdPageOpen;
    std::function<void()> RatePageOpen;
    std::function<void()> SharePageOpen;
    std::function<void()> GiftBoxPopUpOpen;
    std::function<void()> WatchToUnlockPopUpOpen;
    std::function<void()> DailyGiftPageOpen;
    std::function<void(double hours)> OfflineEarningsPageOpen;
    /// The menu picture arrived: into the menu-advert page's MenuAdImg.
    std::function<void(std::shared_ptr<const zs::Sprite>)> MenuAdPicture;
    /// ExitPopUp.SetExitAdTexture(): the exit picture arrived.
    std::function<void()> ExitAdPictureArrived;
    /// UpdatePopHandler.Open(): a newer version exists.
    std::function<void()> UpdatePopOpen;
    std::function<void()> SocialBtnsOpen;
    std::function<void()> SocialBtnsClose;
    /// The date controller's spans since the last daily gift and the last offline
    /// earnings, in hours. Empty: no date controller, so neither page opens.
    std::function<double()> DailyGiftSpanHours;
    std::function<double()> OfflineEarningsSpanHours;
    /// The framework's coin credit (CallbacksController.AddCoins). Empty: the coins go
    /// straight to the player state.
    std::function<void(int coins, RewardDescType, RewardType)> AddCoins;
    /// The native share of the game's link.
    std::function<void()> NativeShareLink;

    static FrameworkPopUps& Get();
};
