// The framework sample scenes. Each opens on the framework object (ad manager and pages),
// building it when the scene is the first one opened (`--scene MenuSample`), so the samples
// run on their own as they run after the loading scene.

#include "monetisation/AdManager.h"
#include "monetisation/samples/InGameSample.h"
#include "platform/engine/Engine.h"
#include "scenes/FrameworkObject.h"
#include "scenes/SceneCatalog.h"

namespace zs {
namespace {

SceneBuilder Screen(const char* templateName) {
    return [templateName](Engine& engine) {
        FrameworkObject::Ensure(engine);
        const Template* t = Templates::Find(templateName);
        if (!t) {
            Log::Errorf("Framework sample scene: no template '{}'", templateName);
            return;
        }
        engine.Instantiate(t);
    };
}

const bool registered = SceneCatalog::Add("MenuSample", FrameworkObject::kFirstSampleIndex, Screen("MenuSampleScreen")) &&
                        SceneCatalog::Add("LevelSelectionSample", FrameworkObject::kFirstSampleIndex + 1,
                                          Screen("LevelSelectionSampleScreen")) &&
                        SceneCatalog::Add("UpgradeSample", FrameworkObject::kFirstSampleIndex + 2, Screen("UpgradeSampleScreen")) &&
                        SceneCatalog::Add("InGameSample", FrameworkObject::kFirstSampleIndex + 3, Screen("InGameSampleScreen")) &&
                        SceneCatalog::Add("AdsCheckPage", FrameworkObject::kFirstSampleIndex + 4, Screen("AdsCheckPageScreen"));

}  // namespace
}  // namespace zs
