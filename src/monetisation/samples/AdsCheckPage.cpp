/*
 * Shows the ad manager's current settings as text and opens the framework's pages by hand. Start
 * calls Refresh, which puts the text from Describe on Summary. The text is a snapshot, so a
 * setting that changes later appears only after Refresh runs again. Each page handler looks up the
 * page's static instance at the moment of the press and does nothing when there is none, so a page
 * absent from the scene costs only its own button.
 */
#include "monetisation/samples/AdsCheckPage.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "monetisation/AdManager.h"
#include "monetisation/CoinsAddedPopUp.h"
#include "monetisation/DailyGiftPage.h"
#include "monetisation/ExitPopUp.h"
#include "monetisation/GiftBoxPopUp.h"
#include "monetisation/MenuAdPage.h"
#include "monetisation/OfflineEarningsPage.h"
#include "monetisation/RatePage.h"
#include "monetisation/SharePage.h"
#include "monetisation/SocialBtnsController.h"
#include "monetisation/UpdatePopHandler.h"
#include "monetisation/WatchToUnlockPopUp.h"
#include "monetisation/WelcomeGiftPage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

using namespace zs;

ZS_REFLECT(AdsCheckPage) {
    t.field("Summary", &AdsCheckPage::Summary);
    t.op("Refresh", &AdsCheckPage::Refresh);
    t.op("OpenDailyGift", &AdsCheckPage::OpenDailyGift);
    t.op("OpenOfflineEarnings", &AdsCheckPage::OpenOfflineEarnings);
    t.op("OpenWelcomeGift", &AdsCheckPage::OpenWelcomeGift);
    t.op("OpenCoinsAdded", &AdsCheckPage::OpenCoinsAdded);
    t.op("OpenGiftBox", &AdsCheckPage::OpenGiftBox);
    t.op("OpenWatchToUnlock", &AdsCheckPage::OpenWatchToUnlock);
    t.op("OpenRate", &AdsCheckPage::OpenRate);
    t.op("OpenShare", &AdsCheckPage::OpenShare);
    t.op("OpenMenuAd", &AdsCheckPage::OpenMenuAd);
    t.op("OpenUpdate", &AdsCheckPage::OpenUpdate);
    t.op("OpenSocial", &AdsCheckPage::OpenSocial);
    t.op("OpenExit", &AdsCheckPage::OpenExit);
    t.op("ShowInterstitial", &AdsCheckPage::ShowInterstitial);
    t.op("ShowRewarded", &AdsCheckPage::ShowRewarded);
    t.op("ReportPause", &AdsCheckPage::ReportPause);
    t.op("BackClick", &AdsCheckPage::BackClick);
}

void AdsCheckPage::Start() { Refresh(); }

void AdsCheckPage::Refresh() {
    // With no label assigned, Describe is not called at all.
    if (auto* t = Summary.get()) t->SetText(Describe());
}

// Builds the two name lists first, then fills one format string. The placeholders are matched by
// position: a new entry needs its argument at the same place in the list, or the values after it
// move under the wrong labels. Static, because everything it reads comes from the ad manager and
// nothing from the page.
std::string AdsCheckPage::Describe() {
    auto* ad = AdManager::instance.get();
    if (!ad) return "No ad manager: the framework is not loaded.";
    const Ad_Configs& c = ad->M_Ad_Configs;
    std::string actions, banners;
    // Joins the labels of the active entries with single spaces. The separator is added only once
    // the string has content, so active labels A and B give "A B" with no space in front. The
    // index also selects the label, so ActionLabel must keep the order of M_Ad_ButtonAction.
    for (int i = 0; i < Ad_Configs::kActionCount; ++i)
        if (c.M_Ad_ButtonAction[static_cast<std::size_t>(i)].IsActive) actions += std::string(actions.empty() ? "" : " ") + Ad_Configs::ActionLabel(i);
    // Same joining for the banner pages; here PageLabel must follow the order of
    // M_Ad_BannerAtPage.
    for (int i = 0; i < Ad_Configs::kPageCount; ++i)
        if (c.M_Ad_BannerAtPage[static_cast<std::size_t>(i)].IsActive) banners += std::string(banners.empty() ? "" : " ") + Ad_Configs::PageLabel(i);
    // Empty lists and links print as "-", so a value that is not set can be told from a line cut
    // short. The gift coins and the more-games links appear as their counts, not their contents.
    return fmt::format(
        "AdDelay {} s   AdStartFromlvl {}\nIsAdsOn {}   IsMenuAdOn {}   RwdAdBreak {}   Debug {}\n"
        "Interstitial after: {}\nBanner on: {}\nRate at {}\nShare at {}\nGift box at {}\nGift coins {}\n"
        "Watch-to-unlock LC {}  LF {}\nRotation {} / {} / {}  priority {}\n"
        "LiveVersion {}   LocalVersion {}\nMenu ad {}\nExit ad {}\nMore games {}\n"
        "Designs: share {} unlock {} gift {} daily {} offline {} coins {}",
        c.AdDelay, c.AdStartFromlvl, c.IsAdsOn, c.IsMenuAdOn, c.IsRwdAdBreakEnabled, c.IsDebugOn,
        actions.empty() ? "-" : actions, banners.empty() ? "-" : banners, c.RatingPopInLevels, c.SharingPopInLevels,
        c.GiftPopInLevels, c.GiftBoxCoinsList.size(), c.WatchToUnlockPopList_LC, c.WatchToUnlockPopList_LF,
        c.RotationAdsList, c.RotationVideoAdsList, c.RotationBannerAdsList, c.AdPriorityList, c.LiveVersion,
        c.LocalVersion, c.MenuAdImgLink.empty() ? "-" : c.MenuAdImgLink, c.ExitAdImgLink.empty() ? "-" : c.ExitAdImgLink,
        c.MgImgLinkList.size(), c.SharePopDesign, c.WatchToUnlockPopDesign, c.GiftBoxPopDesign, c.DailyGiftsPopDesign,
        c.OfflineEarningsPopDesign, c.CoinsAddedPopDesign);
}

