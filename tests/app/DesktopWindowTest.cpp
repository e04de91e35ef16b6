// The desktop game in a real window: a private Xvfb with Mesa's software renderer, level 1
// played through the driver port, screenshots checked for a drawn scene and HUD. Skipped,
// saying why, where no X server can start.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ChildProcess.h"
#include "app/DriverClient.h"
#include "app/DesktopExitCode.h"
#include "app/XServer.h"
#include "platform/render/Screenshot.h"

namespace zs::test {
namespace {

struct Look {
    std::size_t colours = 0;  // distinct colours at 4 bits a channel
    double topShare = 0;      // share of the most common one
};

Look LookAt(const Image& img, int x0, int y0, int x1, int y1) {
    std::map<std::uint32_t, std::size_t> counts;
    std::size_t total = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const std::uint32_t p = img.Pixel(x, y) & 0xF0F0F000u;
            ++counts[p];
            ++total;
        }
    Look l;
    l.colours = counts.size();
    for (const auto& [c, n] : counts) l.topShare = std::max(l.topShare, static_cast<double>(n) / static_cast<double>(total));
    return l;
}

// A DISPLAY that names no server: SDL would fall back to its invisible offscreen driver and
// the game run at full speed with no window. It says there is no display and exits.
TEST(DesktopWindow, ADisplayWithNoServerIsNoDisplay) {
    ::setenv("DISPLAY", ":197", 1);  // no server listens there
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zs-nodisplay-" + std::to_string(::getpid()));
    ChildProcess game(std::string(ZS_BINARY_DIR) + "/zombie_siege", {"--level", "1", "--data-dir", (dir / "data").string()});
    std::string out, line;
    while (game.ReadLine(line)) out += line + "\n";
    EXPECT_EQ(game.Wait(), kExitNoDisplay) << out << game.Stderr();
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
    std::filesystem::remove_all(dir);
}

TEST(DesktopWindow, PlaysLevelOneInAWindowAndDrawsSceneAndHud) {
    XServer x(1280, 720);
    if (!x.ok()) GTEST_SKIP() << "no X server for the window test: " << x.why();
    ::setenv("DISPLAY", x.display().c_str(), 1);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card on test machines
    // Mesa and SDL unload modules at exit whose allocations the leak checker can no longer
    // name, so leaks are not checked in the windowed game (the in-process tests check ours).
    ::setenv("LSAN_OPTIONS", "detect_leaks=0", 1);

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zs-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ChildProcess game(std::string(ZS_BINARY_DIR) + "/zombie_siege",
                      {"--level", "1", "--driver-port", "0", "--data-dir", (dir / "data").string(), "--no-vsync",
                       "--msaa", "0", "--width", "1280", "--height", "720", "--seed", "3"});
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
    // The screens start the level after 2 s. The window's frames take real time, so a fixed
    // count of them can find the player already overrun on a loaded machine: wait for play.
    ask({{"cmd", "until"}, {"gameState", "GamePlay"}, {"maxFrames", 1200}});
    ask({{"cmd", "step"}, {"frames", 20}});

    const std::string shot = (dir / "level1.png").string();
    ask({{"cmd", "screenshot"}, {"path", shot}});
    const Image img = Screenshot::LoadPng(shot);
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    // The world: the middle of the view, clear of the HUD's edges.
    const Look world = LookAt(img, 200, 150, 1080, 570);
    EXPECT_GE(world.colours, 24u) << "the world area looks flat";
    EXPECT_LT(world.topShare, 0.6) << "one colour covers most of the world area";

    // With a canvas in the scene, its HUD shows: hiding the canvas changes the frame.
    const nlohmann::json canvases = ask({{"cmd", "find"}, {"component", "Canvas"}, {"inactive", false}});
    const nlohmann::json found = canvases.value("objects", nlohmann::json::array());
    if (!found.empty()) {
        const nlohmann::json id = found[0]["objectId"];  // 64-bit: generation and slot
        ask({{"cmd", "activate"}, {"objectId", id}, {"active", false}});
        const std::string bare = (dir / "level1-nohud.png").string();
        ask({{"cmd", "screenshot"}, {"path", bare}});
        ask({{"cmd", "activate"}, {"objectId", id}, {"active", true}});
        EXPECT_GT(DifferentPixels(img, Screenshot::LoadPng(bare)), 2000u) << "the HUD draws nothing";
    }

    // Time goes on and the view keeps drawing.
    ask({{"cmd", "step"}, {"frames", 120}});
    const std::string later = (dir / "level1-later.png").string();
    ask({{"cmd", "screenshot"}, {"path", later}});
    EXPECT_GE(LookAt(Screenshot::LoadPng(later), 200, 150, 1080, 570).colours, 24u);

    // Sharing from the window puts the invitation on the desktop's clipboard.
    ask({{"cmd", "call"}, {"object", "Services"}, {"component", "NativeShareHandler"}, {"op", "NativeShareLink"}});
    const nlohmann::json share = ask({{"cmd", "share.last"}});
    EXPECT_EQ(share.value("outcome", ""), "copied") << share.dump();
    EXPECT_EQ(share.value("clipboard", ""), share.value("text", "-")) << share.dump();

    ask({{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0) << game.Stderr();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zs::test
