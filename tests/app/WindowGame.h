#pragma once
// The desktop game in a private X server, driven through its driver port: started with the
// arguments given, connected and authenticated. `skip` says why a machine without a
// display, a window or OpenGL 3.3 cannot run the test; `failure` why the game did not come up.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ChildProcess.h"
#include "app/DesktopExitCode.h"
#include "app/DriverClient.h"
#include "app/XServer.h"

namespace zs::test {

// The first line a command prints, or empty when it failed.
inline std::string FirstLine(const std::string& command) {
    std::string out;
    FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!p) return {};
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    if (::pclose(p) != 0) return {};
    return out.substr(0, out.find('\n'));
}

class WindowGame {
    XServer x_;  // first made, last gone: the game keeps its display until it has ended

public:
    WindowGame(int width, int height, std::vector<std::string> args) : x_(width, height) {
        if (!x_.ok()) {
            skip = "no X server for the window test: " + x_.why();
            return;
        }
        ::setenv("DISPLAY", x_.display().c_str(), 1);
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card on test machines
        // Mesa and SDL unload modules at exit whose allocations the leak checker can no
        // longer name; the in-process tests check ours.
        ::setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
        for (const char* a : {"--driver-port", "0", "--no-vsync", "--msaa", "0", "--width"}) args.emplace_back(a);
        args.push_back(std::to_string(width));
        args.emplace_back("--height");
        args.push_back(std::to_string(height));
        game = std::make_unique<ChildProcess>(std::string(ZS_BINARY_DIR) + "/zombie_siege", args);
        std::string line, token;
        int port = 0;
        while (game->ReadLine(line)) {
            if (line.rfind("driver: 127.0.0.1:", 0) == 0) {
                port = std::stoi(line.substr(18));
                token = line.substr(line.find("token ") + 6);
                break;
            }
        }
        if (port == 0) {
            const int rc = game->Wait();
            if (rc == kExitNoDisplay || rc == kExitNoRenderer)
                skip = "the window or its OpenGL 3.3 context did not open (exit " + std::to_string(rc) + "): " + game->Stderr();
            else
                failure = "the game gave no driver banner (exit " + std::to_string(rc) + "): " + game->Stderr();
            return;
        }
        driver = std::make_unique<DriverClient>(port);
        if (!driver->connected() || !driver->Ask({{"token", token}}).value("ok", false)) failure = "the driver port refused us";
    }

    bool ready() const { return skip.empty() && failure.empty(); }
    const XServer& x() const { return x_; }

    /// One request; a failed reply fails the test.
    nlohmann::json Ask(const nlohmann::json& request) {
        nlohmann::json reply = driver->Ask(request);
        EXPECT_TRUE(reply.is_object() && reply.value("ok", false)) << request.dump() << " -> " << reply.dump();
        return reply;
    }

    std::string skip, failure;
    std::unique_ptr<ChildProcess> game;
    std::unique_ptr<DriverClient> driver;
};

}  // namespace zs::test
