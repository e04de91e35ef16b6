/*
 * Builds the advert settings record from a JSON asset and supplies its reset values and the labels
 * of its enumerations. FromAsset reads and checks each group of keys, gathers problems in a
 * ContentErrors list, and finishes with InitValues, which overwrites part of what was read. A
 * value that fails its check leaves the field as it was, so the caller still gets a complete
 * record. The switch tables are indexed by enumeration value, and the constructor, the label
 * arrays and ReadTable all rely on that order.
 */
#include "monetisation/Ad_Configs.h"

#include <nlohmann/json.hpp>

#include "monetisation/ConfigValue.h"
#include "platform/content/ContentDir.h"
#include "platform/device/AppIdentity.h"
#include "platform/engine/Log.h"
#include "scenes/JsonFile.h"

namespace {

// Serves both the log text and the check of the asset, so the order must follow Actiontype. A new
// action needs its label here: a slot without one would be a null pointer, which ReadTable
// compares with a string.
constexpr const char* kActionLabels[Ad_Configs::kActionCount] = {
    "Launch_Ad", "Menu_Play", "LvlSelection_Play", "Upgrade_Play", "Lvl_Win",
    "Lvl_Fail",  "Pause_Home", "Pause_Click",      "LC_Next"};
constexpr const char* kPageLabels[Ad_Configs::kPageCount] = {
    "Menu", "LvlSelection", "Upgrade", "InGame", "LCPage", "LFPage", "Pause", "Settings", "Store", "Loading"};

constexpr const char* kAssetFile = "monetisation/ad_configs.json";

using nlohmann::json;

// Takes integers and fractions alike; the result tells whether out was written.
bool ReadFlag(const json& doc, const char* key, float& out, const std::string& shown, zs::ContentErrors& errors) {
    const auto it = doc.find(key);
    if (it == doc.end()) {
        errors.Add(shown, "", key, "missing (a number, 1 when the game has this design)");
        return false;
    }
    if (!it->is_number()) {
        errors.Add(shown, "", key, "expected a number, got " + it->dump());
        return false;
    }
    out = it->get<float>();
    return true;
}

// A number written with a fraction is a float to the JSON library, so 3.0 is refused although its
// value is whole. 2147483648 is refused as one above the 32-bit range.
bool IsInt32(const json& v) {
    return v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
}

void ReadInt(const json& doc, const char* key, std::int32_t& out, const std::string& shown, zs::ContentErrors& errors) {
    const auto it = doc.find(key);
    if (it == doc.end()) errors.Add(shown, "", key, "missing (an integer)");
    else if (!IsInt32(*it)) errors.Add(shown, "", key, "expected a 32-bit integer, got " + it->dump());
    else out = it->get<std::int32_t>();
}

void ReadIntList(const json& doc, const char* key, std::vector<std::int32_t>& out, const std::string& shown,
                 zs::ContentErrors& errors) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) {
        errors.Add(shown, "", key, "expected a list of integers");
        return;
    }
    // Collected apart and moved over at the end, so a bad element cannot leave half a list: [1,
    // "x", 3] reports index 1 and keeps the old values. An empty array passes and empties the
    // list.
    std::vector<std::int32_t> values;
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!IsInt32((*it)[i])) {
            errors.Add(shown, std::string(key) + "[" + std::to_string(i) + "]", "",
                       "expected a 32-bit integer, got " + (*it)[i].dump());
            return;
        }
        values.push_back((*it)[i].get<std::int32_t>());
    }
    out = std::move(values);
}

// A switch table: one entry per enumeration value, labelled with that value's name, in
// value order, so entry i is the value i and a reordered asset cannot shift the switches.
template <class Entry, std::size_t N, class Assign>
void ReadTable(const json& doc, const char* key, const char* labelKey, const char* const (&labels)[N],
               std::array<Entry, N>& out, Assign assign, const std::string& shown,
               zs::ContentErrors& errors) {
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_array() || it->size() != N) {
        errors.Add(shown, "", key, "expected a list of " + std::to_string(N) + " entries, one per value in value order");
        return;
    }
    // Work goes into a copy, so a fault in entry 5 leaves entries 0 to 4 of the record unchanged
    // too.
    std::array<Entry, N> table = out;
    for (std::size_t i = 0; i < N; ++i) {
        const json& e = (*it)[i];
        const std::string entry = std::string(key) + "[" + std::to_string(i) + "]";
        const auto label = e.is_object() ? e.find(labelKey) : e.end();
        // The object test comes first, so label is not read through for an entry that is not an
        // object. A right label in the wrong position fails as well, since it is compared with the
        // one for index i.
        if (!e.is_object() || label == e.end() || !label->is_string() || label->get<std::string>() != labels[i]) {
            errors.Add(shown, entry, labelKey, std::string("expected \"") + labels[i] + "\" (entry " + std::to_string(i) +
                                                   " belongs to that value)");
            return;
        }
        const auto active = e.find("IsActive");
        if (active == e.end() || !active->is_boolean()) {
            errors.Add(shown, entry, "IsActive", "expected true or false");
            return;
        }
        // The two entry types name their enumeration field differently, so the caller supplies the
        // code that fills one.
        assign(table[i], static_cast<int>(i), active->get<bool>());
    }
    out = table;
}

}  // namespace

// Gives each slot the value equal to its index, the rule AdManager depends on when it indexes
// these arrays with a cast enumeration value.
Ad_Configs::Ad_Configs() {
    for (int i = 0; i < kActionCount; ++i) M_Ad_ButtonAction[i].CurrentAction = static_cast<Actiontype>(i);
    for (int i = 0; i < kPageCount; ++i) M_Ad_BannerAtPage[i].CurrentPage = static_cast<PageType>(i);
}

