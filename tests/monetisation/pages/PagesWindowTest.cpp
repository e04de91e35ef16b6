// Every framework page and pop-up drawn by the desktop game in a real window (a private
// Xvfb, Mesa's software renderer), in a landscape phone's shape and a desktop window's,
// opened from the sample check page. Each must change the frame it covers; the shots stay
// in the build folder (page-shots/) to be looked at. Then the back key's exit pop-up and
// its yes button: the game leaves with exit code 0.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ChildProcess.h"
#include "app/DesktopExitCode.h"
#include "app/DriverClient.h"
#include "app/XServer.h"

namespace zs::test {
namespace {

struct Layout {
    const char* name;
    int width, height;
};

struct Shown {
    const char* op;    // AdsCheckPage operation that opens it
    const char* page;  // below Framework/FrameworkPages, hidden again afterwards
};

constexpr Shown kPages[] = {
    {"OpenDailyGift", "DailyGiftPage"},       {"OpenOfflineEarnings", "OfflineEarningsPage"},
    {"OpenWelcomeGift", "WelcomeGiftPage"},   {"OpenCoinsAdded", "CoinsAddedPopUp"},
    {"OpenGiftBox", "GiftBoxPopUp"},          {"OpenWatchToUnlock", "WatchToUnlockPopUp"},
    {"OpenRate", "RatePage"},                 {"OpenShare", "SharePage"},
    {"OpenMenuAd", "MenuAdPage"},             {"OpenUpdate", "UpdatePopHandler"},
    {"OpenSocial", "SocialBtnsController"},
};

class PagesWindow : public ::testing::TestWithParam<Layout> {};

TEST_P(PagesWindow, EveryPopUpDrawsAndYesLeavesCleanly) {
    ::setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    const Layout l = GetParam();
    XServer x(l.width, l.height);
    if (!x.ok()) GTEST_SKIP() << "no X server for the window test: " << x.why();
    ::setenv("DISPLAY", x.display().c_str(), 1);
    const std::filesystem::path shots = std::filesystem::path(ZS_BINARY_DIR) / "page-shots";
    std::filesystem::create_directories(shots);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("zs-pages-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    ChildProcess game(std::string(ZS_BINARY_DIR) + "/zombie_siege",
                      {"--scene", "AdsCheckPage", "--driver-port", "0", "--data-dir", data.string(), "--no-vsync",
                       "--msaa", "0", "--width", std::to_string(l.width), "--height", std::to_string(l.height)});
    std::string line;
    int port = 0;
    std::string token;
    while (game.ReadLine(line)) {
        if (line.rfind("driver: 127.0.0.1:", 0) == 0) {
            port = std::stoi(line.substr(18));
            token = line.substr(line.find("token ") + 6);
            break;
        }
    }
    if (port == 0) {
        const int rc = game.Wait();
        if (rc == kExitNoDisplay || rc == kExitNoRenderer)
            GTEST_SKIP() << "the window or its OpenGL 3.3 context did not open (exit " << rc << "): " << game.Stderr();
        FAIL() << "the game gave no driver banner (exit " << rc << "): " << game.Stderr();
    }
    DriverClient driver(port);
    ASSERT_TRUE(driver.connected());
    ASSERT_EQ(driver.Ask({{"token", token}}).value("ok", false), true);
    auto ask = [&](const nlohmann::json& r) {
        nlohmann::json reply = driver.Ask(r);
        EXPECT_TRUE(reply.is_object() && reply.value("ok", false)) << r.dump() << " -> " << reply.dump();
        return reply;
    };
    auto shot = [&](const std::string& name) {
        const std::string path = (shots / (std::string(l.name) + "-" + name + ".png")).string();
        ask({{"cmd", "screenshot"}, {"path", path}});
        return Screenshot::LoadPng(path);
    };
    ask({{"cmd", "step"}, {"frames", 30}});
    const Image base = shot("check-page");
    ASSERT_EQ(base.width, l.width);
    const std::size_t pixels = static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.height);
    for (const Shown& s : kPages) {
        ask({{"cmd", "call"}, {"object", "AdsCheckPageScreen"}, {"component", "AdsCheckPage"}, {"op", s.op}});
        ask({{"cmd", "step"}, {"frames", 200}});  // slid in, buttons grown (close buttons come after 2.5 s)
        const Image img = shot(s.page);
        EXPECT_GT(DifferentPixels(base, img), pixels / 50) << s.page << " draws next to nothing";
        if (std::string(s.page) == "RatePage") {  // and with four stars picked
            ask({{"cmd", "call"}, {"object", "Framework/Canvas/PopUps/FrameworkPages/RatePage"}, {"component", "RatePage"},
                 {"op", "StarClick"}, {"args", {4}}});
            ask({{"cmd", "step"}, {"frames", 5}});
            EXPECT_GT(DifferentPixels(img, shot("RatePage-4-stars")), pixels / 500) << "stars and the rate button";
        }
        ask({{"cmd", "activate"}, {"object", std::string("Framework/Canvas/PopUps/FrameworkPages/") + s.page}, {"active", false}});
    }
    ask({{"cmd", "key"}, {"key", "Escape"}});
    ask({{"cmd", "step"}, {"frames", 10}});
    EXPECT_GT(DifferentPixels(base, shot("ExitPopUp")), pixels / 50);
    ask({{"cmd", "press"}, {"object", "Framework/Canvas/PopUps/FrameworkPages/ExitPopUp/PopUp_NoAd/Panel/Btn_Yes"}});
    EXPECT_EQ(game.Wait(), 0) << "yes leaves with exit code 0: " << game.Stderr();
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PagesWindow,
                         ::testing::Values(Layout{"phone", 1560, 720}, Layout{"desktop", 1280, 800}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zs::test
