// A level file read as the game reads one: the JSON text, the level's fields against the
// police office's places and the shipped zombie templates, then the level's scene objects
// added to a map with a GameManager and checked as a load would check them. Faults must be
// content errors, never a crash.

#include <cstdint>

#include "kit/FuzzKit.h"
#include "platform/engine/Templates.h"
#include "scenes/ContentCatalog.h"
#include "scenes/JsonFile.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelNodes.h"
#include "scenes/SceneFile.h"
#include "scenes/SceneValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zs;
    const ContentCatalog& content = fuzz::ShippedContent();
    const SceneDocument& map = fuzz::ShippedMap("F_PoliceOfc");
    ContentErrors errors;
    const std::string file = "levels/level_01.json";
    auto doc = JsonFile::Parse(fuzz::Text(data, size), file, errors);
    if (!doc) return 0;
    auto exists = [&](const std::string& t) { return content.templates().Find(t) != nullptr; };
    auto level = LevelFile::Parse(*doc, file, map.places, exists, errors);
    if (!level) {
        fuzz::Say(errors);
        return 0;
    }
    const nlohmann::json host = {{"scene", "F_PoliceOfc"},
                                 {"objects", {{{"name", "GameManager"}, {"components", {{{"type", "GameManager"}}}}}}}};
    SceneDocument scene = SceneFile::Parse(host, "maps/police_office.json", content.templates(), errors);
    scene.places = map.places;
    LevelNodes::Add(scene, {*level}, errors);
    SceneValidator::Check(scene.roots, errors);
    fuzz::Say(errors);
    fuzz::DrainLog();
    return 0;
}
