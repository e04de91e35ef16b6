/*
 * Turns the parsed common document into settings, strictly from top to bottom. A Step object per
 * stage fetches elements and attributes and, on a fault, writes the place and reason into the
 * shared ConfigReading, after which Read() returns. Values are parsed into locals and reach the
 * record only once the whole group they belong to is good. Effects on the rest of the game go
 * through hooks, which may be left unset.
 */
#include "monetisation/CommonDocReader.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "monetisation/ConfigValue.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace {

using List = std::vector<std::int32_t>;

// One step's reading: each accessor either yields a value or records why the reading
// stops, and the caller returns at once.
class Step {
public:
    Step(ConfigReading& r, int number) : r_(r), number_(number) {}

    // An empty parent gives an empty element and a different reason, so a missing GameData can be
    // told from a missing child.
    pugi::xml_node Element(pugi::xml_node parent, const char* name) {
        pugi::xml_node e = parent ? parent.child(name) : pugi::xml_node();
        if (!e) Fail(name, "", parent ? "is missing" : "is missing (GameData was not found)");
        return e;
    }
    bool Int(pugi::xml_node e, const char* attr, std::int32_t& out) {
        const pugi::xml_attribute a = e.attribute(attr);
        if (!a) return Fail(e.name(), attr, "is missing");
        if (!zs::ParseConfigInt(a.value(), out))
            return Fail(e.name(), attr, fmt::format("'{}' is not an integer", a.value()));
        return true;
    }
    bool IntList(pugi::xml_node e, const char* attr, List& out) {
        const pugi::xml_attribute a = e.attribute(attr);
        if (!a) return Fail(e.name(), attr, "is missing");
        if (!zs::ParseConfigIntList(a.value(), out))
            return Fail(e.name(), attr, fmt::format("'{}' is not a list of integers joined by '_'", a.value()));
        return true;
    }
    // Returns false so that an accessor can record the fault and report failure in one statement.
    bool Fail(const char* element, const char* attribute, std::string why) {
        r_.step = number_;
        r_.element = element;
        r_.attribute = attribute;
        r_.why = std::move(why);
        return false;
    }

private:
    ConfigReading& r_;
    int number_;
};

template <class Table>
bool ApplySwitches(Step& s, pugi::xml_node e, const char* attr, const List& values, Table& table, const char* what) {
    // The length is checked before the first write, so a list that is too long changes no switch.
    if (values.size() > table.size())
        return s.Fail(e.name(), attr, fmt::format("has {} entries; there are {} {}", values.size(), table.size(), what));
    // Only 1 switches an entry on. A shorter list leaves the rest of the table as it was: three
    // values 1, 0, 2 for the nine actions set entry 0 on and entries 1 and 2 off, and entries 3 to
    // 8 keep their state.
    for (std::size_t i = 0; i < values.size(); ++i) table[i].IsActive = values[i] == 1;
    return true;
}

std::string Switches(const auto& table, const char* (*label)(int)) {
    std::string on;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].IsActive) on += (on.empty() ? "" : ", ") + std::string(label(static_cast<int>(i)));
    return on.empty() ? "none" : on;
}

// An empty std::function throws when called, and the linter sets no hook but Trace.
void Call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

