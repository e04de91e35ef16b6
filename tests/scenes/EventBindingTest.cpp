// Content binds controls' events to operations by name; the calls reach the component
// the path names, with their fixed arguments, and stop once it is gone.

#include <gtest/gtest.h>

#include "SceneTestKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/PressListeners.h"
#include "scenes/SceneFile.h"
#include "scenes/SceneLoader.h"

namespace zs::test {
namespace {

TEST(EventBinding, ClickAndPressCallTheNamedOperations) {
    Log::SetEcho(false);
    ContentErrors errors;
    TemplateLibrary lib;
    lib.Add(nlohmann::json::parse(
                R"({"templates": {"Panel": {"name": "Panel", "components": [{"type": "Crate"}],
        "children": [{"name": "Btn", "components": [{"type": "Button", "refs": {"onClick": [
            {"object": ".", "component": "Crate", "op": "Bump"},
            {"object": ".", "component": "Crate", "op": "Add", "args": [10]}]}}]}]}}})"),
            "t.json", errors);
    auto doc = SceneFile::Parse(nlohmann::json::parse(R"({"objects": [
        {"template": "Panel"},
        {"name": "Fire", "components": [{"type": "PressListeners", "refs": {
            "onDown": [{"object": "Panel", "component": "Crate", "op": "Add", "args": [100]}],
            "onUp": [{"object": "Panel", "component": "Crate", "op": "Bump"}]}}]}]})"),
                                "s.json", lib, errors);
    Engine engine;
    SceneLoader::Build(engine, doc, errors);
    Crate* crate = engine.Find("Panel")->GetComponent<Crate>();
    auto* button = engine.Find("Panel/Btn")->GetComponent<Button>();
    button->Click();
    EXPECT_EQ(crate->count, 11);  // paths inside a template start at its root

    auto* press = engine.Find("Fire")->GetComponent<PressListeners>();
    press->OnPointerDown({});
    EXPECT_EQ(crate->count, 111);
    EXPECT_TRUE(press->held());
    press->OnPointerUp({});
    press->OnPointerUp({});  // one release per press
    EXPECT_EQ(crate->count, 112);
    press->OnPointerDown({});
    engine.Find("Fire")->SetActive(false);  // hidden while held: released
    EXPECT_EQ(crate->count, 213);

    engine.Destroy(engine.Find("Panel"));
    engine.RunFrames(1, 0.02f);
    press->OnPointerDown({});  // the target is gone: nothing to call, no crash
}

}  // namespace
}  // namespace zs::test
