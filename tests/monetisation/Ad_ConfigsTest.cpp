/*
 * Checks the readers of configuration text and the record they fill. The parser tests cover
 * accepted forms, limits and what a failed read leaves behind. The record tests load the shipped
 * asset through FromAsset, overwrite its fields and call InitValues to separate what a reset
 * restores from what it keeps. Damaged copies of the asset then go through a temporary file, and
 * each must yield exactly one issue in ContentErrors.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "monetisation/Ad_Configs.h"
#include "monetisation/ConfigValue.h"
#include "platform/content/ContentDir.h"
#include "platform/device/AppIdentity.h"
#include "scenes/ContentErrors.h"

namespace zs {
namespace {

using List = std::vector<std::int32_t>;

// The whole text has to be valid. Blanks around a number are allowed, but not between sign and
// digits, and an empty item as in "3__7" spoils the list. Values must fit 32 bits: 2147483647
// passes and 2147483648 fails.
TEST(ConfigValueTest, IntegersAndLists) {
    struct Case {
        const char* text;
        bool ok;
        List values;
    };
    const Case cases[] = {
        {"7", true, {7}},           {" -12 ", true, {-12}},       {"+3", true, {3}},
        {"3_7_12", true, {3, 7, 12}}, {" 1 _ 2 ", true, {1, 2}},  {"", false, {}},
        {"3__7", false, {}},        {"3_", false, {}},            {"_3", false, {}},
        {"0x10", false, {}},        {"1.5", false, {}},           {"2147483647", true, {2147483647}},
        {"-2147483648", true, {INT32_MIN}}, {"2147483648", false, {}}, {"99999999999999999999", false, {}},
        {"- 3", false, {}},         {"abc", false, {}},
    };
    for (const Case& c : cases) {
        // The 42 is a marker. A parser that stored items as it went would leave {3} behind for
        // "3_", whereas the list must stay {42}.
        List out{42};
        EXPECT_EQ(ParseConfigIntList(c.text, out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.values : List{42}) << '"' << c.text << "\" leaves the list alone when malformed";
    }
}

// Digits are required on both sides of the point, so "1." and ".5" fail, as do exponents, "inf"
// and "nan". The 99 put in beforehand must survive a failed read.
TEST(ConfigValueTest, DecimalsReadAsTheAppVersion) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case cases[] = {{"1", true, 1}, {"1.0", true, 1}, {" 2.25 ", true, 2.25f}, {"-1", true, -1},
                          {"0", true, 0}, {"1.", false, 0}, {".5", false, 0},        {"1.2.3", false, 0},
                          {"1e3", false, 0}, {"inf", false, 0}, {"nan", false, 0},   {"", false, 0}};
    for (const Case& c : cases) {
        float out = 99;
        EXPECT_EQ(ParseConfigDecimal(c.text, out), c.ok) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(out, c.ok ? c.value : 99) << '"' << c.text << '"';
    }
    // ParseLocalVersion returns its result, so it has no earlier value to keep: a three-part
    // version such as "1.2.3" reads as 0.
    EXPECT_FLOAT_EQ(Ad_Configs::ParseLocalVersion("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(Ad_Configs::ParseLocalVersion("1.2.3"), 0);
}

// The shipped asset, and what a reset keeps and what it puts back.
TEST(Ad_ConfigsTest, ShippedAssetThenResetRow) {
    ContentErrors errors;
    Ad_Configs c = Ad_Configs::FromAsset(ContentPath("monetisation/ad_configs.json"), errors);
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty issue list.
    ASSERT_TRUE(errors.empty()) << errors.issues().front().Describe();
    // Each row's position must equal its enumeration value, since the tests pick rows straight by
    // index.
    for (int i = 0; i < Ad_Configs::kActionCount; ++i) EXPECT_EQ(static_cast<int>(c.M_Ad_ButtonAction[i].CurrentAction), i);
    for (int i = 0; i < Ad_Configs::kPageCount; ++i) EXPECT_EQ(static_cast<int>(c.M_Ad_BannerAtPage[i].CurrentPage), i);
    // These are copies because the record itself is overwritten below; they preserve the asset's
    // values for the comparison after the reset.
    const List assetCoins = c.GiftBoxCoinsList;
    const List assetPriority = c.AdPriorityList;
    const int assetStart = c.AdStartFromlvl;
    EXPECT_EQ(assetPriority.size(), 3u);
    EXPECT_GT(assetStart, 0);
    EXPECT_FALSE(assetCoins.empty());

    // Dirty every field the documents touch, then reset.
    c.LocalVersion = 77;
    c.LiveVersion = 9;
    c.AdDelay = 5;
    c.LastAdShownTime = 100;
    c.IsDebugOn = 1;
    c.IsAdsOn = 0;
    c.IsMenuAdOn = 0;
    c.WatchToUnlockPopList_LC = {1};
    c.WatchToUnlockPopList_LF = {2};
    c.GiftPopInLevels = {3};
    c.RatingPopInLevels = {4};
    c.SharingPopInLevels = {};
    c.GiftBoxCoinsList.push_back(999);
    c.AdPriorityList = {1, 1, 1};
    c.AdStartFromlvl = 11;
    c.SharePopDesign = 0;
    c.MenuAdImgLink = c.MenuAdLinkTo = c.ExitAdImgLink = c.ExitAdLinkTo = c.MenuAdUrl = "x";
    c.MgImgLinkList = c.MgLinkToList = {"a"};
    // Flipping makes every row differ from its loaded value whatever that was, so a row the reset
    // missed would stand out.
    for (auto& a : c.M_Ad_ButtonAction) a.IsActive = !a.IsActive;
    for (auto& p : c.M_Ad_BannerAtPage) p.IsActive = !p.IsActive;
    c.RotationAdsList = c.RotationVideoAdsList = c.RotationBannerAdsList = {2, 3};
    c.IsRwdAdBreakEnabled = 1;
    c.InitValues();

    EXPECT_FLOAT_EQ(c.LocalVersion, Ad_Configs::ParseLocalVersion(AppIdentity::Get().version));
    EXPECT_FLOAT_EQ(c.LiveVersion, -1);
    EXPECT_EQ(c.AdDelay, 30);
    // Minus the delay of 30: at game time 0 the gap is already 0 - (-30) = 30, so the first advert
    // is not held back.
    EXPECT_FLOAT_EQ(c.LastAdShownTime, -30);
    EXPECT_EQ(c.IsDebugOn, 0);
    EXPECT_EQ(c.IsAdsOn, 1);
    EXPECT_EQ(c.IsMenuAdOn, 1);
    EXPECT_TRUE(c.WatchToUnlockPopList_LC.empty());
    EXPECT_TRUE(c.WatchToUnlockPopList_LF.empty());
    EXPECT_TRUE(c.GiftPopInLevels.empty());
    EXPECT_EQ(c.RatingPopInLevels, (List{2, 5}));
    EXPECT_EQ(c.SharingPopInLevels, (List{50}));
    for (const std::string* s : {&c.MenuAdImgLink, &c.MenuAdLinkTo, &c.ExitAdImgLink, &c.ExitAdLinkTo, &c.MenuAdUrl})
        EXPECT_TRUE(s->empty());
    EXPECT_TRUE(c.MgImgLinkList.empty());
    EXPECT_TRUE(c.MgLinkToList.empty());
    // Rows 4 and 5 are the only actions switched on after a reset, and row 6 in the next table the
    // only page with a banner.
    for (int i = 0; i < Ad_Configs::kActionCount; ++i)
        EXPECT_EQ(c.M_Ad_ButtonAction[i].IsActive, i == 4 || i == 5) << Ad_Configs::ActionLabel(i);
    for (int i = 0; i < Ad_Configs::kPageCount; ++i)
        EXPECT_EQ(c.M_Ad_BannerAtPage[i].IsActive, i == 6) << Ad_Configs::PageLabel(i);
    EXPECT_EQ(c.RotationAdsList, List{1});
    EXPECT_EQ(c.RotationVideoAdsList, List{1});
    EXPECT_EQ(c.RotationBannerAdsList, List{1});
    EXPECT_EQ(c.IsRwdAdBreakEnabled, 0);
    // Kept: the asset's own values, and whatever was appended to the coin list.
    List coins = assetCoins;
    // The reset neither clears nor reloads this list, so the appended 999 stays at its end.
    coins.push_back(999);
    EXPECT_EQ(c.GiftBoxCoinsList, coins);
    EXPECT_EQ(c.AdPriorityList, (List{1, 1, 1}));
    EXPECT_EQ(c.AdStartFromlvl, 11);
    EXPECT_FLOAT_EQ(c.SharePopDesign, 0);
}

TEST(Ad_ConfigsTest, BadAssetNamesTheFieldAndKeepsBuiltIns) {
    struct Case {
        const char* change;  // JSON merged over the shipped asset
        const char* field;   // what the issue names (entry or field)
    };
    const Case cases[] = {
        {R"({"AdStartFromlvl": "two"})", "AdStartFromlvl"},
        {R"({"AdPriorityList": [0, 1.5, 0]})", "AdPriorityList[1]"},
        {R"({"GiftBoxPopDesign": true})", "GiftBoxPopDesign"},
        {R"({"M_Ad_ButtonAction": []})", "M_Ad_ButtonAction"},
    };
    std::ifstream in(ContentPath("monetisation/ad_configs.json"));
    const nlohmann::json shipped = nlohmann::json::parse(in);
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's file.
    const auto path = std::filesystem::temp_directory_path() / fmt::format("zs_ad_configs_bad_{}.json", ::getpid());
    for (const Case& c : cases) {
        // Starts from a fresh copy for each row so that one row's damage does not carry over and
        // raise the issue count.
        nlohmann::json doc = shipped;
        // A merge patch replaces arrays whole instead of item by item. That is why the priority
        // row spells out all three entries, and why `[]` really empties the action table.
        doc.merge_patch(nlohmann::json::parse(c.change));
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before FromAsset opens it.
        std::ofstream(path) << doc.dump();
        ContentErrors errors;
        Ad_Configs cfg = Ad_Configs::FromAsset(path.string(), errors);
        ASSERT_EQ(errors.issues().size(), 1u) << c.change;
        const ContentIssue& issue = errors.issues().front();
        // Depending on the defect, the name is reported as the field or as the entry, so either
        // may match.
        EXPECT_TRUE(issue.field == c.field || issue.entry == c.field) << issue.Describe();
        // Row 4 must be active even where the document's action table was empty, which shows the
        // built-in rows are in force.
        EXPECT_EQ(cfg.M_Ad_ButtonAction[4].IsActive, true);
    }
    // A table in the wrong order is refused, not read shifted.
    nlohmann::json doc = shipped;
    // Swapping two valid rows leaves the table's length and types correct, so only a check of each
    // row's own label can catch it. Both rows are now misplaced, yet a single issue is expected,
    // naming the first.
    std::swap(doc["M_Ad_BannerAtPage"][0], doc["M_Ad_BannerAtPage"][1]);
    std::ofstream(path) << doc.dump();
    ContentErrors errors;
    Ad_Configs::FromAsset(path.string(), errors);
    ASSERT_EQ(errors.issues().size(), 1u);
    EXPECT_EQ(errors.issues().front().entry, "M_Ad_BannerAtPage[0]");
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace zs
