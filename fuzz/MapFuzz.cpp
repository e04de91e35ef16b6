// A map file read as the game reads one (the shipped templates), and when it has no
// faults, built as a scene in a headless game: physics, navigation mesh and all. Faults
// must be content errors or a refused load, never a crash or a hang.

#include <cstdint>
#include <memory>

#include "app/GameApp.h"
#include "kit/FuzzKit.h"
#include "platform/engine/Engine.h"
#include "scenes/ContentCatalog.h"
#include "scenes/JsonFile.h"
#include "scenes/SceneFile.h"
#include "scenes/SceneLoader.h"

namespace {
std::unique_ptr<zs::SceneDocument> g_doc;  // the map the "FuzzMap" scene builds
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zs;
    const ContentCatalog& content = fuzz::ShippedContent();
    ContentErrors errors;
    const std::string file = "maps/fuzz.json";
    auto json = JsonFile::Parse(fuzz::Text(data, size), file, errors);
    if (!json) return 0;
    SceneDocument doc = SceneFile::Parse(*json, file, content.templates(), errors);
    fuzz::Say(errors);
    if (!errors.empty()) return 0;

    GameApp& app = fuzz::SharedGame();
    static bool registered = [&] {
        app.engine().RegisterScene("FuzzMap", 999, [](Engine& engine) {
            ContentErrors e;
            SceneLoader::Build(engine, *g_doc, e);
        });
        return true;
    }();
    (void)registered;
    g_doc = std::make_unique<SceneDocument>(std::move(doc));
    bool loaded = app.engine().LoadScene("FuzzMap");
    fuzz::Say(loaded ? "built, " + std::to_string(app.engine().objectCount()) + " objects"
                     : "refused: " + app.engine().lastLoadError());
    if (loaded) app.engine().Step(1.0f / 60);
    app.engine().LoadScene("Sandbox");
    fuzz::DrainLog();
    return 0;
}
