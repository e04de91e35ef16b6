// Sharing the store link, and the social SDK's start-up with its visibility pause.

#include <gtest/gtest.h>

#include "ServicesTestKit.h"
#include "platform/device/AppIdentity.h"
#include "platform/engine/Time.h"
#include "platform/share/ClipboardShareSheet.h"
#include "platform/social/SimulatedSocialSdk.h"
#include "services/FacebookController.h"
#include "services/NativeShareHandler.h"
#include "services/ServicesContent.h"

namespace svc {
namespace {

TEST(Share, TheInvitationCarriesTheStoreLinkOfThisApp) {
    auto sheet = std::make_shared<zs::ClipboardShareSheet>(false);
    zs::ShareSheet::Install(sheet);
    zs::Engine engine;
    engine.BeginBuild();
    // The sheet was installed before this build and is read back through the test's own pointer,
    // which sees the title and text that the handler passed on.
    auto* share = engine.CreateObject("Share")->AddComponent<NativeShareHandler>();
    engine.EndBuild();
    share->NativeShareLink();
    const std::string link = "https://play.google.com/store/apps/details?id=" + zs::AppIdentity::Get().packageId;
    EXPECT_EQ(ServicesContent::Get().storeWebAddress, "https://play.google.com");
    EXPECT_EQ(share->appUrl, link);
    ASSERT_TRUE(sheet->last());
    EXPECT_EQ(sheet->last()->title, zs::AppIdentity::Get().productName);
    EXPECT_EQ(sheet->last()->text, "All New Exciting Game\n" + link);
    EXPECT_EQ(sheet->clipboard(), "All New Exciting Game\n" + link);
    // The installed sheet is global, so it is taken out again before the next test.
    zs::ShareSheet::Install(nullptr);
}

// Letters, digits, dot, underscore and hyphen pass through unchanged. The rest must be encoded,
// because a raw '&' would end the id parameter and a raw '#' would start a fragment.
TEST(Share, APackageIdIsPercentEncodedWhereItHoldsMoreThanIdCharacters) {
    EXPECT_EQ(NativeShareHandler::StoreLink("https://s.example", "com.a_b-c9"),
              "https://s.example/store/apps/details?id=com.a_b-c9");
    EXPECT_EQ(NativeShareHandler::StoreLink("https://s.example", "x&y=1 #"),
              "https://s.example/store/apps/details?id=x%26y%3D1%20%23");
}

// A bad field costs only itself. The address has a path and a query and falls back to the built-in
// one, while the list drops entry 1 (a number) and entry 2 (an empty string) and keeps "Hi".
TEST(ServicesContentFile, BadFieldsAreNamedAndKeepTheBuiltInValues) {
    TempDir dir;
    const auto path = dir.Path() / "services.json";
    { std::ofstream(path) << R"({"storeWebAddress": "https://evil.example/x?y", "reminderTexts": ["Hi", 3, ""]})"; }
    zs::Log::SetEcho(false);
    zs::Log::Drain();
    const ServicesContent c = ServicesContent::Load(path.string());
    EXPECT_EQ(c.storeWebAddress, "https://play.google.com");
    EXPECT_EQ(c.reminderTexts, (std::vector<std::string>{"Hi"}));
    int named = 0;
    // Each line adds at most one to the count, and only if it names both the file and the field or
    // entry, so 3 means one line for each of the three faults.
    for (const zs::LogLine& l : zs::Log::Drain())
        named += l.text.find(path.string()) != std::string::npos &&
                 (l.text.find("'storeWebAddress'") != std::string::npos || l.text.find("entry 1") != std::string::npos ||
                  l.text.find("entry 2") != std::string::npos);
    EXPECT_EQ(named, 3);
}

class Social : public ::testing::Test {
protected:
    // The SDK goes in before the controller is built, since building already makes the init call.
    // The log is drained between the two, so that call is still there for the test to read.
    void Start(zs::SimulatedSocialSdk::Options o = {}) {
        zs::Log::SetEcho(false);
        zs::Time::SetTimeScale(1);
        sdk = std::make_shared<zs::SimulatedSocialSdk>(o);
        zs::SocialSdk::Install(sdk);
        zs::Log::Drain();
        engine.BeginBuild();
        engine.CreateObject("Facebook")->AddComponent<FacebookController>();
        engine.EndBuild();
    }
    // Completion and visibility changes reach the controller only while the SDK is pumped; four
    // rounds are enough for the default start-up.
    void Pump(int n = 4) {
        for (int i = 0; i < n; ++i) sdk->Pump();
    }
    // The time scale is global, and a test that stops while the game is covered would leave it at
    // 0.
    void TearDown() override {
        zs::SocialSdk::Install(nullptr);
        zs::Time::SetTimeScale(1);
    }
    std::shared_ptr<zs::SimulatedSocialSdk> sdk;
    zs::Engine engine;
};

TEST_F(Social, InitialisationReportsTheActivationWhenItCompletes) {
    Start();
    EXPECT_TRUE(Logged(zs::Log::Drain(), "----- FB Init Call"));
    // The call has been made but not completed, so no activation may be counted yet.
    EXPECT_EQ(sdk->activations(), 0);
    Pump();
    EXPECT_TRUE(Logged(zs::Log::Drain(), "----- FB Initialized"));
    EXPECT_EQ(sdk->activations(), 1);

    engine.BeginBuild();  // a second controller, the SDK already up: only the activation
    engine.CreateObject("Facebook2")->AddComponent<FacebookController>();
    engine.EndBuild();
    EXPECT_FALSE(Logged(zs::Log::Drain(), "----- FB Init Call"));
    EXPECT_EQ(sdk->activations(), 2);
}

TEST_F(Social, AFailedInitialisationIsLoggedAndReportsNoActivation) {
    // The SDK is told to answer after one frame, and to answer with a failure.
    Start({.initFrames = 1, .initFails = true});
    Pump();
    EXPECT_TRUE(Logged(zs::Log::Drain(), "Failed to Initialize the Facebook SDK"));
    EXPECT_EQ(sdk->activations(), 0);
}

TEST_F(Social, TheGamePausesWhileTheSdkCoversIt) {
    Start();
    Pump();
    // Cover only queues the change here; the pump after it delivers the change, and the time scale
    // follows.
    ASSERT_TRUE(sdk->Cover(true));
    Pump(1);
    EXPECT_EQ(zs::Time::timeScale(), 0);
    ASSERT_TRUE(sdk->Cover(false));
    Pump(1);
    EXPECT_EQ(zs::Time::timeScale(), 1);
}

}  // namespace
}  // namespace svc
