#pragma once
// The shipped menu scene in a headless game, with an analytics recorder, the placeholder ad
// manager (its last page and action are read back) and a driver to press the real buttons.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/GameApp.h"
#include "frontend/LevelSelectionHandler.h"
#include "frontend/MenuHandler.h"
#include "frontend/UpgradeManager.h"
#include "monetisation/AdManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "services/FirebaseController.h"
#include "state/StaticVariables.h"

namespace menu_test {

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        zs::Log::SetEcho(std::getenv("ZS_TEST_LOG") != nullptr);
        StaticVariables::_bShowLS = false;
    }
    void TearDown() override {
        FirebaseController::SetSink({});
        StaticVariables::_bShowLS = false;
    }

    /// Starts the game on the menu; `before` runs on the fresh store first.
    void Open(const std::function<void()>& before = {}) {
        driver.reset();
        app.reset();
        zs::GameAppOptions o;
        o.firstScene = "Sandbox";
        app = std::make_unique<zs::GameApp>(o);
        std::string error;
        ASSERT_TRUE(app->Start(error)) << error;
        // After the game's own start, which installs the game's analytics service.
        FirebaseController::SetSink([this](const std::string& n, const std::string&, const std::string&) {
            events.push_back(n);
        });
        zs::Log::SetEcho(std::getenv("ZS_TEST_LOG") != nullptr);
        zs::Engine& e = app->engine();
        zs::GameObject* services = e.CreateObject("TestServices");
        auto* fb = services->AddComponent<FirebaseController>();
        fb->IsFirebaseInitialized = true;
        services->AddComponent<AdManager>();
        e.DontDestroyOnLoad(services);
        if (before) before();
        ASSERT_TRUE(e.LoadScene("0_Menu"));
        driver = std::make_unique<zs::Driver>(*app, 1.0f / 60);
        Step(2);
        ASSERT_EQ(e.activeScene().name, "0_Menu");
        ASSERT_EQ(e.lastLoadError(), "");
        Settle();
    }

    void Step(int frames) { app->engine().RunFrames(frames, 1.0f / 60); }
    /// Long enough for every page switch and tween to end.
    void Settle() { Step(70); }

    /// Taps the button at its centre as a finger would; fails the test when it cannot.
    void Press(const std::string& path) {
        nlohmann::json r = nlohmann::json::parse(driver->Handle(nlohmann::json{{"cmd", "press"}, {"object", path}}.dump()));
        ASSERT_TRUE(r.value("ok", false)) << path << ": " << r.dump();
    }
    void PressAndSettle(const std::string& path) {
        Press(path);
        Settle();
    }

    zs::GameObject* Obj(const std::string& path) { return app->engine().FindAny(path); }
    bool Active(const std::string& path) {
        zs::GameObject* o = Obj(path);
        return o && o->activeInHierarchy();
    }
    std::string Label(const std::string& path) {
        zs::GameObject* o = Obj(path);
        auto* t = o ? o->GetComponent<zs::Text>() : nullptr;
        return t ? std::string(t->text()) : "<no label at " + path + ">";
    }
    bool Logged(const std::string& name) const {
        return std::find(events.begin(), events.end(), name) != events.end();
    }
    AdManager& Ads() { return *AdManager::instance.get(); }
    UpgradeManager& Shop() { return *UpgradeManager::_instance.get(); }
    MenuHandler& Menu() { return *MenuHandler::_instance.get(); }

    /// Play, level `n`, and the gun page filled.
    void ToGunPage(int n = 1) {
        PressAndSettle("MenuCanvas/MainMenu/Btn_Play");
        PressAndSettle(LevelButton(n));
    }
    static std::string LevelButton(int n) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "MenuCanvas/LevelSelection/Strip/Viewport/Content/Level_%02d", n);
        return buf;
    }

    std::unique_ptr<zs::GameApp> app;
    std::unique_ptr<zs::Driver> driver;
    std::vector<std::string> events;
};

inline constexpr const char* kGunPage = "MenuCanvas/GunPage/";
inline constexpr const char* kCharPage = "MenuCanvas/CharPage/";

}  // namespace menu_test
