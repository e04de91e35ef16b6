/*
 * Drives the XML reader through whole launches against a loopback server and compares what it
 * leaves in the advert record, the picture slots and the log. Launch creates the reader on an
 * engine object and steps frames until the HTTP client has been idle for a while, then collects
 * the log. Failures come from server faults, a switched-off network or altered documents; the
 * table tests use a fresh AdManagerDouble per case but share the engine and the server. The common
 * and the promotion document are read independently, so a stop in one does not hold back the
 * other.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/ConfigServer.h"
#include "monetisation/AdManagerDouble.h"
#include "monetisation/RemoteSettings.h"
#include "monetisation/XMLReader.h"
#include "monetisation/RemoteSamples.h"
#include "platform/content/ContentDir.h"
#include "platform/engine/Engine.h"
#include "platform/image/TestPictures.h"
#include "platform/net/NetSystem.h"
#include "platform/ui/Sprite.h"

namespace zs {
namespace {

using List = std::vector<std::int32_t>;
using K = ServerFault::Kind;

using samples::Shipped;
using samples::Variant;

// Substring search over the drained lines, so a test can quote the stable part of a message and
// leave out the rest.
bool Logged(const std::vector<LogLine>& lines, const std::string& part) {
    for (const LogLine& l : lines)
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

// The launch as the loading scene makes it: a reset record (the double), the reader on an
// object, the HTTP client finishing into the frame, against the loopback server serving
// the shipped content/remote.
class XMLReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::SetEnabled(true);
        // Throws away lines logged before this test, so that Logged cannot match an earlier one.
        Log::Drain();
        // The gift coin amounts are drawn at random; a fixed seed makes a failing run repeatable.
        Random::Seed(1);
        RemoteSettings::Get();
        HttpLimits limits;
        limits.requestTimeoutSeconds = 1;  // a setting; shortened so a hang costs a second
        HttpClient::ConfigureShared(limits);
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body. The addresses below are
        // asked of the server, so it has to be running first.
        ASSERT_TRUE(server_.Start(0, error)) << error;
        host_.commonUrl = server_.Url("/allcomman.xml");
        host_.record.MenuAdUrl = server_.Url("/PromotionXmls/Action.xml");
        engine_.AddSystem(std::make_unique<NetSystem>());
    }
    void TearDown() override {
        // The log switches are static and outlive the fixture; they are put back so that later
        // tests in the process log normally.
        Log::SetEnabled(true);
        Log::SetEcho(true);
    }

    // Starts the reader and runs frames until nothing is in flight.
    XMLReader* Launch() { return Launch(host_); }
    // Returns the reader still alive, for the caller to inspect and, when several launches share
    // the engine, to destroy. lines_ afterwards holds the log of this launch, replacing that of
    // the one before.
    XMLReader* Launch(AdManagerDouble& host) {
        XMLReader* reader = engine_.CreateObject("Framework")->AddComponent<XMLReader>();
        // The double can ask for the flag in the middle of the launch, not just at its end. The
        // lambda holds a plain pointer, so it must not be called once the reader is destroyed.
        host.isLoaded = [reader] { return reader->IsXmlDataLoaded; };
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int idle = 0;
        // One frame without pending requests is not proof of the end, because a finished download
        // can lead to the next one. The count has to reach 3 in a row: pending values 0, 0, 1, 0,
        // 0, 0 end the loop at the last frame, not at the second. The time limit ends the loop if
        // a request never completes.
        while (idle < 3 && std::chrono::steady_clock::now() < giveUp) {
            engine_.Step(1 / 60.f);
            idle = HttpClient::Shared().pending() == 0 ? idle + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A non-fatal check, since the fatal ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_EQ(HttpClient::Shared().pending(), 0u) << "still in flight after a minute";
        lines_ = Log::Drain();
        return reader;
    }

    // Members are destroyed in reverse order, so the engine with its reader goes first, while the
    // host and the server still exist. Keep server_ and host_ declared above engine_.
    ConfigServer server_{ContentPath("remote")};
    AdManagerDouble host_;
    Engine engine_;
    std::vector<LogLine> lines_;
};

TEST_F(XMLReaderTest, TheShippedDocumentsAreReadInFullAndThePicturesArrive) {
    XMLReader* reader = Launch();
    const Ad_Configs& c = host_.record;
    EXPECT_TRUE(reader->IsXmlDataLoaded);
    EXPECT_TRUE(reader->commonReading().complete) << reader->commonReading().Describe();
    EXPECT_TRUE(reader->promoReading().complete) << reader->promoReading().Describe();
    EXPECT_EQ(c.AdDelay, 30);
    EXPECT_EQ(c.AdStartFromlvl, 2);
    EXPECT_EQ(c.SharingPopInLevels, (List{4, 9}));
    EXPECT_EQ(c.WatchToUnlockPopList_LF, (List{3, 7}));
    EXPECT_TRUE(c.M_Ad_ButtonAction[0].IsActive);  // Launch_Ad, switched on by the sample
    EXPECT_TRUE(c.M_Ad_BannerAtPage[4].IsActive);  // LCPage
    EXPECT_EQ(c.IsDebugOn, 1);
    EXPECT_EQ(host_.setInitialAdIndexCalls, 1);
    EXPECT_EQ(host_.menuRestarts, 0);
    EXPECT_EQ(host_.updatePops, 0);  // the sample announces the app's own version
    ASSERT_EQ(host_.mgSlots.size(), 3u);
    // Fatal, because the next line dereferences the first slot.
    for (const auto& slot : host_.mgSlots) ASSERT_TRUE(slot);
    EXPECT_EQ(host_.mgSlots[0]->width(), 128);
    ASSERT_EQ(host_.menuAdArrivals, 1);
    EXPECT_EQ(host_.menuAd->width(), 480);  // landscape
    EXPECT_EQ(host_.exitAdArrivals, 1);
    EXPECT_EQ(c.MenuAdImgLink, server_.Url("/pictures/menu_ad_landscape.png"));
    EXPECT_TRUE(Logged(lines_, "------------- MenuAdDownloaded "));
    EXPECT_TRUE(Logged(lines_, "---- liveVersion=1::localversion=1"));
}

// Being offline counts as a finished reading: the flag goes up and the initial advert index is
// set, with the defaults in place. A failed request, tested below, does neither.
TEST_F(XMLReaderTest, WithoutNetworkTheDefaultsRuleAndNothingIsRequested) {
    host_.network = false;
    XMLReader* reader = Launch();
    EXPECT_TRUE(reader->IsXmlDataLoaded);
    EXPECT_EQ(host_.setInitialAdIndexCalls, 1);
    EXPECT_EQ(server_.Hits("/allcomman.xml"), 0);
    EXPECT_EQ(server_.Hits("/PromotionXmls/Action.xml"), 0);
    EXPECT_EQ(host_.record.RatingPopInLevels, (List{2, 5}));
    EXPECT_EQ(host_.record.AdStartFromlvl, Ad_Configs::FromAsset().AdStartFromlvl);
    EXPECT_TRUE(Logged(lines_, "Network Issue while Loading ALL XML"));
    EXPECT_TRUE(Logged(lines_, "Network Issue while Loading ALL XML 2"));
}

TEST_F(XMLReaderTest, ARequestErrorLeavesTheDefaultsAndTheFlagDown) {
    struct Case {
        const char* name;
        ServerFault fault;
        const char* logged;
    };
    // The limits named in the messages are the client's own, apart from the 1 s time-out from
    // SetUp. The oversized body is 100u << 20 = 104857600 bytes, a hundred times the cap of
    // 1048576.
    const Case cases[] = {
        {"status 500", {K::Status, 0, 0, 500}, "HTTP status 500"},
        {"never answers", {K::Hang}, "request time-out of 1 s"},
        {"100 MB body", {K::Oversize, 0, 100u << 20}, "cap of 1048576 bytes"},
        {"redirect loop", {K::RedirectLoop}, "more than 3 redirects"},
        {"redirect to file://", {K::RedirectToFile}, "only http and https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdManagerDouble host;  // a fresh launch
        host.commonUrl = host_.commonUrl;
        host.record.MenuAdUrl = host_.record.MenuAdUrl;
        // The server is shared by the cases, so the previous fault is removed before the next is
        // set. The fault sits on the common document alone, which is why the menu advert still
        // arrives.
        server_.ClearFaults();
        server_.SetFault("/allcomman.xml", c.fault);
        XMLReader* reader = Launch(host);
        EXPECT_FALSE(reader->IsXmlDataLoaded);
        EXPECT_EQ(host.setInitialAdIndexCalls, 0);
        EXPECT_EQ(host.record.RatingPopInLevels, (List{2, 5}));
        EXPECT_TRUE(host.record.MgImgLinkList.empty());
        // On failure this prints how many lines were logged and the last one; the empty() test
        // keeps back() from being called on an empty vector.
        EXPECT_TRUE(Logged(lines_, c.logged)) << ::testing::PrintToString(lines_.size()) << (lines_.empty() ? "" : lines_.back().text);
        EXPECT_EQ(host.menuAdArrivals, 1) << "the promotion document goes its own way";
        // The engine is shared too. The old reader is destroyed and a frame is run before the next
        // case creates its own.
        engine_.Destroy(&reader->gameObject());
        engine_.Step(1 / 60.f);
    }
}

// Variants of the shipped common document and what each must leave behind.
TEST_F(XMLReaderTest, CommonDocumentVariants) {
    const std::string sample = Shipped("remote/allcomman.xml");
    struct Case {
        const char* name;
        std::string doc;
        // The check runs after the launch has settled and while host and reader still exist.
        // Lambdas that look at server hits or log lines capture the fixture through `this`.
        std::function<void(const AdManagerDouble&, const XMLReader&)> check;
    };
    const std::string tenPages = R"(pages="1_1_1_1_1_1_1_1_1_1")";
    const Case cases[] = {
        {"no AdStartLvl", Variant(sample, R"( AdStartLvl="2")", ""),
         [](auto& h, auto& r) {
             EXPECT_TRUE(r.IsXmlDataLoaded);
             // A missing attribute is not the same as a missing document: the reading goes on to
             // the end and the value becomes 0, whereas a failed parse leaves the asset's value in
             // place.
             EXPECT_EQ(h.record.AdStartFromlvl, 0) << "the asset's value does not survive";
         }},
        {"pages 0_1", Variant(sample, R"(pages="1_0_0_0_1_1_1_0_1")", R"(pages="0_1")"),
         [](auto& h, auto&) {
             // A short list is accepted. Its two entries set actions 0 and 1 to off and on;
             // actions 4 and 5 are on because the asset has them on, and the list does not reach
             // that far.
             const bool want[9] = {false, true, false, false, true, true, false, false, false};
             for (int i = 0; i < 9; ++i) EXPECT_EQ(h.record.M_Ad_ButtonAction[i].IsActive, want[i]) << i;
         }},
        {"ten pages, and a newer version",
         Variant(Variant(Variant(sample, R"(pages="1_0_0_0_1_1_1_0_1")", tenPages), R"(AdPriority="0_0_0")",
                         R"(AdPriority="1_0_1")"),
                 R"(Version="1.0")", R"(Version="9")"),
         [](auto& h, auto& r) {
             // A stop is not rolled back. What step 8 stored stays, while the page flags from step
             // 9 onwards keep the asset's state: actions 4 and 5, banner page 6. The initial
             // advert index is still set once, unlike after a failed request, and version 9,
             // though newer, raises no update pop-up because the comparison belongs to a completed
             // reading.
             EXPECT_FALSE(r.IsXmlDataLoaded);
             EXPECT_EQ(r.commonReading().Describe(), "step 9: AdIn/pages has 10 entries; there are 9 actions");
             EXPECT_EQ(h.record.AdPriorityList, (List{1, 0, 1})) << "step 8 kept its effect";
             EXPECT_EQ(h.setInitialAdIndexCalls, 1);
             for (int i = 0; i < 9; ++i) EXPECT_EQ(h.record.M_Ad_ButtonAction[i].IsActive, i == 4 || i == 5) << i;
             for (int i = 0; i < 10; ++i) EXPECT_EQ(h.record.M_Ad_BannerAtPage[i].IsActive, i == 6) << i;
             EXPECT_EQ(h.record.IsDebugOn, 0);
             EXPECT_TRUE(h.record.MgImgLinkList.empty());
             EXPECT_EQ(h.updatePops, 0) << "no version comparison after a stop";
         }},
        {"gift coins 500", sample,
         [](auto& h, auto&) {
             const List asset = Ad_Configs::FromAsset().GiftBoxCoinsList;
             const List& coins = h.record.GiftBoxCoinsList;
             // The reader appends 20 amounts to the asset's list instead of replacing it. The size
             // is checked fatally first, as the comparison and the loop below index by it.
             ASSERT_EQ(coins.size(), asset.size() + 20);
             EXPECT_TRUE(std::equal(asset.begin(), asset.end(), coins.begin()));
             for (std::size_t i = asset.size(); i < coins.size(); ++i) {
                 // With 500 in the sample, the amounts lie 100 to 900 above it, in whole hundreds:
                 // 600, 700 and so on up to 1400.
                 EXPECT_GE(coins[i], 600);
                 EXPECT_LE(coins[i], 1400);
                 EXPECT_EQ(coins[i] % 100, 0);
             }
             EXPECT_EQ(h.record.GiftPopInLevels, (List{3, 6, 10}));
         }},
        {"MenuAdOn 0", Variant(sample, R"(MenuAdOn="1")", R"(MenuAdOn="0")"),
         [](auto& h, auto&) { EXPECT_EQ(h.menuRestarts, 1); }},
        {"AdsOn 0", Variant(sample, R"(AdsOn="1")", R"(AdsOn="0")"),
         [](auto& h, auto&) { EXPECT_EQ(h.menuRestarts, 1); }},
        {"MenuAdOn 2", Variant(sample, R"(MenuAdOn="1")", R"(MenuAdOn="2")"),
         [](auto& h, auto&) {
             // The restart is tied to the value 0, as the two cases above show, and not to
             // "anything but 1".
             EXPECT_EQ(h.menuRestarts, 0);
             EXPECT_EQ(h.record.IsMenuAdOn, 2) << "not 1: the menu advert is not allowed either";
         }},
        {"IsMgOn 0", Variant(sample, R"(IsMgOn="1")", R"(IsMgOn="0")"),
         [this](auto& h, auto&) {
             // With the switch off the links are not even stored, so no slot is made and no
             // picture is requested.
             EXPECT_TRUE(h.record.MgImgLinkList.empty());
             EXPECT_TRUE(h.record.MgLinkToList.empty());
             EXPECT_TRUE(h.mgSlots.empty());
             EXPECT_EQ(server_.Hits("/pictures/mg_1.png"), 0);
         }},
        {"IsMgOn 1 without links", "<GameData>" + sample.substr(sample.find("<Addelay"), sample.find("<moregames") - sample.find("<Addelay")) + R"(<moregames IsMgOn="1"/></GameData>)",
         [this](auto& h, auto& r) {
             // The document is cut from the sample between Addelay and moregames, then closed with
             // a moregames element that carries the switch alone. Absent links are no reason to
             // stop: the reading completes with empty lists.
             EXPECT_TRUE(r.IsXmlDataLoaded);
             EXPECT_TRUE(h.record.MgImgLinkList.empty());
             EXPECT_TRUE(h.mgSlots.empty());
             EXPECT_EQ(server_.Hits("/pictures/mg_1.png"), 0);
         }},
        {"first and third picture alike", Variant(sample, "/pictures/mg_3.png", "/pictures/mg_1.png"),
         [this](auto& h, auto&) {
             // Two entries with the same address cost one request, and the third slot ends up
             // holding the very same picture as the first, not an equal copy.
             EXPECT_EQ(server_.Hits("/pictures/mg_1.png"), 1);
             ASSERT_EQ(h.mgSlots.size(), 3u);
             EXPECT_TRUE(h.mgSlots[0]);
             EXPECT_EQ(h.mgSlots[2], h.mgSlots[0]) << "shares the first one's picture";
         }},
        {"three pictures, two links", Variant(sample, R"(mgLinkto3=")", R"(unused=")"),
         [this](auto& h, auto&) {
             // The number of links limits the downloads: with two links the third picture is not
             // requested. The slots still number three, so the last one exists and is empty.
             EXPECT_EQ(h.record.MgLinkToList.size(), 2u);
             EXPECT_EQ(server_.Hits("/pictures/mg_1.png") + server_.Hits("/pictures/mg_2.jpg"), 2);
             EXPECT_EQ(server_.Hits("/pictures/mg_3.png"), 0);
             ASSERT_EQ(h.mgSlots.size(), 3u);
             EXPECT_TRUE(h.mgSlots[1]);
             EXPECT_FALSE(h.mgSlots[2]);
         }},
        {"a missing link moves the later ones up", Variant(sample, R"(mgLinkto2=")", R"(unused=")"),
         [](auto& h, auto&) {
             // Links are stored without gaps. With the second one gone, index 1 holds the sample's
             // third link, so a position in this list does not have to match the number in the
             // attribute's name.
             ASSERT_EQ(h.record.MgLinkToList.size(), 2u);
             EXPECT_EQ(h.record.MgLinkToList[1], "https://orchardine.zombiesiege.example/games/rail-rush");
         }},
        {"Version 0", Variant(sample, R"(Version="1.0")", R"(Version="0")"),
         [](auto& h, auto&) { EXPECT_EQ(h.updatePops, 0); }},
        {"Version absent", Variant(sample, R"(<Version Version="1.0"/>)", "<Version/>"),
         [this](auto& h, auto& r) {
             // The element is there but its attribute is not: the version becomes -1, a line is
             // logged and the reading continues. Leaving out the whole element stops the reading
             // at step 3, as the linter's table has it.
             EXPECT_TRUE(r.IsXmlDataLoaded);
             EXPECT_EQ(h.updatePops, 0);
             EXPECT_FLOAT_EQ(h.record.LiveVersion, -1);
             EXPECT_TRUE(Logged(lines_, "------- version attribute is not available"));
         }},
        {"Version newer", Variant(sample, R"(Version="1.0")", R"(Version=" 1.5 ")"),
         [](auto& h, auto&) {
             // Blanks around the number are tolerated: " 1.5 " is read as 1.5, which is above the
             // local version 1. The pop-up must come after the loaded flag is up, which is what
             // loadedWhenPopped records.
             EXPECT_EQ(h.updatePops, 1);
             EXPECT_TRUE(h.loadedWhenPopped) << "after the full reading";
         }},
        {"not well-formed", "<GameData><Addelay Addelay=\"30\"",
         [this](auto& h, auto& r) {
             EXPECT_FALSE(r.IsXmlDataLoaded);
             EXPECT_EQ(r.commonReading().step, 1);
             // Nothing is stored from a document that does not parse, not even the Addelay value
             // that could be seen in its text.
             EXPECT_EQ(h.record.AdStartFromlvl, Ad_Configs::FromAsset().AdStartFromlvl);
             EXPECT_TRUE(Logged(lines_, "exception ex="));
         }},
        {"another root", "<Config/>", [](auto&, auto& r) { EXPECT_EQ(r.commonReading().step, 1); }},
        {"a failed more-games picture", Variant(sample, "/pictures/mg_2.jpg", "/pictures/absent.jpg"),
         [](auto& h, auto&) {
             // The slot of a failed download stays in the list, empty, so the third picture keeps
             // its place.
             ASSERT_EQ(h.mgSlots.size(), 3u);
             EXPECT_TRUE(h.mgSlots[0]);
             EXPECT_FALSE(h.mgSlots[1]) << "left empty";
             EXPECT_TRUE(h.mgSlots[2]) << "the chain went on";
         }},
        {"billion laughs",
         R"(<?xml version="1.0"?><!DOCTYPE GameData [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">)"
         R"(<!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">]><GameData><Addelay Addelay="&lol3;"/></GameData>)",
         [](auto& h, auto& r) {
             // The entity must stay unexpanded: the value reported is the literal reference.
             // Expanded, lol3 would be ten times lol2, itself ten times "lol", 300 characters in
             // total, and the message would show them.
             EXPECT_EQ(r.commonReading().Describe(), "step 1: Addelay/Addelay '&lol3;' is not an integer");
             EXPECT_EQ(h.record.AdDelay, 30);
         }},
        {"external entity",
         R"(<?xml version="1.0"?><!DOCTYPE GameData [<!ENTITY xxe SYSTEM "file:///etc/hostname">]><GameData><Addelay Addelay="&xxe;"/></GameData>)",
         [](auto&, auto& r) { EXPECT_EQ(r.commonReading().Describe(), "step 1: Addelay/Addelay '&xxe;' is not an integer"); }},
        {"Latin-1 bytes", Variant(sample, R"(Addelay="30")", "Addelay=\"3\xe9\""),
         [](auto& h, auto& r) {
             EXPECT_EQ(r.commonReading().step, 1);
             // The value is a 3 followed by the byte 0xE9, which is not valid UTF-8. The delay
             // must not become 3 from the readable first digit; it keeps its starting value of 30.
             EXPECT_EQ(h.record.AdDelay, 30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdManagerDouble host;
        host.commonUrl = host_.commonUrl;
        host.network = true;
        // Hit counts are compared as absolute numbers in the checks, so they start from zero for
        // each case.
        server_.ClearHits();
        server_.Put("/allcomman.xml", c.doc);
        server_.Put("/PromotionXmls/Action.xml", "<games/>");  // no pictures to wait for
        XMLReader* reader = Launch(host);
        c.check(host, *reader);
        engine_.Destroy(&reader->gameObject());
        engine_.Step(1 / 60.f);
        Log::SetEnabled(true);
    }
}

TEST_F(XMLReaderTest, PromotionDocumentVariants) {
    const std::string sample = Shipped("remote/PromotionXmls/Action.xml");
    // The server puts its own address in place of ${SERVER} when it serves the document; the check
    // below therefore expects a full address.
    const std::string package = "<com.zombiesiege.shooter mimg=\"${SERVER}/pictures/mg_3.png\" linkto=\"pkg-link\"/>";
    // A PNG whose header announces 100000 x 100000 pixels, about 40 GB at four bytes a pixel. It
    // has to be refused from the announced size, before memory for the pixels is requested.
    auto huge = testpics::PngClaiming(100000, 100000);
    server_.Put("/pictures/huge.png", std::string(huge.begin(), huge.end()));
    struct Case {
        const char* name;
        std::string doc;
        bool landscape;
        std::function<void(const AdManagerDouble&, const XMLReader&)> check;
    };
    const Case cases[] = {
        {"the package's element wins", Variant(sample, "<games>", "<games>" + package), true,
         [this](auto& h, auto&) {
             // The element named after the package stands before the orientation element and is
             // used in its place, even though Landscape is present and the device is in landscape.
             // Without Eimg there is simply no exit advert; the menu advert still arrives.
             EXPECT_EQ(h.record.MenuAdImgLink, server_.Url("/pictures/mg_3.png"));
             EXPECT_EQ(h.record.MenuAdLinkTo, "pkg-link");
             EXPECT_TRUE(h.record.ExitAdImgLink.empty()) << "no Eimg on that element";
             EXPECT_EQ(h.menuAdArrivals, 1);
             EXPECT_EQ(h.exitAdArrivals, 0);
             EXPECT_FALSE(Logged(lines_, "---- Loading landscape Node"));
         }},
        {"portrait", sample, false,
         [this](auto& h, auto&) {
             EXPECT_EQ(h.record.MenuAdImgLink, server_.Url("/pictures/menu_ad_portrait.png"));
             // Fatal, since the following lines dereference the pictures.
             ASSERT_EQ(h.menuAdArrivals, 1);
             EXPECT_EQ(h.menuAd->height(), 480);
             EXPECT_EQ(h.exitAd->width(), 270);
             EXPECT_TRUE(Logged(lines_, "---- Loading Portrait Node"));
         }},
        {"a picture claiming 100000 x 100000", Variant(sample, "/pictures/menu_ad_landscape.png", "/pictures/huge.png"), true,
         [this](auto& h, auto&) {
             // Refusing one picture does not affect the other: the menu advert stays empty and the
             // exit advert is delivered.
             EXPECT_EQ(h.menuAdArrivals, 0);
             EXPECT_FALSE(h.menuAd);
             EXPECT_EQ(h.exitAdArrivals, 1);
             EXPECT_TRUE(Logged(lines_, "menuAd not loaded=refused picture: PNG is 100000 x 100000"));
         }},
        {"no mimg", Variant(sample, "<Landscape mimg=", "<Landscape nomimg="), true,
         [this](auto& h, auto& r) {
             EXPECT_EQ(r.promoReading().Describe(), "step 2: Landscape/mimg is missing");
             // The link is read before any download begins, so a stop at step 2 means that neither
             // picture is requested.
             EXPECT_EQ(h.menuAdArrivals + h.exitAdArrivals, 0);
             EXPECT_EQ(server_.Hits("/pictures/exit_ad_landscape.jpg"), 0);
         }},
        {"Eimg without Elinkto", Variant(sample, "Elinkto=", "NoElinkto="), true,
         [this](auto& h, auto& r) {
             // Eimg is optional, but once present it requires Elinkto. The menu picture's link was
             // already read at step 2, yet its download belongs to step 4, so the stop at step 3
             // costs the menu advert as well.
             EXPECT_EQ(r.promoReading().step, 3);
             EXPECT_EQ(server_.Hits("/pictures/menu_ad_landscape.png"), 0) << "step 4 was not reached";
             EXPECT_EQ(h.menuAdArrivals, 0);
         }},
        {"no orientation element", "<games><Square mimg=\"x\" linkto=\"y\"/></games>", true,
         [](auto& h, auto& r) {
             // An element for neither orientation is not used as a fallback, even though it
             // carries mimg and linkto.
             EXPECT_EQ(r.promoReading().step, 1);
             EXPECT_TRUE(h.record.MenuAdImgLink.empty());
         }},
        {"not well-formed", "<games><Landscape mimg=", true,
         [](auto& h, auto& r) {
             EXPECT_EQ(r.promoReading().step, 1);
             EXPECT_EQ(h.menuAdArrivals, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdManagerDouble host;
        host.commonUrl = host_.commonUrl;
        host.record.MenuAdUrl = host_.record.MenuAdUrl;
        host.landscape = c.landscape;
        server_.ClearHits();
        // Just the promotion document is replaced; the common one stays as shipped, because the
        // server belongs to this test's own fixture.
        server_.Put("/PromotionXmls/Action.xml", c.doc);
        XMLReader* reader = Launch(host);
        c.check(host, *reader);
        engine_.Destroy(&reader->gameObject());
        engine_.Step(1 / 60.f);
        // Logging is switched on again in case the launch left it off; otherwise the next case's
        // log checks would find nothing.
        Log::SetEnabled(true);
    }
}

}  // namespace
}  // namespace zs
