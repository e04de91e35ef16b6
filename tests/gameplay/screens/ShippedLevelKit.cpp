/*
 * Builds a playable level for tests without a window or device. The constructor sets the static
 * player state, adds the engine's systems, registers the content and loads the map, leaving any
 * fault in `error`. Touches are queued and handed to the UI event system during the next frame, so
 * each touch call also runs the engine. Tap and Hold are built from those calls, and Reward stands
 * in for the end of a video.
 */
#include "ShippedLevelKit.h"

#include <filesystem>

#include "monetisation/AdManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "scenes/ContentCatalog.h"
#include "state/StaticVariables.h"

namespace shipped {

ShippedLevel::ShippedLevel(int level, Options options) {
    zs::Log::SetEcho(false);
    zs::Prefs::Use(nullptr);
    zs::Time::SetTimeScale(1);
    zs::Screen::Set(1280, 720);
    StaticVariables::_iSelectedLevel = level;
    // Zero means up to the level played: level 4 with 0 gives 4, with 5 it gives 5.
    StaticVariables::_iUnlockedlevels = options.unlocked > 0 ? options.unlocked : level;
    StaticVariables::_iSelectedChar = options.character;
    StaticVariables::_iSelectedGun = options.gun;
    // The game's systems in the game's order (GameApp): UI input before physics and the rest.
    auto* events = static_cast<zs::UiEventSystem*>(engine.AddSystem(std::make_unique<zs::UiEventSystem>()));
    // The callback keeps `this`, so the kit must stay at its address while the engine lives.
    events->SetTouchSource([this](std::vector<zs::Touch>& out) {
        out.insert(out.end(), touches_.begin(), touches_.end());
        // Emptied after delivery, so that a touch is seen once and not again on every later frame.
        touches_.clear();
    });
    engine.AddSystem(std::make_unique<zs::PhysicsWorld>());
    engine.AddSystem(std::make_unique<zs::NavSystem>());
    engine.AddSystem(std::make_unique<zs::TweenSystem>());
    engine.AddSystem(std::make_unique<zs::AnimationSystem>());
    engine.AddSystem(zs::AudioSystem::Headless());
    zs::ContentErrors errors;
    zs::ContentCatalog catalog(std::filesystem::path(ZS_SOURCE_DIR) / "content", errors);
    if (!errors.empty()) {
        error = errors.issues().front().Describe();
        return;
    }
    catalog.Register(engine);
    // The shipped menu, or none: a load of it is then refused.
    if (!options.menu) engine.UnregisterScene("0_Menu");
    if (options.ads) {
        // The framework's objects come from the loading scene and survive every load.
        // By the time a level is played the loading scene has long opened the menu and
        // run the launch advert.
        zs::GameObject* go = engine.CreateObject("AdManager");
        auto* ads = go->AddComponent<AdManager>();
        ads->IsMenuLoaded = true;
        ads->IsLaunchAdChecked = true;
        // Must come before the load below, which would otherwise take the object away with the old
        // scene.
        engine.DontDestroyOnLoad(go);
    }
    const std::string scene(StaticVariables::SceneOfLevel(level));
    if (!engine.LoadScene(scene)) error = "no scene for level " + std::to_string(level);
    Run(kFrame);
    // Read after one frame; an earlier fault is kept, as it is the first cause.
    if (error.empty() && !engine.lastLoadError().empty()) error = engine.lastLoadError();
}

zs::Vec2 ShippedLevel::CentreOf(const std::string& path) const {
    zs::GameObject* go = engine.Find(path);
    auto* rect = go ? go->GetComponent<zs::RectTransform>() : nullptr;
    return rect ? rect->screenRect().center() : zs::Vec2(-1, -1);
}

void ShippedLevel::Touch(zs::TouchPhase phase, zs::Vec2 at) {
    zs::Touch t;
    t.phase = phase;
    t.position = at;
    touches_.push_back(t);
    Run(kFrame);
}

// The centre is found once, so the finger lifts where it went down even if the object has moved.
void ShippedLevel::Tap(const std::string& path) {
    const zs::Vec2 at = CentreOf(path);
    Touch(zs::TouchPhase::Began, at);
    Touch(zs::TouchPhase::Ended, at);
}

void ShippedLevel::Hold(const std::string& path, float seconds) {
    const zs::Vec2 at = CentreOf(path);
    Touch(zs::TouchPhase::Began, at);
    Run(seconds);
    Touch(zs::TouchPhase::Ended, at);
}

bool ShippedLevel::Reward(bool watched) {
    AdManager* ads = AdManager::instance.get();
    if (!ads || !ads->RewardSuccessEvent) return false;
    // The callback is taken out and the event cleared before the call. A second Reward then
    // returns false, and a new request made inside the callback is not wiped.
    auto callback = std::move(ads->RewardSuccessEvent);
    ads->RewardSuccessEvent = nullptr;
    callback(watched);
    return true;
}

}  // namespace shipped
