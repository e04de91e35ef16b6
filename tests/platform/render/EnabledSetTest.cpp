#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/render/MeshRenderer.h"

namespace zs::test {
namespace {

// The renderers a frame walks are the enabled ones, once each, in the order they came on,
// however many go in between (a blast's corpses, their replacements) and however clones
// are made.
TEST(EnabledRenderers, StayInTheOrderTheyCameOnThroughHolesClonesAndRepeats) {
    Log::SetEcho(false);
    Engine engine;
    std::vector<MeshRenderer*> made;
    for (int i = 0; i < 6; ++i) made.push_back(engine.CreateObject("Crate")->AddComponent<MeshRenderer>());
    const auto walked = [] { return MeshRenderer::AllEnabled(); };
    ASSERT_EQ(walked(), made);

    made[1]->gameObject().SetActive(false);
    made[4]->SetEnabled(false);
    made[4]->SetEnabled(false);  // a second switch-off is no second leave
    EXPECT_EQ(walked(), (std::vector<MeshRenderer*>{made[0], made[2], made[3], made[5]}));

    made[1]->gameObject().SetActive(true);  // back on: at the end, not in its old place
    made[0]->SetEnabled(true);  // already on: stays where it is
    EXPECT_EQ(walked(), (std::vector<MeshRenderer*>{made[0], made[2], made[3], made[5], made[1]}));

    // A clone of an enabled renderer is a renderer of its own, even though it was copied
    // from one that already stands in the list.
    Templates::Register("EnabledSetCrate", [](Engine& e) {
        GameObject* go = e.CreateObject("EnabledSetCrate");
        go->AddComponent<MeshRenderer>();
        return go;
    });
    GameObject* a = engine.Instantiate(Templates::Find("EnabledSetCrate"), Vec3(0), QuatIdentity());
    GameObject* b = engine.Instantiate(Templates::Find("EnabledSetCrate"), Vec3(0), QuatIdentity());
    ASSERT_TRUE(a && b);
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    std::vector<MeshRenderer*> now = walked();
    EXPECT_EQ(std::count(now.begin(), now.end(), ra), 1);
    EXPECT_EQ(std::count(now.begin(), now.end(), rb), 1);

    // Objects destroyed in one frame all leave; the rest keep their order.
    engine.Destroy(a);
    engine.Destroy(&made[2]->gameObject());
    engine.Step(1.0f / 60);
    now = walked();
    EXPECT_EQ(std::count(now.begin(), now.end(), ra), 0);
    EXPECT_EQ(now, (std::vector<MeshRenderer*>{made[0], made[3], made[5], made[1], rb}));
}

}  // namespace
}  // namespace zs::test
