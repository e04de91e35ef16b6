/*
 * Starts a seeded game in process and wraps it in a driver, so a test sends JSON lines and can
 * compare the replies with a hash taken straight from the engine.
 */
#pragma once
// A headless game on the Sandbox scene with a driver, for in-process driver tests.

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/GameApp.h"
#include "app/StateHash.h"

namespace zs::test {

inline std::unique_ptr<GameApp> StartSandbox(std::uint64_t seed = 1) {
    Log::SetEcho(false);
    GameAppOptions o;
    o.seed = seed;
    o.firstScene = "Sandbox";
    auto app = std::make_unique<GameApp>(o);
    std::string error;
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value; the app is
    // returned even when Start failed.
    EXPECT_TRUE(app->Start(error)) << error;
    return app;
}

class DriverFixture : public ::testing::Test {
protected:
    nlohmann::json Send(const std::string& line) { return nlohmann::json::parse(driver->Handle(line)); }
    std::string Hash() { return StateHash::Hex(StateHash::Of(app->engine())); }

    // Keep app above driver: members are built in this order and destroyed in reverse, and the
    // driver is built from *app.
    std::unique_ptr<GameApp> app = StartSandbox();
    std::unique_ptr<Driver> driver = std::make_unique<Driver>(*app, 1.0f / 60);
};

}  // namespace zs::test
