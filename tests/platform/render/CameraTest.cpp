#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Screen.h"

namespace zs::test {
namespace {

class CameraFixture : public ::testing::Test {
protected:
    CameraFixture() {
        Log::SetEcho(false);
        Screen::Set(1600, 900);
        GameObject* go = engine.CreateObject("Main Camera");
        // Camera::main() goes by this tag: the second camera made further down has none and is not
        // picked.
        go->SetTag("MainCamera");
        cam = go->AddComponent<Camera>();
    }
    Engine engine;
    Camera* cam;
};

TEST_F(CameraFixture, WorldToScreenAndBackRoundTrip) {
    struct Pose {
        Vec3 position;
        Vec3 euler;
        float fov;
    };
    // From plain to awkward: no turn at all, then an offset with pitch and yaw, then a roll with a
    // wide field of view.
    const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}, 60}, {{3, 2, -5}, {15, 40, 0}, 40}, {{-1, 8, 2}, {60, 200, 10}, 90}};
    // The centre, two opposite corners and one point off both axes.
    const Vec2 pixels[] = {{800, 450}, {0, 0}, {1599, 899}, {200, 700}};
    for (const Pose& p : poses) {
        cam->transform().SetPosition(p.position);
        cam->transform().SetEulerAngles(p.euler);
        cam->fieldOfView = p.fov;
        for (Vec2 px : pixels) {
            const Ray ray = cam->ScreenPointToRay(px);
            EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5);
            // The direction has unit length, so this lies 25 units along the ray. Points along one
            // ray share a pixel, so projecting it must give px back.
            const Vec3 world = ray.GetPoint(25);
            const Vec3 back = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, px.x, 0.05) << "fov " << p.fov;
            EXPECT_NEAR(back.y, px.y, 0.05);
            EXPECT_GT(back.z, 0);
            // back still carries its depth in z, which is what lets a pixel name one world point
            // instead of a whole ray.
            const Vec3 again = cam->ScreenToWorldPoint(back);
            EXPECT_NEAR(glm::distance(again, world), 0, 1e-3);
        }
    }
}

TEST_F(CameraFixture, ProjectionFollowsFieldOfViewAndFacing) {
    // At 90° vertical, a point 10 m ahead and 10 m up lies on the top edge.
    cam->fieldOfView = 90;
    Vec3 s = cam->WorldToScreenPoint({0, 10, 10});
    EXPECT_NEAR(s.x, 800, 1e-3);
    // Screen y grows upwards from the bottom edge, so the top edge is 900 and not 0.
    EXPECT_NEAR(s.y, 900, 1e-2);
    // Depth is measured along the view axis: 10 here, not the straight-line distance of about
    // 14.14.
    EXPECT_NEAR(s.z, 10, 1e-5);
    // Right is +x on the screen; behind the camera has negative depth.
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, 800);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0);
    // The GL matrices agree with the projection.
    const Vec4 clip = cam->projectionMatrix() * cam->viewMatrix() * Vec4(3, -2, 12, 1);
    // Traced by hand at 90° and 16:9: y is -2/12 = -0.167 in clip space after the divide, giving
    // 0.833 * 0.5 * 900 = 375. x is 3/12 / 1.778 = 0.141, giving 912.5.
    const Vec3 pix = cam->WorldToScreenPoint({3, -2, 12});
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 1600, pix.x, 1e-2);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 900, pix.y, 1e-2);
    // The ray starts on the near plane.
    EXPECT_NEAR(cam->ScreenPointToRay({800, 450}).origin.z, cam->nearClipPlane, 1e-5);
}

TEST_F(CameraFixture, MainIsTheEnabledTaggedCameraAndTheMaskSelectsLayers) {
    GameObject* other = engine.CreateObject("ScopeCam");
    auto* scope = other->AddComponent<Camera>();
    // A greater depth does not make a camera the main one; the tag decides.
    scope->depth = 1;
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_EQ(Camera::AllEnabled(), (std::vector<Camera*>{cam, scope}));
    cam->SetEnabled(false);
    // No fallback: scope is still enabled, yet without an enabled tagged camera the answer is
    // null, so callers have to expect it.
    EXPECT_EQ(Camera::main(), nullptr);
    cam->SetEnabled(true);
    // Clears bit 8 and leaves the other bits set, so layer 0 stays visible while layer 8 goes.
    cam->cullingMask = ~(1u << 8);
    EXPECT_TRUE(cam->Sees(0));
    EXPECT_FALSE(cam->Sees(8));
    // A layer past the 32 mask bits counts as unseen. Shifting a 32-bit value by 32 is undefined
    // in C++, so the range has to be settled before the shift.
    EXPECT_FALSE(cam->Sees(32));
}

