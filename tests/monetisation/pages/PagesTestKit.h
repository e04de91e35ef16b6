#pragma once
// The headless game opened on a framework sample scene, so the framework object, its pages
// and pop-ups are the shipped ones (content/templates/framework_pages.json). The device
// clock is moved through zs::DeviceClock; rewarded videos end through the ad manager's
// report of a watched video, as the adapter makes it.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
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
        Device::ClearRequested();
        Device::ClearQuit();
        Open("AdsCheckPage");
    }
    void TearDown() override {
        driver_.reset();
        app.reset();
    }

    /// A fresh install opened on `scene` (`dataDir` empty: a new temporary store).
    void Open(const std::string& scene, const std::string& dataDir = {}) {
        driver_.reset();
        drained_.clear();
        app.reset();
        GameAppOptions o;
        o.firstScene = scene;
        o.dataDir = dataDir;
        app = std::make_unique<GameApp>(o);
        std::string error;
        ASSERT_TRUE(app->Start(error)) << error;
        AddToast();
        Log::SetEnabled(true);  // the page reports are read from the ad manager's log
        Run(0.1f);
    }

    /// The page of the latest page report ("Menu", "LvlSelection", ...), from the ad
    /// manager's log line.
    /// With `withLevel`, the level too: "InGame 5".
    std::string LastReport(bool withLevel = false) {
        const std::string mark = "RunActions pageType=";
        const std::string levelMark = " Currentlevelnumber";
        std::string last;
        auto scan = [&](const std::string& text) {
            const auto at = text.find(mark);
            if (at == std::string::npos) return;
            const auto page = at + mark.size();
            const auto level = text.find(levelMark, page);
            last = text.substr(page, level - page);
            if (withLevel && level != std::string::npos) last += " " + text.substr(level + levelMark.size());
        };
        for (const std::string& t : drained_) scan(t);
        for (const LogLine& l : Log::Peek()) scan(l.text);
        return last;
    }
    /// A tap on the button at `path` (from the scene roots) as the driver makes it: inside a
    /// frame, through hit testing. False, with the driver's reason, when it cannot be tapped.
    ::testing::AssertionResult Tap(const std::string& path) {
        if (!driver_) driver_ = std::make_unique<Driver>(*app, 1.0f / 60, [this](const LogLine& l) { drained_.push_back(l.text); });
        const auto reply = nlohmann::json::parse(driver_->Handle(nlohmann::json{{"cmd", "press"}, {"object", path}}.dump()));
        Run(0.1f);
        if (!reply.value("ok", false)) return ::testing::AssertionFailure() << reply.dump();
        if (reply.value("hit", nlohmann::json()) != nlohmann::json(path)) return ::testing::AssertionFailure() << reply.dump();
        return ::testing::AssertionSuccess();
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

    GameObject* Page(const std::string& path) { return engine().FindAny("Framework/Canvas/PopUps/FrameworkPages/" + path); }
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
    std::unique_ptr<Driver> driver_;
    std::vector<std::string> drained_;
};

}  // namespace zs::test
