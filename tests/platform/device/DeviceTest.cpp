// Device services: which addresses open and how the opener is started; the desktop keys.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/device/DesktopDevice.h"
#include "platform/device/ProcessLauncher.h"
#include "platform/device/SdlEventPump.h"
#include "platform/device/UrlPolicy.h"
#include "platform/engine/Log.h"

namespace zs {
namespace {

// One address and what the policy should make of it: the exact address to open, or null when it
// must be refused.
struct UrlCase {
    const char* url;
    const char* target;  // nullptr: refused
};

class UrlRule : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlRule, OpensOnlyWebAndStoreAddresses) {
    const UrlCase& c = GetParam();
    const UrlDecision d = UrlPolicy::Decide(c.url);
    if (c.target) {
        EXPECT_TRUE(d.allowed) << c.url << ": " << d.reason;
        EXPECT_EQ(d.target, c.target);
    } else {
        EXPECT_FALSE(d.allowed) << c.url;
        // A refusal has to carry a reason, which the device can log, and no target that a caller
        // could open by mistake.
        EXPECT_FALSE(d.reason.empty());
        EXPECT_TRUE(d.target.empty());
    }
}

// The scheme is matched without regard to case, but the address is passed on as written. A market
// address becomes the store's web page only when it is a details link with a well-formed id and
// nothing after it: com.a_b.c9 passes, while an empty id, an empty part as in com..x or an added
// parameter is refused. Cases are named by index because addresses contain characters that test
// names may not.
INSTANTIATE_TEST_SUITE_P(
    Table, UrlRule,
    ::testing::Values(
        UrlCase{"https://example.com/privacy", "https://example.com/privacy"},
        UrlCase{"http://example.com", "http://example.com"},
        UrlCase{"HTTPS://Example.com/A?b=c", "HTTPS://Example.com/A?b=c"},
        UrlCase{"market://details?id=com.studio.zombiesiege",
                "https://play.google.com/store/apps/details?id=com.studio.zombiesiege"},
        UrlCase{"market://details?id=com.a_b.c9", "https://play.google.com/store/apps/details?id=com.a_b.c9"},
        UrlCase{"market://details?id=", nullptr},
        UrlCase{"market://details?id=com..x", nullptr},
        UrlCase{"market://details?id=com.x&referrer=y", nullptr},
        UrlCase{"market://search?q=zombies", nullptr},
        UrlCase{"https://", nullptr},
        UrlCase{"http:///etc/passwd", nullptr},
        UrlCase{"file:///etc/passwd", nullptr},
        UrlCase{"javascript:alert(1)", nullptr},
        UrlCase{"mailto:someone@example.com", nullptr},
        UrlCase{"ftp://example.com", nullptr},
        UrlCase{"example.com", nullptr},
        UrlCase{"", nullptr},
        UrlCase{" https://example.com", nullptr}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

class DesktopDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Drain();
    }
    std::vector<std::vector<std::string>> started;
    bool launchSucceeds = true;
    // The null stands for no window, and the lambda takes the place of starting a process: it
    // records the argument list and answers as launchSucceeds says. It uses the two members above
    // through this, so they are declared first and outlive the device.
    DesktopDevice device{nullptr, [this](const std::vector<std::string>& argv, std::string& error) {
                             started.push_back(argv);
                             if (!launchSucceeds) error = "xdg-open cannot be started: No such file or directory";
                             return launchSucceeds;
                         }};
    // Draining empties the log, so a second call in the same test sees only lines written since
    // the first, even if the first returned early on a match.
    bool Logged(const std::string& part) {
        for (const LogLine& l : Log::Drain())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(DesktopDeviceTest, HandsTheMappedAddressToTheOpenerAsOneArgument) {
    EXPECT_TRUE(device.OpenURL("market://details?id=com.studio.zs"));
    EXPECT_TRUE(device.OpenURL("https://example.com/a b;$(rm -rf x)"));  // no shell sees it
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://play.google.com/store/apps/details?id=com.studio.zs"}));
    // The space, semicolon and $( ) arrive unchanged inside one argument, neither split nor
    // expanded.
    EXPECT_EQ(started[1], (std::vector<std::string>{"xdg-open", "https://example.com/a b;$(rm -rf x)"}));
}

TEST_F(DesktopDeviceTest, RefusedAddressesStartNothingAndSayWhy) {
    EXPECT_FALSE(device.OpenURL("file:///etc/passwd"));
    // The address is judged before the opener is called, so a refusal leaves no start behind.
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(Logged("OpenURL refused \"file:///etc/passwd\""));
}

TEST_F(DesktopDeviceTest, AnOpenerThatCannotStartIsReported) {
    launchSucceeds = false;
    EXPECT_FALSE(device.OpenURL("https://example.com"));
    EXPECT_TRUE(Logged("cannot be started"));
}

TEST_F(DesktopDeviceTest, WithoutAWindowFullScreenAndWakeAreRemembered) {
    EXPECT_FALSE(device.fullScreen());
    // With no window to ask, the device must keep the state itself for the getters to report it.
    device.ToggleFullScreen();
    EXPECT_TRUE(device.fullScreen());
    device.KeepScreenAwake(true);
    EXPECT_TRUE(device.screenKeptAwake());
}

TEST(ProcessLauncherTest, StartsFromAnArgumentListAndReapsTheChild) {
    ProcessLauncher launcher;
    std::string error;
    ASSERT_TRUE(launcher.Start({"true"}, error)) << error;
    // Start does not wait for the child to end, and Reap returns how many are still unreaped.
    // Polling every 10 ms up to 200 times allows about 2 s before the check below fails.
    for (int i = 0; i < 200 && launcher.Reap() > 0; ++i) SDL_Delay(10);
    EXPECT_EQ(launcher.Reap(), 0u);
    // A program that cannot be found must fail in Start itself, with its name in the error, not
    // later as a child that ended badly.
    EXPECT_FALSE(launcher.Start({"zs-no-such-program-xyz"}, error));
    EXPECT_NE(error.find("zs-no-such-program-xyz"), std::string::npos);
    // An empty list has no program name to run, so it is refused.
    EXPECT_FALSE(launcher.Start({}, error));
}

// A key press with its modifiers and repeat count, and which of the two shortcuts it should count
// as.
struct KeyCase {
    SDL_Keycode key;
    Uint16 mod;
    Uint8 repeat;
    bool fullScreen, screenshot;
};

class WindowKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WindowKeys, AreRecognised) {
    const KeyCase& c = GetParam();
    // Zeroed first, so the fields not set below are the same in each case.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = c.key;
    e.key.keysym.mod = c.mod;
    e.key.repeat = c.repeat;
    EXPECT_EQ(SdlEventPump::IsFullScreenKey(e), c.fullScreen);
    EXPECT_EQ(SdlEventPump::IsScreenshotKey(e), c.screenshot);
}

// Enter counts only with Alt, on either side and from the keypad too. A repeat is not taken as a
// press, or holding F11 would switch full screen back and forth.
INSTANTIATE_TEST_SUITE_P(Keys, WindowKeys,
                         ::testing::Values(KeyCase{SDLK_F11, 0, 0, true, false},
                                           KeyCase{SDLK_RETURN, KMOD_LALT, 0, true, false},
                                           KeyCase{SDLK_KP_ENTER, KMOD_RALT, 0, true, false},
                                           KeyCase{SDLK_RETURN, 0, 0, false, false},
                                           KeyCase{SDLK_F11, 0, 1, false, false},  // held key repeats
                                           KeyCase{SDLK_F12, 0, 0, false, true},
                                           KeyCase{SDLK_ESCAPE, 0, 0, false, false}));

}  // namespace
}  // namespace zs
