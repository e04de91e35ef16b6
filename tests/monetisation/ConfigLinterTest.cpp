/*
 * Runs the configuration linter over XML text and checks its return code together with the report
 * it writes to a stream. The Lint helper puts the text into a temporary file, picks the common or
 * the promotion check, and hands back both results. One test feeds it the shipped samples and
 * expects 0; the other feeds it broken documents and expects 1 plus the exact place where the
 * reading stops.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "monetisation/ConfigLinter.h"
#include "monetisation/RemoteSamples.h"
#include "platform/content/ContentDir.h"

namespace zs {
namespace {

using samples::Shipped;
using samples::Variant;

// The linter takes a path, so the text has to pass through a file. The process id in the name
// keeps test processes running side by side apart. The unnamed ofstream is destroyed at the end of
// its statement, which flushes and closes the file before the linter opens it. `out` is
// overwritten on each call, so a caller can reuse one string.
int Lint(bool promo, const std::string& text, std::string& out) {
    const auto path = std::filesystem::temp_directory_path() / fmt::format("zs_lint_case_{}.xml", ::getpid());
    std::ofstream(path, std::ios::binary) << text;
    std::ostringstream o;
    const int rc = promo ? ConfigLinter::LintPromo(path.string(), o) : ConfigLinter::LintCommon(path.string(), o);
    out = o.str();
    std::filesystem::remove(path);
    return rc;
}

TEST(ConfigLinterTest, TheShippedSamplesPassStepByStep) {
    std::string out;
    EXPECT_EQ(Lint(false, Shipped("remote/allcomman.xml"), out), 0) << out;
    // The colon and blank belong to the search text: without them "step 1" would also be found
    // inside "step 10" to "step 15".
    for (int step = 1; step <= 15; ++step)
        EXPECT_NE(out.find("step " + std::to_string(step) + ": "), std::string::npos) << step << "\n" << out;
    EXPECT_NE(out.find("step 9: AdIn/pages = 1_0_0_0_1_1_1_0_1: interstitials after Launch_Ad, Lvl_Win"), std::string::npos) << out;
    EXPECT_NE(out.find(": read in full"), std::string::npos);
    EXPECT_EQ(Lint(true, Shipped("remote/PromotionXmls/Action.xml"), out), 0) << out;
}

TEST(ConfigLinterTest, BrokenDocumentsNameTheStepElementAttributeAndWhy) {
    const std::string common = Shipped("remote/allcomman.xml");
    const std::string promo = Shipped("remote/PromotionXmls/Action.xml");
    struct Case {
        bool promo;
        std::string doc;
        const char* verdict;
    };
    // The list cases append one entry to a full list, so nine actions become ten and ten pages
    // become eleven. The rest remove or spoil one attribute or element, or replace the whole
    // document.
    const Case cases[] = {
        {false, Variant(common, R"(pages="1_0_0_0_1_1_1_0_1")", R"(pages="1_0_0_0_1_1_1_0_1_1")"),
         "step 9: AdIn/pages has 10 entries; there are 9 actions"},
        {false, Variant(common, R"(BannerAdPages="0_0_0_0_1_1_1_0_0_0")", R"(BannerAdPages="0_0_0_0_1_1_1_0_0_0_1")"),
         "step 10: AdIn/BannerAdPages has 11 entries; there are 10 pages"},
        {false, Variant(common, R"(Addelay="30")", R"(Addelay="")"), "step 1: Addelay/Addelay '' is not an integer"},
        {false, Variant(common, R"(AdStartLvl="2")", R"(AdStartLvl="two")"), "step 2: Addelay/AdStartLvl 'two' is not an integer"},
        {false, Variant(common, R"(<Version Version="1.0"/>)", ""), "step 3: Version is missing"},
        {false, Variant(common, R"(Version="1.0")", R"(Version="1.0.2")"), "step 3: Version/Version '1.0.2' is not a decimal number"},
        {false, Variant(common, R"(RateInLvls="2_5")", R"(RateInLvls="2__5")"),
         "step 4: PopUpLvls/RateInLvls '2__5' is not a list of integers joined by '_'"},
        {false, Variant(common, R"(ShareInLvls="4_9")", ""), "step 5: PopUpLvls/ShareInLvls is missing"},
        {false, Variant(common, R"( GiftCoins="500")", ""), "step 6: PopUpLvls/GiftCoins is missing"},
        {false, Variant(common, R"( LFCount="3_7")", ""), "step 7: WatchToUnlockPop/LFCount is missing"},
        {false, Variant(common, R"(AdPriority="0_0_0")", R"(AdPriority="0_0_")"), "step 8: AdType/AdPriority '0_0_'"},
        {false, Variant(common, R"( MenuAdOn="1")", ""), "step 11: AdIn/MenuAdOn is missing"},
        {false, Variant(common, R"(<Debug IsOn="1"/>)", ""), "step 13: Debug is missing"},
        {false, Variant(common, R"(IsMgOn="1")", R"(IsMgOn="yes")"), "step 14: moregames/IsMgOn 'yes' is not an integer"},
        {false, "<GameData><Addelay", "step 1: Addelay is missing (GameData was not found)"},
        {true, Variant(promo, "<Landscape mimg=", "<Landscape img="), "step 2: Landscape/mimg is missing"},
        {true, "<games/>", "step 1: games/Landscape is missing"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(Lint(c.promo, c.doc, out), 1) << c.verdict;
        // The verdict is searched for as a substring, so it may be just the beginning of the
        // message, as with AdPriority, where the text after '0_0_' is left open.
        EXPECT_NE(out.find(std::string("the reading stops at ") + c.verdict), std::string::npos) << c.verdict << "\n" << out;
    }
    std::string out;
    // Text that cannot be parsed is reported twice over: as a stop at step 1, covered by the
    // table, and with the byte position checked here.
    EXPECT_EQ(Lint(false, "<GameData><Addelay", out), 1);
    EXPECT_NE(out.find("not well-formed XML at byte"), std::string::npos) << out;
}

}  // namespace
}  // namespace zs
