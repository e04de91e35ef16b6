#pragma once
// The headless game opened on a framework sample scene, so the framework object, its pages
// and pop-ups are the shipped ones (content/templates/framework_pages.json). The device
// clock is moved through zs::DeviceClock; rewarded videos end through the ad manager's
// report of a watched video, as the adapter makes it.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "frontend/ToastHandler.h"
#include "monetisation/AdManager.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/StaticVariables.h"

namespace zs::test {

class PagesTest : public ::testing::Test {
public:
    void SetUp() override {
        Log::SetEcho(false);
        Device::ClearOpened();
        Device::ClearQuit();
        Open("AdsCheckPage");
    }
    void TearDown() override { app.reset(); }

    /// A fresh install opened on `scene` (`dataDir` empty: a new temporary store).
    void Open(const std::string& scene, const std::string& dataDir = {}) {
        app.reset();
        GameAppOptions o;
        o.firstScene = scene;
        o.dataDir = dataDir;
        app = std::make_unique<GameApp>(o);
        std::string error;
        ASSERT_TRUE(app->Start(error)) << error;
        AddToast();
        Run(0.1f);
    }

    Engine& engine() { return app->engine(); }
    AdManager& ad() { return *AdManager::instance.get(); }
    void Run(float seconds) { engine().RunFrames(static_cast<int>(seconds * 60 + 0.5f), 1.0f / 60); }
    /// Moves the device clock by `hours`.
    static void Hours(double hours) { DeviceClock::SetOffset(DeviceClock::offset() + hours * 3600); }
    void MenuVisit() {
        ad().RunActions(PageType::Menu, 1, 0);
        Run(0.1f);
    }
    /// The adapter's report that the video shown last ended, with or without its reward.
    void Video(bool rewarded) {
        ad().VideoWatchedSuccessfully(rewarded);
        Run(0.05f);
    }
    static int Coins() { return StaticVariables::_iTotalCoins; }
    std::string Toast() const { return toastText_ ? toastText_->text() : ""; }

    GameObject* Page(const std::string& path) { return engine().FindAny("Framework/FrameworkPages/" + path); }
    bool Shown(const std::string& path) {
        GameObject* o = Page(path);
        return o && o->activeInHierarchy();
    }
    /// Clicks the button at `path` (below the pages) as a tap would, when it is pressable.
    void Press(const std::string& path) {
        GameObject* o = Page(path);
        ASSERT_NE(o, nullptr) << path;
        auto* b = o->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << path;
        if (b->IsInteractable() && o->activeInHierarchy()) b->Click();
        Run(0.05f);
    }
    bool Pressable(const std::string& path) {
        GameObject* o = Page(path);
        auto* b = o ? o->GetComponent<Button>() : nullptr;
        return b && b->IsInteractable();
    }
    std::string Label(const std::string& path) {
        GameObject* o = Page(path);
        auto* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<no label at " + path + ">";
    }

    std::unique_ptr<GameApp> app;

private:
    // The toast lives on the loading scene; the sample scenes alone have none.
    void AddToast() {
        if (ToastHandler::Instance) {
            toastText_ = ToastHandler::Instance->ToastTxt.get();
            return;
        }
        GameObject* toast = engine().CreateObject("TestToast");
        toast->AddComponent<RectTransform>();
        GameObject* label = engine().CreateObject("Text", &toast->transform());
        label->AddComponent<RectTransform>();
        toastText_ = label->AddComponent<Text>();
        auto* handler = toast->AddComponent<ToastHandler>();
        handler->ToastTxt = toastText_;
    }
    Text* toastText_ = nullptr;
};

}  // namespace zs::test