void AdsCheckPage::OpenDailyGift() {
    if (auto* p = DailyGiftPage::Instance.get()) p->Open();
}
void AdsCheckPage::OpenOfflineEarnings() {
    // Passes a fixed 3.0; nothing is measured here, so each press asks for the same page.
    if (auto* p = OfflineEarningsPage::Instance.get()) p->Open(3.0);
}
void AdsCheckPage::OpenWelcomeGift() {
    if (auto* p = WelcomeGiftPage::instance.get()) p->Open();
}
void AdsCheckPage::OpenCoinsAdded() {
    // 300 is only a sample amount: unlike MenuSample::WatchVideo, this handler adds nothing to
    // SampleCoins first.
    if (auto* p = CoinsAddedPopUp::instance.get()) p->Open(300, RewardDescType::WatchVideo);
}
void AdsCheckPage::OpenGiftBox() {
    if (auto* p = GiftBoxPopUp::instance.get()) p->Open();
}
void AdsCheckPage::OpenWatchToUnlock() {
    if (auto* p = WatchToUnlockPopUp::instance.get()) p->Open();
}
void AdsCheckPage::OpenRate() {
    if (auto* p = RatePage::instance.get()) p->Open();
}
void AdsCheckPage::OpenShare() {
    if (auto* p = SharePage::instance.get()) p->Open();
}
void AdsCheckPage::OpenMenuAd() {
    if (auto* p = MenuAdPage::instance.get()) p->Open();
}
void AdsCheckPage::OpenUpdate() {
    if (auto* p = UpdatePopHandler::Instance.get()) p->Open();
}
void AdsCheckPage::OpenSocial() {
    if (auto* p = SocialBtnsController::instance.get()) p->Open();
}
void AdsCheckPage::OpenExit() {
    // Enters through BackPressed, where the other handlers call Open.
    if (auto* p = ExitPopUp::instance.get()) p->BackPressed();
}
void AdsCheckPage::ShowInterstitial() {
    // Goes through RunActions, the entry the sample pages report to, and not through ShowAd as the
    // sample menu does. 1000 stands where those pages pass the level, and 0 where they pass the
    // score.
    if (auto* ad = AdManager::instance.get()) ad->RunActions(Actiontype::Lvl_Win, 1000, 0);
}
void AdsCheckPage::ShowRewarded() {
    if (auto* ad = AdManager::instance.get())
        ad->ShowRewardVideoWithCallback([](bool rewarded) {
            // The answer comes through a callback, so the manager is looked up again instead of
            // capturing the pointer from the press. Without a reward no toast appears.
            if (rewarded && AdManager::instance) AdManager::instance->ShowToast(" Rewarded ");
        });
}
void AdsCheckPage::ReportPause() {
    if (auto* ad = AdManager::instance.get()) ad->RunActions(PageType::Pause, 1, 0);
}
void AdsCheckPage::BackClick() { SceneManager::LoadScene("MenuSample"); }