const char* Ad_Configs::ActionLabel(int value) {
    return value >= 0 && value < kActionCount ? kActionLabels[value] : "?";
}

const char* Ad_Configs::PageLabel(int value) { return value >= 0 && value < kPageCount ? kPageLabels[value] : "?"; }

// An unreadable version becomes 0, which still lies above the -1 that InitValues gives
// LiveVersion.
float Ad_Configs::ParseLocalVersion(const std::string& version) {
    float v = 0;
    if (zs::ParseConfigDecimal(version, v)) return v;
    zs::Log::Errorf("app version '{}' is not a decimal number; it compares as 0", version);
    return 0;
}

// Run at the end of FromAsset and again when AdManager is disabled. It leaves the pop-up design
// flags, AdStartFromlvl, AdPriorityList and GiftBoxCoinsList as they are.
void Ad_Configs::InitValues() {
    LocalVersion = ParseLocalVersion(zs::AppIdentity::Get().version);
    LiveVersion = -1;
    AdDelay = 30;
    // Minus one AdDelay, so the first interstitial is not held back: -30 + 30 = 0.
    LastAdShownTime = -30;
    IsDebugOn = 0;
    IsAdsOn = 1;
    IsMenuAdOn = 1;
    WatchToUnlockPopList_LC.clear();
    WatchToUnlockPopList_LF.clear();
    GiftPopInLevels.clear();
    RatingPopInLevels = {2, 5};
    SharingPopInLevels = {50};
    MenuAdImgLink.clear();
    MenuAdLinkTo.clear();
    ExitAdImgLink.clear();
    ExitAdLinkTo.clear();
    MenuAdUrl.clear();
    MgImgLinkList.clear();
    MgLinkToList.clear();
    // Switches everything off before turning on winning and losing a level, so nothing from an
    // earlier configuration survives. Launch_Ad therefore stays off until something sets it after
    // the reset.
    for (auto& a : M_Ad_ButtonAction) a.IsActive = false;
    M_Ad_ButtonAction[static_cast<int>(Actiontype::Lvl_Win)].IsActive = true;
    M_Ad_ButtonAction[static_cast<int>(Actiontype::Lvl_Fail)].IsActive = true;
    for (auto& p : M_Ad_BannerAtPage) p.IsActive = false;
    M_Ad_BannerAtPage[static_cast<int>(PageType::Pause)].IsActive = true;
    // With a single entry the rotation stays put: (0 + 1) % 1 is 0. The banner list's 1 is the
    // value CheckNShowBannerAd looks for.
    RotationAdsList = {1};
    RotationVideoAdsList = {1};
    RotationBannerAdsList = {1};
    IsRwdAdBreakEnabled = 0;
}

// The design flags, AdStartFromlvl and the two integer lists keep their asset values. Both switch
// tables are checked here, but the record leaves with the switches InitValues sets.
Ad_Configs Ad_Configs::FromAsset(const std::string& path, zs::ContentErrors& errors) {
    Ad_Configs c;
    const std::string shown = kAssetFile;
    if (auto doc = zs::JsonFile::Read(path, shown, errors)) {
        if (!doc->is_object()) {
            errors.Add(shown, "", "", "expected an object");
        } else {
            // The pairs hold pointers into c, so copying them into the loop variables still writes
            // to the record itself.
            for (auto [key, field] : {std::pair{"SharePopDesign", &c.SharePopDesign},
                                      std::pair{"WatchToUnlockPopDesign", &c.WatchToUnlockPopDesign},
                                      std::pair{"GiftBoxPopDesign", &c.GiftBoxPopDesign},
                                      std::pair{"DailyGiftsPopDesign", &c.DailyGiftsPopDesign},
                                      std::pair{"OfflineEarningsPopDesign", &c.OfflineEarningsPopDesign},
                                      std::pair{"CoinsAddedPopDesign", &c.CoinsAddedPopDesign}})
                ReadFlag(*doc, key, *field, shown, errors);
            ReadInt(*doc, "AdStartFromlvl", c.AdStartFromlvl, shown, errors);
            ReadIntList(*doc, "AdPriorityList", c.AdPriorityList, shown, errors);
            ReadIntList(*doc, "GiftBoxCoinsList", c.GiftBoxCoinsList, shown, errors);
            ReadTable(*doc, "M_Ad_ButtonAction", "CurrentAction", kActionLabels, c.M_Ad_ButtonAction,
                      [](Ad_ButtonAction& a, int i, bool on) {
                          a.CurrentAction = static_cast<Actiontype>(i);
                          a.IsActive = on;
                      },
                      shown, errors);
            ReadTable(*doc, "M_Ad_BannerAtPage", "CurrentPage", kPageLabels, c.M_Ad_BannerAtPage,
                      [](Ad_BannerAtPage& p, int i, bool on) {
                          p.CurrentPage = static_cast<PageType>(i);
                          p.IsActive = on;
                      },
                      shown, errors);
        }
    }
    // The record is reset whenever it is loaded.
    c.InitValues();
    return c;
}

// Logs the gathered problems and returns the record regardless, so a missing or faulty asset
// yields the defaults for whatever could not be read.
Ad_Configs Ad_Configs::FromAsset() {
    zs::ContentErrors errors;
    Ad_Configs c = FromAsset(zs::ContentPath(kAssetFile), errors);
    for (const auto& issue : errors.issues()) zs::Log::Errorf("Content: {}", issue.Describe());
    return c;
}
