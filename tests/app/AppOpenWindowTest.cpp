// The app-open advert on a real window: the desktop game in a private X server loses its
// window's focus and gets it back (xdotool moves the X input focus to the root window and
// back, as a click on the desktop and on the game would), and the test advert shows once,
// marked "Test Ad", within its 4 hours; not again while it shows; a fresh one after a
// dismissal; none once the advert is older than 4 hours.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/WindowGame.h"
#include "platform/render/Screenshot.h"

namespace zs::test {
namespace {

struct AppOpenState {
    int shows = 0, loads = 0;
    bool showing = false;  // the advert on screen is the app-open one
    int id = 0;            // of the app-open advert the network holds
};

AppOpenState Read(WindowGame& g) {
    const nlohmann::json a = g.Ask({{"cmd", "ads"}});
    AppOpenState s;
    s.shows = a["formats"]["appOpen"]["shows"];
    s.loads = a["formats"]["appOpen"]["loads"];
    s.showing = a["showing"].is_object() && a["showing"]["format"] == "appOpen";
    for (const auto& ad : a["ads"])
        if (ad["format"] == "appOpen" && ad["state"] != "done") s.id = ad["id"];
    return s;
}

TEST(AppOpenWindow, RegainingTheFocusShowsTheTestAdvertOnceWithinFourHours) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (scripts/packages.txt lists it)";
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zs-appopen-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    WindowGame g(1280, 720, {"--data-dir", (dir / "data").string(), "--seed", "3"});
    if (!g.skip.empty()) GTEST_SKIP() << g.skip;
    ASSERT_TRUE(g.failure.empty()) << g.failure;

    g.Ask({{"cmd", "ads"}, {"followReachability", false}});  // no network on a test machine
    g.Ask({{"cmd", "step"}, {"frames", 480}});                 // menu at 3 s, launch action at 6 s
    const std::string window = FirstLine("xdotool search --name '^Zombie Siege$'");
    const std::string root = FirstLine("xwininfo -root | awk '/Window id/{print $4}'");
    ASSERT_FALSE(window.empty()) << "no game window on " << g.x().display();
    ASSERT_FALSE(root.empty());
    auto awayAndBack = [&] {
        EXPECT_EQ(std::system(("xdotool windowfocus --sync " + root).c_str()), 0);
        g.Ask({{"cmd", "step"}, {"frames", 5}});
        EXPECT_EQ(std::system(("xdotool windowfocus --sync " + window).c_str()), 0);
        g.Ask({{"cmd", "step"}, {"frames", 5}});
    };
    const std::filesystem::path shots = std::filesystem::path(ZS_BINARY_DIR) / "page-shots";  // to be looked at
    std::filesystem::create_directories(shots);
    auto shot = [&](const std::string& name) {
        const std::string path = (shots / (name + ".png")).string();
        g.Ask({{"cmd", "screenshot"}, {"path", path}});
        return Screenshot::LoadPng(path);
    };

    const AppOpenState loaded = Read(g);
    ASSERT_EQ(loaded.loads, 1) << "loaded once at the adapter's start";
    ASSERT_NE(loaded.id, 0);
    ASSERT_FALSE(loaded.showing);
    const Image menu = shot("appopen-menu");

    awayAndBack();
    const AppOpenState shown = Read(g);
    EXPECT_EQ(shown.shows, 1);
    EXPECT_TRUE(shown.showing);
    const Image advert = shot("appopen-advert");
    ASSERT_EQ(advert.width, 1280);
    EXPECT_GT(DifferentPixels(menu, advert), std::size_t{1280} * 720 / 3) << "the advert covers the screen";

    awayAndBack();  // while it shows: nothing new
    EXPECT_EQ(Read(g).shows, 1);

    g.Ask({{"cmd", "step"}, {"frames", 200}});  // its close button, after 3 s
    g.Ask({{"cmd", "ads"}, {"action", "close"}});
    g.Ask({{"cmd", "step"}, {"frames", 60}});  // dismissed: a fresh one loads
    const AppOpenState fresh = Read(g);
    EXPECT_FALSE(fresh.showing);
    EXPECT_EQ(fresh.loads, 2);
    EXPECT_NE(fresh.id, loaded.id);
    awayAndBack();
    EXPECT_EQ(Read(g).shows, 2) << "the fresh advert shows on the next return";

    g.Ask({{"cmd", "step"}, {"frames", 200}});
    g.Ask({{"cmd", "ads"}, {"action", "close"}});
    g.Ask({{"cmd", "step"}, {"frames", 60}});
    g.Ask({{"cmd", "clock"}, {"add", 4 * 3600 + 1}});  // the newest advert is past its 4 hours
    awayAndBack();
    const AppOpenState expired = Read(g);
    EXPECT_EQ(expired.shows, 2);
    EXPECT_FALSE(expired.showing);

    g.Ask({{"cmd", "quit"}});
    g.game->Wait();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zs::test
