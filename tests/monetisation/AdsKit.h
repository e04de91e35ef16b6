#pragma once
// The app as it starts: the shipped loading scene with its framework objects, the
// simulated ad network scripted by the test, analytics recorded. Without a menu scene in
// the build a bare "0_Menu" stands in for it (the menu is not what these tests look at).

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "monetisation/AdController.h"
#include "monetisation/AdManager.h"
#include "monetisation/FrameworkPopUps.h"
#include "monetisation/XMLReader.h"
#include "platform/ads/Ads.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Log.h"
#include "platform/net/Network.h"
#include "services/FirebaseController.h"

namespace zs::adskit {

struct Options {
    bool network = false;  // the device's network at start (off: the defaults rule, loaded)
    std::function<void(ads::SimSettings&)> tune;
    bool logAsConfigured = false;  // leave the log switch as the configuration set it
};

class AdsKit {
public:
    explicit AdsKit(Options o = {}) {
        Log::SetEcho(false);
        Log::SetEnabled(true);
        Log::Drain();
        FrameworkPopUps::Get() = FrameworkPopUps{};
        Network::SetCommandLine(o.network);
        app = std::make_unique<GameApp>(GameAppOptions{.headless = true, .seed = 3});
        net = ads::Ads::Simulated();
        net->settings().followReachability = false;
        if (o.tune) o.tune(net->settings());
        if (!app->engine().HasScene(AdManager::kMenuScene))
            app->engine().RegisterScene(AdManager::kMenuScene, 1, [](Engine& e) { e.CreateObject("MenuStandIn"); });
        std::string error;
        EXPECT_TRUE(app->Start(error)) << error;
        // After the start, which installs the game's own analytics service.
        FirebaseController::SetSink([this](const std::string& name, const std::string&, const std::string&) {
            events.push_back(name);
        });
        if (auto* fc = FirebaseController::Instance.get()) fc->IsFirebaseInitialized = true;
        if (!o.logAsConfigured) Log::SetEnabled(true);  // the manager switched it to the configuration's value
    }
    ~AdsKit() {
        FirebaseController::SetSink({});
        FrameworkPopUps::Get() = FrameworkPopUps{};
        app.reset();
        Network::SetCommandLine(std::nullopt);
        Log::SetEnabled(true);
        Log::SetEcho(true);
    }

    void Frames(int n, float dt = 1.0f / 60) { app->engine().RunFrames(n, dt); }
    void Seconds(double s, float dt = 1.0f / 60) { Frames(static_cast<int>(s / dt + 0.5), dt); }
    AdManager& am() { return *AdManager::instance.get(); }
    AdController& ac() { return *AdController::Instance.get(); }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    /// Log lines since the last call that contain `part`.
    int Logged(const std::string& part) {
        for (LogLine& l : Log::Drain()) lines.push_back(std::move(l.text));
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& t) { return t.find(part) != std::string::npos; }));
    }
    void ForgetLog() {
        Log::Drain();
        lines.clear();
    }

    std::unique_ptr<GameApp> app;
    ads::SimulatedAdNetwork* net = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> lines;
};

}  // namespace zs::adskit
