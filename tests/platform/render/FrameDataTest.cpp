// The CPU side of a frame: which lights shade, how instances batch and sort, and how
// poses blend between fixed steps.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/CameraMatrices.h"
#include "platform/render/LightSelection.h"
#include "platform/render/PoseHistory.h"
#include "platform/render/RenderBatcher.h"

namespace zs {
namespace {

// The scale acts first and the move second, so the object lands exactly at p whatever its size.
// Column 3 of the result holds the position, which the tests read back as model[3].
Mat4 At(Vec3 p, float scale = 1) { return glm::scale(glm::translate(Mat4(1.0f), p), Vec3(scale)); }

// Camera at the origin looking along +Z.
const Mat4 kViewProjection = CameraMatrices::Projection(60, 1, 0.3f, 100) * CameraMatrices::View(Mat4(1.0f));
// Reads the matrix above while being initialised. Globals in one source file are set up in order
// of declaration, so this has to stay below it.
const Frustum kView(kViewProjection);

LightData Point(Vec3 p, float intensity = 1, float range = 5) {
    return {LightKind::Point, p, {0, 0, 1}, {1, 1, 1}, intensity, range};
}

TEST(LightSelectionTest, SunIsTheBrightestDirectionalAndLocalsAreTheNearestInView) {
    // The brighter directional light stands second, so picking the first one found would fail.
    // Five locals qualify, at distances 5, 8.06, 12, 20.02 and 30, and they are listed out of
    // order to make the sort matter.
    std::vector<LightData> lights = {
        {LightKind::Directional, {}, {0, -1, 0}, {1, 1, 1}, 0.3f},
        {LightKind::Directional, {}, {0, -1, 1}, {1, 1, 1}, 0.8f},
        Point({0, 0, 30}), Point({0, 0, 5}), Point({0, 0, 12}),
        Point({0, 0, 2}, 0),            // switched off: intensity 0
        Point({0, 0, 3}, 1, 0),         // no range
        Point({0, 0, -20}),             // behind the camera, out of reach
        Point({1, 0, 8}), Point({0, 1, 20})};
    LightSet set;
    // With room for three, the nearest win: 5, then (1, 0, 8) at 8.06, then 12.
    LightSelection::Select(lights, {0, 0, 0}, kView, 3, set);
    ASSERT_NE(set.sun, nullptr);
    EXPECT_FLOAT_EQ(set.sun->intensity, 0.8f);
    ASSERT_EQ(set.local.size(), 3u);
    EXPECT_EQ(set.local[0]->position, Vec3(0, 0, 5));
    EXPECT_EQ(set.local[1]->position, Vec3(1, 0, 8));
    EXPECT_EQ(set.local[2]->position, Vec3(0, 0, 12));
    // The same set is filled again, so Select has to replace the old result: appending would give
    // 8 locals instead of 5.
    LightSelection::Select(lights, {0, 0, 0}, kView, LightSelection::kMaxLocalLights, set);
    EXPECT_EQ(set.local.size(), 5u);  // the off, rangeless and out-of-view ones never count
}

// Of the 74 instances pushed, 72 are drawn: 50 boxes, 20 capsules, the unlit box and the plane.
// They form four batches, since the unlit box cannot join the lit ones although it shares their
// mesh.
TEST(RenderBatcherTest, OneBatchPerMaterialAndMeshAndCulledOnesLeftOut) {
    std::vector<MeshInstance> m;
    for (int i = 0; i < 50; ++i) m.push_back({MeshKind::Box, MaterialKind::Lit, At({0, 0, 5.0f + i})});
    for (int i = 0; i < 20; ++i) m.push_back({MeshKind::Capsule, MaterialKind::Lit, At({0, 0, 4.0f + i})});
    m.push_back({MeshKind::Box, MaterialKind::Unlit, At({0, 0, 6})});
    m.push_back({MeshKind::Sphere, MaterialKind::Lit, At({0, 0, -10})});  // behind: culled
    m.push_back({MeshKind::Sphere, MaterialKind::Lit, At({0, 0, 10}), {1, 1, 1, 0}});  // invisible
    // The plane mesh spans -5 to 5, so at scale 3 it reaches from -8 to -8 + 15 = 7 along z, well
    // into the view.
    m.push_back({MeshKind::Plane, MaterialKind::Lit, At({0, -1, -8}, 3)});  // behind, but big: kept
    RenderBatcher b;
    b.Build(m, kViewProjection, {0, 0, 0});
    ASSERT_EQ(b.batches().size(), 4u);
    // Counts the sphere behind the camera alone; the one with alpha 0 is dropped as well but not
    // counted as culled.
    EXPECT_EQ(b.culled(), 1u);
    EXPECT_EQ(b.instances().size(), 72u);
    std::size_t covered = 0;
    for (const DrawBatch& d : b.batches()) {
        // A batch starts where the previous ones end: first is an offset into the one shared
        // instance array, so a gap or overlap would draw the wrong instances.
        EXPECT_EQ(d.first, covered);  // contiguous, no gaps
        covered += d.count;
        EXPECT_NE(d.material, MaterialKind::Transparent);
    }
    EXPECT_EQ(b.batches()[0].count, 50u);  // lit boxes in one draw
    EXPECT_EQ(b.batches().back().material, MaterialKind::Unlit);
    EXPECT_EQ(b.instances().back().emission.w, 1.0f);  // unlit flag reaches the shader
    // Opaque instances run front to back in their batch.
    for (std::uint32_t i = 1; i < 50; ++i) EXPECT_LT(b.instances()[i - 1].model[3].z, b.instances()[i].model[3].z);
}

// Sorted by distance the transparent ones are sphere 30, sphere 20, box 10, sphere 5. The last
// sphere cannot join the first two, since drawing it before the box would blend them in the wrong
// order, so three batches follow the lit one.
TEST(RenderBatcherTest, TransparentOnesComeLastFarthestFirstSplitWhereTheMeshChanges) {
    std::vector<MeshInstance> m = {{MeshKind::Sphere, MaterialKind::Transparent, At({0, 0, 5})},
                                   {MeshKind::Box, MaterialKind::Lit, At({0, 0, 6})},
                                   {MeshKind::Sphere, MaterialKind::Transparent, At({0, 0, 20})},
                                   {MeshKind::Box, MaterialKind::Transparent, At({0, 0, 10})},
                                   {MeshKind::Sphere, MaterialKind::Transparent, At({0, 0, 30})}};
    RenderBatcher b;
    b.Build(m, kViewProjection, {0, 0, 0});
    ASSERT_EQ(b.batches().size(), 4u);
    EXPECT_EQ(b.batches()[0].material, MaterialKind::Lit);
    const std::vector<std::pair<MeshKind, std::uint32_t>> expected = {
        {MeshKind::Sphere, 2}, {MeshKind::Box, 1}, {MeshKind::Sphere, 1}};
    // The offset of 1 steps over the opaque batch at the front; the instance loop below starts at
    // 1 for the same reason.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(b.batches()[i + 1].mesh, expected[i].first);
        EXPECT_EQ(b.batches()[i + 1].count, expected[i].second);
    }
    std::vector<float> z;
    for (std::size_t i = 1; i < b.instances().size(); ++i) z.push_back(b.instances()[i].model[3].z);
    // Exact comparison works because these whole numbers pass through the translation unchanged.
    EXPECT_EQ(z, (std::vector<float>{30, 20, 10, 5}));
}

TEST(RenderBatcherTest, NormalMatrixKeepsNormalsUpright_UnderNonUniformScale) {
    // Read from right to left: a 45° turn about Z, then the uneven scale, then the move to z = 5.
    // Because the scale comes after the turn, it acts along the world axes and not the box's own.
    const Mat4 squashed = glm::scale(At({0, 0, 5}), Vec3(4, 0.25f, 1)) * glm::mat4_cast(EulerToQuat({0, 0, 45}));
    RenderBatcher b;
    b.Build({{MeshKind::Box, MaterialKind::Lit, squashed}}, kViewProjection, {0, 0, 0});
    ASSERT_EQ(b.instances().size(), 1u);
    const auto& d = b.instances()[0];
    // Takes the xyz part of the three normal columns; the fourth component is not part of the 3x3
    // matrix.
    const glm::mat3 n(Vec3(d.normal[0]), Vec3(d.normal[1]), Vec3(d.normal[2]));
    // A surface tangent mapped by the model stays perpendicular to the mapped normal.
    const Vec3 tangent(1, -1, 0), normal(1, 1, 0);
    // Tangent and normal start perpendicular (1 * 1 - 1 * 1 = 0) and must stay so. Reducing the
    // model to 3x3 drops its translation, which has no meaning for directions.
    EXPECT_NEAR(glm::dot(glm::mat3(squashed) * tangent, n * normal), 0, 1e-4f);
}

class PoseHistoryTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    Engine engine;
    // Declared after the engine, so it is destroyed first, while the objects it tracks still
    // exist.
    PoseHistory poses;
};

