/*
 * Holds the shared Awake journal, the fixture path, the names under which content reaches Crate's
 * members, and the code-built "Lamp" template.
 */
#include "SceneTestKit.h"

#include "platform/engine/Reflect.h"
#include "platform/engine/Templates.h"

namespace zs::test {

// The list lasts for the whole run, so a test must clear it before counting.
std::vector<std::string>& awakened() {
    static std::vector<std::string> list;
    return list;
}

std::filesystem::path FixtureContent() { return std::filesystem::path(ZS_SOURCE_DIR) / "tests/scenes/fixtures/content"; }

ZS_REFLECT(Crate) {
    t.field("count", &Crate::count);
    t.field("mass", &Crate::mass);
    t.field("loose", &Crate::loose);
    t.field("label", &Crate::label);
    t.field("size", &Crate::size);
    t.field("codes", &Crate::codes);
    t.field("buddy", &Crate::buddy);
    t.field("stack", &Crate::stack);
    t.op("Bump", &Crate::Bump);
    t.op("Add", &Crate::Add);
}

ZS_REFLECT(Marker) {}

}  // namespace zs::test

namespace zs::test {

// "Bulb" is created under the lamp's transform, and the lamp is returned as the root.
void RegisterLamp() {
    Templates::Register("Lamp", [](Engine& e) {
        GameObject* lamp = e.CreateObject("Lamp");
        e.CreateObject("Bulb", &lamp->transform())->AddComponent<Crate>();
        return lamp;
    });
}

}  // namespace zs::test
