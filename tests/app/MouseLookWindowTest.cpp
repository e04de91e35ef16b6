// Mouse look on a real X server: once a level plays, the pointer is captured (SDL's relative
// mode, which on X11 grabs the pointer and reads raw motion), and moving the mouse turns the
// camera rig to the same side; xdotool moves the X pointer as a player's hand would.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/WindowGame.h"

namespace zs::test {
namespace {

float Yaw(WindowGame& g) {
    return g.Ask({{"cmd", "get"}, {"object", "PlayerRig/CameraRig"}, {"component", "Camfollow"}, {"field", "roty"}})
        .value("value", 0.0f);
}

// The pointer moved right by `pixels`, a few pixels a frame as a hand moves it.
void MoveRight(WindowGame& g, int pixels) {
    for (int moved = 0; moved < pixels; moved += 20) {
        EXPECT_EQ(std::system("xdotool mousemove_relative -- 20 0"), 0);
        g.Ask({{"cmd", "step"}, {"frames", 2}});
    }
}

TEST(MouseLookWindow, TheCapturedPointerTurnsTheCameraItsWay) {
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (scripts/packages.txt lists it)";
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zs-mouselook-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    WindowGame g(1280, 720, {"--level", "1", "--data-dir", (dir / "data").string(), "--seed", "3"});
    if (!g.skip.empty()) GTEST_SKIP() << g.skip;
    ASSERT_TRUE(g.failure.empty()) << g.failure;

    g.Ask({{"cmd", "until"}, {"gameState", "GamePlay"}, {"maxFrames", 600}});
    const std::string window = FirstLine("xdotool search --name '^Zombie Siege$'");
    ASSERT_FALSE(window.empty()) << "no game window on " << g.x().display();
    EXPECT_EQ(std::system(("xdotool windowfocus --sync " + window + " mousemove --window " + window + " 640 360").c_str()), 0);
    g.Ask({{"cmd", "step"}, {"frames", 10}});

    const float before = Yaw(g);
    MoveRight(g, 200);
    const float turned = Yaw(g);
    EXPECT_GT(turned - before, 5.0f) << "200 pixels to the right of mouse movement turned the rig from " << before << " to " << turned;

    g.Ask({{"cmd", "quit"}});
    g.game->Wait();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zs::test