TEST(Materials, RendererInstanceIsItsOwnAndTheSharedOneIsShared) {
    Log::SetEcho(false);
    Engine engine;
    auto shared = std::make_shared<Material>("Diode");
    auto* a = engine.CreateObject("A")->AddComponent<MeshRenderer>();
    auto* b = engine.CreateObject("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // material() gives the renderer its own copy, so this write must not reach b, which still uses
    // the shared one.
    a->material().SetFloat("_EmissionIntensity", 4);
    EXPECT_EQ(a->material().GetFloat("_EmissionIntensity"), 4);
    EXPECT_EQ(b->sharedMaterial()->GetFloat("_EmissionIntensity"), 0);
    // A float that was not set reads as 0, so HasFloat is what tells "unset" from "set to 0".
    EXPECT_FALSE(b->sharedMaterial()->HasFloat("_EmissionIntensity"));
    EXPECT_EQ(a->material().name(), "Diode (Instance)");
    // Changed after a took its copy: b follows the shared material, while a keeps the white it
    // copied earlier.
    shared->color = {1, 0, 0, 1};
    EXPECT_EQ(b->sharedMaterial()->color, Color(1, 0, 0, 1));
    EXPECT_EQ(a->material().color, Color(1, 1, 1, 1));
    // Emission drawn = colour × intensity; no intensity set means 1.
    a->material().emissionColor = {0, 1, 0, 1};
    // The colour channels are multiplied by 4, alpha is not.
    EXPECT_EQ(a->material().emission(), Color(0, 4, 0, 1));
    shared->emissionColor = {0.5f, 0, 0, 1};
    EXPECT_EQ(shared->emission(), Color(0.5f, 0, 0, 1));

    auto* lamp = engine.CreateObject("Lamp")->AddComponent<Light>();
    EXPECT_EQ(Light::AllEnabled().size(), 1u);
    // The component itself stays enabled; its inactive object is enough to take it off the list.
    lamp->gameObject().SetActive(false);
    EXPECT_TRUE(Light::AllEnabled().empty());
    EXPECT_EQ(MeshRenderer::AllEnabled().size(), 2u);
}

// Own materials of renderers that go are handed to later renderers: what a later one gets
// is a copy of its own source alone, and an instance someone still holds is never taken.
TEST(Materials, AnInstanceInRecycledStorageCopiesOnlyItsSource) {
    Log::SetEcho(false);
    Engine engine;
    auto glowing = std::make_shared<Material>("Glowing panel of the control room");
    glowing->SetFloat("_Glow", 3);
    glowing->SetFloat("_Metallic", 0.5f);
    auto plain = std::make_shared<Material>("Plain");
    plain->color = {0, 0, 1, 1};

    auto* held = engine.CreateObject("Held")->AddComponent<MeshRenderer>();
    held->SetSharedMaterial(glowing);
    held->material().color = {1, 0, 0, 1};
    // After material() has run, sharedMaterial() returns that instance, so kept is a second owner
    // that outlives the renderer.
    const std::shared_ptr<Material> kept = held->sharedMaterial();
    auto* gone = engine.CreateObject("Gone")->AddComponent<MeshRenderer>();
    gone->SetSharedMaterial(glowing);
    // Marks the storage with values neither source has, so leftovers would show up in the next
    // instance.
    gone->material().SetFloat("_Extra", 9);
    gone->material().emissionColor = {0, 1, 0, 1};
    // Kept for its address alone: it is compared after the owner is destroyed, not read through.
    const Material* goneStorage = &gone->material();
    // Destroyed first, so its instance would be a candidate for reuse too if kept did not still
    // hold it.
    engine.DestroyImmediate(&held->gameObject());
    engine.DestroyImmediate(&gone->gameObject());

    auto* fresh = engine.CreateObject("Fresh")->AddComponent<MeshRenderer>();
    fresh->SetSharedMaterial(plain);
    Material& m = fresh->material();
    ASSERT_EQ(&m, goneStorage);  // the same storage, or this test shows nothing
    EXPECT_EQ(m.name(), "Plain (Instance)");
    EXPECT_EQ(m.color, Color(0, 0, 1, 1));
    EXPECT_EQ(m.emissionColor, Color(0, 0, 0, 1));
    // Neither the floats copied from glowing nor the added _Extra may survive the reuse.
    EXPECT_TRUE(m.floats().empty());

    auto* other = engine.CreateObject("Other")->AddComponent<MeshRenderer>();
    other->SetSharedMaterial(plain);
    EXPECT_NE(&other->material(), kept.get());
    // The held instance keeps its name, its red and its copied float after its renderer is gone
    // and two more have asked for materials.
    EXPECT_EQ(kept->name(), "Glowing panel of the control room (Instance)");
    EXPECT_EQ(kept->color, Color(1, 0, 0, 1));
    EXPECT_EQ(kept->GetFloat("_Glow"), 3);
}

// Storage made ahead for clones of several templates: each warm-up adds the instances its
// clones will own, rather than taking back what the one before gave up, so the clones of
// all of them alive at once find theirs.
TEST(Materials, WarmUpsOfSeveralTemplatesEachLeaveTheirOwnInstances) {
    Log::SetEcho(false);
    Engine engine;
    const auto tinted = [](const char* name, Color c) {
        Templates::Register(name, [name, c](Engine& e) {
            GameObject* go = e.CreateObject(name);
            go->AddComponent<MeshRenderer>()->material().color = c;  // its own instance, as a colour field makes
            return go;
        });
        return Templates::Find(name);
    };
    const Template* red = tinted("WarmRedCrate", {1, 0, 0, 1});
    const Template* blue = tinted("WarmBlueCrate", {0, 0, 1, 1});
    const std::size_t before = Material::SpareCount();
    engine.WarmClones(red, 3);
    engine.WarmClones(blue, 2);
    EXPECT_EQ(Material::SpareCount(), before + 5);
    for (int i = 0; i < 3; ++i) engine.Instantiate(red, Vec3(0), QuatIdentity());
    for (int i = 0; i < 2; ++i) engine.Instantiate(blue, Vec3(0), QuatIdentity());
    EXPECT_EQ(Material::SpareCount(), before) << "every clone took a waiting instance";
}

}  // namespace
}  // namespace zs::test
