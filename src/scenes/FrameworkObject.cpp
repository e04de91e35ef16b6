#include "scenes/FrameworkObject.h"

#include <memory>

#include "monetisation/AdManager.h"
#include "platform/engine/Engine.h"
#include "scenes/LoadingScene.h"

namespace zs {

void FrameworkObject::Ensure(Engine& engine) {
    if (AdManager::instance) return;
    BuildLoadingScene(engine);
    // The manager wakes at the end of this build (and clears the flag then); it starts on the
    // next frame. In between, this scene's loaded notification: the menu counts as opened.
    auto id = std::make_shared<int>(-1);
    *id = engine.OnSceneLoaded([id, &engine](const SceneInfo&) {
        if (auto* ad = AdManager::instance.get()) ad->IsMenuLoaded = true;
        engine.RemoveSceneLoaded(*id);
    });
}

}  // namespace zs
