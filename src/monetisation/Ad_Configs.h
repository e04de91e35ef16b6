#pragma once
// The remote configuration record: what the common and promotion documents decide (when
// and where adverts show, at which levels the pop-ups open, the promotion addresses),
// over defaults that every launch starts from. Nothing of it is stored on the device.
//
// Made from the configuration asset (content/monetisation/ad_configs.json), which holds
// what the documents never set: the design flags, AdStartFromlvl, AdPriorityList, the
// first GiftBoxCoinsList entries and the two switch tables. InitValues() resets the rest.
// One instance, held by the ad manager as M_Ad_Configs. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "monetisation/AdPlacement.h"

namespace zs {
class ContentErrors;
}

/// Whether an action may be followed by an interstitial. Entry i of the table belongs to
/// Actiontype value i; CurrentAction only labels it.
struct Ad_ButtonAction {
    Actiontype CurrentAction = Actiontype::Launch_Ad;
    bool IsActive = false;
};

/// Whether a page shows the banner. Entry i belongs to PageType value i.
struct Ad_BannerAtPage {
    PageType CurrentPage = PageType::Menu;
    bool IsActive = false;
};

class Ad_Configs {
public:
    static constexpr int kActionCount = 9;   ///< Actiontype values
    static constexpr int kPageCount = 10;    ///< PageType values

    // Declared in this order on purpose: it is the record's documented layout.
    float LocalVersion = 0;              ///< the app's version string as a decimal number
    float SharePopDesign = 0;            ///< 1 = the game has the share pop-up
    float WatchToUnlockPopDesign = 0;    ///< 1 = the game has the watch-to-unlock pop-up
    float GiftBoxPopDesign = 0;          ///< 1 = the game has the gift box pop-up
    float DailyGiftsPopDesign = 0;       ///< 1 = the game has the daily gift page
    float OfflineEarningsPopDesign = 0;  ///< 1 = the game has the offline earnings page
    float CoinsAddedPopDesign = 0;       ///< 1 = the game has the coins-added pop-up
    std::int32_t AdDelay = 30;           ///< s, least time between two interstitial attempts
    float LastAdShownTime = -30;         ///< s on the game clock, last interstitial attempt
    std::int32_t IsDebugOn = 0;          ///< 1 = the diagnostic log is on
    std::int32_t IsAdsOn = 1;            ///< 1 = interstitials are requested
    std::int32_t IsMenuAdOn = 1;         ///< 1 = the main-menu advert may show
    std::vector<std::int32_t> WatchToUnlockPopList_LC;  ///< levels: pop-up after a win
    std::vector<std::int32_t> WatchToUnlockPopList_LF;  ///< levels: pop-up after a loss
    std::vector<std::int32_t> RatingPopInLevels{2, 5};  ///< levels: rating pop-up after a win
    std::vector<std::int32_t> SharingPopInLevels{50};   ///< levels: share pop-up after a win
    std::vector<std::int32_t> GiftPopInLevels;          ///< levels: gift box after a win
    std::vector<std::int32_t> GiftBoxCoinsList;         ///< coin amounts the gift box draws from
    std::string MenuAdImgLink;   ///< main-menu advert picture
    std::string MenuAdLinkTo;    ///< opened when the main-menu advert is tapped
    std::string ExitAdImgLink;   ///< exit advert picture
    std::string ExitAdLinkTo;    ///< opened when the exit advert is tapped
    std::string MenuAdUrl;       ///< the promotion document; set by the ad manager
    std::vector<std::string> MgImgLinkList;  ///< more-games pictures, in order
    std::vector<std::string> MgLinkToList;   ///< opened when a more-games picture is tapped
    std::array<Ad_ButtonAction, kActionCount> M_Ad_ButtonAction{};
    std::array<Ad_BannerAtPage, kPageCount> M_Ad_BannerAtPage{};
    std::vector<std::int32_t> RotationAdsList{1};        ///< network code per interstitial slot
    std::vector<std::int32_t> RotationVideoAdsList{1};   ///< network codes for rewarded videos
    std::vector<std::int32_t> RotationBannerAdsList{1};  ///< network code per banner slot
    std::vector<std::int32_t> AdPriorityList;            ///< three rotation flags
    std::int32_t IsRwdAdBreakEnabled = 0;  ///< 1 = rewarded videos behind the ad-break pop-up
    std::int32_t AdStartFromlvl = 0;       ///< first level at which interstitials may show
    float LiveVersion = -1;                ///< newest version the common document announces

    Ad_Configs();

    /// Back to the launch defaults. Keeps GiftBoxCoinsList, AdPriorityList, AdStartFromlvl
    /// and the design flags (the asset's values); LocalVersion is parsed again from the
    /// app's version string.
    void InitValues();

    /// The record as the shipped asset makes it, already reset. A bad asset logs one line
    /// per fault (file, entry, field, value) and keeps the built-in value of that field.
    static Ad_Configs FromAsset();
    /// Reads `path` over the built-in values, then resets; faults go to `errors`.
    static Ad_Configs FromAsset(const std::string& path, zs::ContentErrors& errors);

    /// The app's version string as a decimal number by the documents' rule; 0 (and an
    /// error line naming it) when it is not one.
    static float ParseLocalVersion(const std::string& version);

    static const char* ActionLabel(int value);  ///< "Launch_Ad" .. "LC_Next"
    static const char* PageLabel(int value);    ///< "Menu" .. "Loading"
};