TEST_F(PoseHistoryTest, BlendsBetweenFixedStepsAndShowsOtherMovesAtOnce) {
    GameObject* mover = engine.CreateObject("Mover");
    GameObject* child = engine.CreateObject("Child", &mover->transform());
    child->transform().SetLocalPosition({0, 1, 0});
    // The child is not tracked itself; it must follow the blended pose of its parent.
    poses.Track(mover);
    poses.Capture();
    mover->transform().SetPositionAndRotation({10, 0, 0}, EulerToQuat({0, 90, 0}));  // one fixed step's move
    // The second capture makes the first one the older pose, so blending now runs from x = 0 to x
    // = 10 and from 0° to 90°.
    poses.Capture();

    const Mat4 half = poses.Pose(mover->transform(), 0.5f);
    EXPECT_NEAR(half[3].x, 5, 1e-4f);
    // The w of 0 keeps the translation out, leaving the direction alone. Half of the 90° turn is
    // 45°, whose sine is sqrt(0.5).
    const Vec3 forward = glm::normalize(Vec3(half * Vec4(0, 0, 1, 0)));
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f);  // halfway through the turn
    // The child sits on the parent's turning axis, so the turn does not move it: it lands at (5,
    // 1, 0).
    const Mat4 childHalf = poses.Pose(child->transform(), 0.5f);
    EXPECT_NEAR(childHalf[3].x, 5, 1e-4f);
    EXPECT_NEAR(childHalf[3].y, 1, 1e-4f);
    // A blend of 0 shows the older capture, not the newer one.
    EXPECT_NEAR(poses.Pose(mover->transform(), 0)[3].x, 0, 1e-4f);

    mover->transform().SetPosition({20, 0, 0});  // moved outside a fixed step
    // The live pose no longer matches the last capture, so it is returned unblended and can be
    // compared exactly. Blending would make a teleport look like a slide.
    EXPECT_EQ(poses.Pose(mover->transform(), 0.5f), mover->transform().localToWorld());
    GameObject* untracked = engine.CreateObject("Still");
    EXPECT_EQ(poses.Pose(untracked->transform(), 0.5f), untracked->transform().localToWorld());
}

TEST_F(PoseHistoryTest, DestroyedObjectsDropOut) {
    GameObject* a = engine.CreateObject("A");
    poses.Track(a);
    poses.Capture();
    EXPECT_EQ(poses.size(), 1u);
    engine.DestroyImmediate(a);
    // The dead object is dropped at the next capture, which must therefore cope with an entry
    // whose object is already destroyed.
    poses.Capture();
    EXPECT_EQ(poses.size(), 0u);
}

}  // namespace
}  // namespace zs
