// "Loading" (build index 0), the app's first scene: built from content/scenes/loading.json
// with the content templates (the framework's pop-ups come from one of them).
#include "scenes/LoadingScene.h"

#include "platform/content/ContentDir.h"
#include "platform/engine/Engine.h"
#include "scenes/ContentCatalog.h"
#include "scenes/ContentErrors.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneFile.h"
#include "scenes/SceneLoader.h"

namespace zs {
namespace {

constexpr const char* kFile = "scenes/loading.json";

const bool registered = SceneCatalog::Add("Loading", 0, BuildLoadingScene);

}  // namespace

void BuildLoadingScene(Engine& engine) {
    ContentErrors errors;
    ContentCatalog catalog(ContentCatalog::DefaultContentRoot(), errors);
    catalog.CheckTemplates(errors);
    SceneDocument doc = SceneFile::Read(catalog.contentRoot() / kFile, kFile, catalog.templates(), errors);
    SceneLoader::Build(engine, doc, errors);
}
}  // namespace zs