ConfigReading CommonDocReader::Read(pugi::xml_node root, Ad_Configs& c, const CommonReadHooks& h) {
    ConfigReading r;
    // The trace's texts are only made when someone reads them (the linter).

    // 1-2: Addelay
    Step s1(r, 1);
    pugi::xml_node addelay = s1.Element(root, "Addelay");
    std::int32_t delay = 0;
    if (!addelay || !s1.Int(addelay, "Addelay", delay)) return r;
    c.AdDelay = delay;
    // Places the last attempt one full delay before time zero: a delay of 30 gives -30, so the
    // wait is already over when the clock reads 0. Negating as a double keeps the smallest int32
    // from overflowing.
    c.LastAdShownTime = static_cast<float>(-static_cast<double>(delay));
    if (h.Trace) h.Trace(1, fmt::format("Addelay/Addelay = {}: AdDelay {}, LastAdShownTime {}", delay, c.AdDelay, c.LastAdShownTime));
    Step s2(r, 2);
    // Absence is not a fault here, but it does overwrite the asset's start level with 0. A
    // malformed value stops the reading, with the delay from step 1 already applied.
    if (addelay.attribute("AdStartLvl")) {
        std::int32_t start = 0;
        if (!s2.Int(addelay, "AdStartLvl", start)) return r;
        c.AdStartFromlvl = start;
        if (h.Trace) h.Trace(2, fmt::format("Addelay/AdStartLvl = {}: AdStartFromlvl {}", start, start));
    } else {
        c.AdStartFromlvl = 0;
        if (h.Trace) h.Trace(2, "Addelay/AdStartLvl absent: AdStartFromlvl 0");
    }

    // 3: Version
    Step s3(r, 3);
    pugi::xml_node version = s3.Element(root, "Version");
    if (!version) return r;
    // The element is required, its attribute is not. Without the attribute LiveVersion keeps its
    // value, and the launch default of -1 can never count as a newer version in step 15.
    if (const pugi::xml_attribute a = version.attribute("Version")) {
        float live = 0;
        if (!zs::ParseConfigDecimal(a.value(), live)) {
            s3.Fail("Version", "Version", fmt::format("'{}' is not a decimal number", a.value()));
            return r;
        }
        c.LiveVersion = live;
        if (h.Trace) h.Trace(3, fmt::format("Version/Version = {}: LiveVersion {}", a.value(), live));
    } else {
        zs::Log::Debug("------- version attribute is not available");
        if (h.Trace) h.Trace(3, fmt::format("Version/Version absent: LiveVersion stays {}", c.LiveVersion));
    }
    zs::Log::Debugf("--- XmlVersion={}", c.LiveVersion);

    // 4-6: PopUpLvls
    Step s4(r, 4);
    pugi::xml_node popups = s4.Element(root, "PopUpLvls");
    List values;
    // values is reused by the later steps, so each step copies it into the record before the next
    // one parses.
    if (!popups || !s4.IntList(popups, "RateInLvls", values)) return r;
    c.RatingPopInLevels = values;
    if (h.Trace) h.Trace(4, fmt::format("PopUpLvls/RateInLvls: RatingPopInLevels {}", c.RatingPopInLevels));
    Step s5(r, 5);
    if (!s5.IntList(popups, "ShareInLvls", values)) return r;
    c.SharingPopInLevels = values;
    if (h.Trace) h.Trace(5, fmt::format("PopUpLvls/ShareInLvls: SharingPopInLevels {}", c.SharingPopInLevels));
    Step s6(r, 6);
    if (popups.attribute("GiftInLvls")) {
        std::int32_t coins = 0;
        // GiftCoins is required only when GiftInLvls is present. Both are parsed before either is
        // used, so a bad coin amount leaves the gift levels unchanged too.
        if (!s6.IntList(popups, "GiftInLvls", values) || !s6.Int(popups, "GiftCoins", coins)) return r;
        // Appended, where the rating and sharing lists above are replaced: levels already in the
        // list stay in front.
        c.GiftPopInLevels.insert(c.GiftPopInLevels.end(), values.begin(), values.end());
        zs::Log::Debugf("GiftCoins={}", coins);
        // Adds twenty prizes behind the entries already there, each GiftCoins plus a random whole
        // hundred from 100 to 900. With GiftCoins 500 they lie between 600 and 1400, and the same
        // prize may occur more than once.
        for (int i = 0; i < 20; ++i) {
            // A prize past the largest coin count would wrap negative: it saturates.
            const std::int64_t prize = std::int64_t{coins} + 100 * zs::Random::IntInclusive(1, 9);
            c.GiftBoxCoinsList.push_back(static_cast<std::int32_t>(std::clamp<std::int64_t>(prize, INT32_MIN, INT32_MAX)));
        }
        if (h.Trace) h.Trace(6, fmt::format("PopUpLvls/GiftInLvls, GiftCoins = {}: GiftPopInLevels {}, GiftBoxCoinsList {}", coins,
                             c.GiftPopInLevels, c.GiftBoxCoinsList));
    } else {
        if (h.Trace) h.Trace(6, "PopUpLvls/GiftInLvls absent: step skipped");
    }

    // 7: WatchToUnlockPop
    Step s7(r, 7);
    if (pugi::xml_node w = root.child("WatchToUnlockPop")) {
        List lf;
        // The element is optional, but once present it needs both lists. The second goes into its
        // own local, so a fault in it leaves both lists in the record as they were.
        if (!s7.IntList(w, "LCCount", values) || !s7.IntList(w, "LFCount", lf)) return r;
        c.WatchToUnlockPopList_LC.insert(c.WatchToUnlockPopList_LC.end(), values.begin(), values.end());
        c.WatchToUnlockPopList_LF.insert(c.WatchToUnlockPopList_LF.end(), lf.begin(), lf.end());
        if (h.Trace) h.Trace(7, fmt::format("WatchToUnlockPop: WatchToUnlockPopList_LC {}, WatchToUnlockPopList_LF {}",
                             c.WatchToUnlockPopList_LC, c.WatchToUnlockPopList_LF));
    } else {
        if (h.Trace) h.Trace(7, "WatchToUnlockPop absent: step skipped");
    }

    // 8: AdType
    Step s8(r, 8);
    pugi::xml_node adType = s8.Element(root, "AdType");
    if (!adType) return r;
    // The four lists are collected first and moved together below: a fault in AdPriority, the
    // last, must not leave new rotations beside old priority flags.
    List rotation[4];
    const char* rotationAttrs[4] = {"RotationType", "RotationRewardType", "RotationBannerType", "AdPriority"};
    for (int i = 0; i < 4; ++i)
        if (!s8.IntList(adType, rotationAttrs[i], rotation[i])) return r;
    c.RotationAdsList = std::move(rotation[0]);
    c.RotationVideoAdsList = std::move(rotation[1]);
    c.RotationBannerAdsList = std::move(rotation[2]);
    c.AdPriorityList = std::move(rotation[3]);
    // Called after the moves, so the hook finds the new rotation lists in the record.
    Call(h.SetInitialAdIndex);
    if (h.Trace) h.Trace(8, fmt::format("AdType: RotationAdsList {}, RotationVideoAdsList {}, RotationBannerAdsList {}, "
                         "AdPriorityList {}; SetInitialAdIndex()",
                         c.RotationAdsList, c.RotationVideoAdsList, c.RotationBannerAdsList, c.AdPriorityList));

    // 9-11: AdIn
    Step s9(r, 9);
    pugi::xml_node adIn = s9.Element(root, "AdIn");
    // The order of the tests matters: the list is parsed only if the element exists, and the
    // switches are touched only if the list is good.
    if (!adIn || !s9.IntList(adIn, "pages", values) ||
        !ApplySwitches(s9, adIn, "pages", values, c.M_Ad_ButtonAction, "actions"))
        return r;
    if (h.Trace) h.Trace(9, fmt::format("AdIn/pages = {}: interstitials after {}", adIn.attribute("pages").value(),
                         Switches(c.M_Ad_ButtonAction, &Ad_Configs::ActionLabel)));
    Step s10(r, 10);
    if (adIn.attribute("BannerAdPages")) zs::Log::Debugf("befireset BannerAdsInpages={}", adIn.attribute("BannerAdPages").value());
    // A fault here leaves the banner switches alone, but the interstitial switches of step 9 stay
    // applied.
    if (!s10.IntList(adIn, "BannerAdPages", values) ||
        !ApplySwitches(s10, adIn, "BannerAdPages", values, c.M_Ad_BannerAtPage, "pages"))
        return r;
    if (h.Trace) h.Trace(10, fmt::format("AdIn/BannerAdPages = {}: banner on {}", adIn.attribute("BannerAdPages").value(),
                          Switches(c.M_Ad_BannerAtPage, &Ad_Configs::PageLabel)));
    Step s11(r, 11);
    // Three locals, so that a missing MenuAdOn cannot leave the other two flags half updated.
    std::int32_t adBreak = 0, adsOn = 0, menuAdOn = 0;
    if (!s11.Int(adIn, "RwdAdBreak", adBreak) || !s11.Int(adIn, "AdsOn", adsOn) || !s11.Int(adIn, "MenuAdOn", menuAdOn))
        return r;
    c.IsRwdAdBreakEnabled = adBreak;
    c.IsAdsOn = adsOn;
    c.IsMenuAdOn = menuAdOn;
    if (h.Trace) h.Trace(11, fmt::format("AdIn: IsRwdAdBreakEnabled {}, IsAdsOn {}, IsMenuAdOn {}", c.IsRwdAdBreakEnabled, c.IsAdsOn,
                          c.IsMenuAdOn));

    // 12: the menu opens without waiting for an advert picture that will not be shown.
    if (c.IsMenuAdOn == 0 || c.IsAdsOn == 0) {
        zs::Log::Debug("xml load handler call menuscene medu ad disabled case");
        Call(h.RestartMenuOpeningWithoutWait);
        if (h.Trace) h.Trace(12, "menu advert or ads off: the menu opens without waiting (OpenMenuScene(0, true))");
    } else {
        if (h.Trace) h.Trace(12, "menu advert and ads on: the menu opening is left as it is");
    }

    // 13: Debug
    Step s13(r, 13);
    pugi::xml_node debug = s13.Element(root, "Debug");
    std::int32_t debugOn = 0;
    if (!debug || !s13.Int(debug, "IsOn", debugOn)) return r;
    c.IsDebugOn = debugOn;
    // Called for off as well as on, so a document can also silence the log. Only 1 means on, while
    // IsDebugOn keeps the number as it was read.
    if (h.SetDiagnosticLog) h.SetDiagnosticLog(debugOn == 1);
    if (h.Trace) h.Trace(13, fmt::format("Debug/IsOn = {}: diagnostic log {}", debugOn, debugOn == 1 ? "on" : "off"));

    // 14: moregames
    Step s14(r, 14);
    if (pugi::xml_node mg = root.child("moregames")) {
        // Starting from 0 makes an element without IsMgOn behave as switched off. A malformed
        // IsMgOn returns before the lists below are cleared.
        std::int32_t isMgOn = 0;
        if (mg.attribute("IsMgOn") && !s14.Int(mg, "IsMgOn", isMgOn)) return r;
        c.MgImgLinkList.clear();
        c.MgLinkToList.clear();
        if (isMgOn == 1) {
            // The attributes are numbered from 1. A missing number is skipped and does not end the
            // search, so the list holds just the pictures found.
            for (int n = 1; n <= kMoreGamesMax; ++n)
                if (pugi::xml_attribute a = mg.attribute(fmt::format("mgImgLink{}", n).c_str()))
                    c.MgImgLinkList.emplace_back(a.value());
            // Links are looked up only as far as there are pictures: with three pictures,
            // mgLinkto1 to mgLinkto3 are read and an mgLinkto4 is ignored.
            for (std::size_t k = 1; k <= c.MgImgLinkList.size(); ++k)
                if (pugi::xml_attribute a = mg.attribute(fmt::format("mgLinkto{}", k).c_str()))
                    c.MgLinkToList.emplace_back(a.value());
        }
        // Runs when more-games is off too, then with 0 slots, which empties the old ones. It must
        // come before the chain starts, because the pictures need their slots.
        if (h.ResetMoreGamesSlots) h.ResetMoreGamesSlots(c.MgImgLinkList.size());
        if (isMgOn == 1) {
            zs::Log::Debug("--- xmlreader MGImglist setting null");
            // The chain begins with the first picture, so an empty list must not start it.
            if (!c.MgImgLinkList.empty()) Call(h.StartMoreGamesChain);
        }
        if (h.Trace) h.Trace(14, fmt::format("moregames/IsMgOn = {}: {} pictures, {} links{}", isMgOn, c.MgImgLinkList.size(),
                              c.MgLinkToList.size(), c.MgImgLinkList.empty() ? "" : "; the picture chain starts"));
    } else {
        if (h.Trace) h.Trace(14, "moregames absent: step skipped");
    }

    // 15: read in full.
    r.complete = true;
    // Completion is announced before the update pop-up may open, so the pop-up's code already
    // finds the document marked as loaded.
    Call(h.Completed);
    zs::Log::Debugf("---- liveVersion={}::localversion={}", c.LiveVersion, c.LocalVersion);
    // Versions compare as decimal numbers, not part by part: 1.5 is newer than 1.4, but 1.10
    // equals 1.1 and is older than 1.9. The test against 0 rules out the -1 default. A
    // LocalVersion of 0, from an unreadable version string, makes any positive LiveVersion newer.
    const bool newer = c.LiveVersion > 0 && c.LiveVersion > c.LocalVersion;
    if (newer) Call(h.OpenUpdatePop);
    if (h.Trace) h.Trace(15, fmt::format("read in full: LiveVersion {}, LocalVersion {}{}", c.LiveVersion, c.LocalVersion,
                          newer ? ": the update pop-up opens" : ""));
    return r;
}
