// Primitive meshes and the view/projection: the left-handed world must come out with +X on
// the right, +Y up, outward faces kept by the culling, and culling spheres right.

#include <gtest/gtest.h>

#include "platform/render/CameraMatrices.h"
#include "platform/render/Frustum.h"
#include "platform/render/PrimitiveMesh.h"

namespace zs {
namespace {

struct Extent {
    MeshKind kind;
    // Becomes the suffix of the test's name, so it may hold only characters that googletest
    // accepts there.
    const char* name;
    Vec3 min, max;
};

class PrimitiveShape : public ::testing::TestWithParam<Extent> {};

TEST_P(PrimitiveShape, SizeNormalsAndWindingAgree) {
    const Extent& e = GetParam();
    const MeshData m = PrimitiveMesh::Build(e.kind);
    // Fatal, since the triangle loop would pass without checking anything on an empty mesh.
    ASSERT_FALSE(m.indices.empty());
    // The triangle loop reads t + 1 and t + 2, so an incomplete last triangle would take it past
    // the end.
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Starts inside out, so the first vertex sets both bounds.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        // The radius is measured from the mesh origin; a vertex outside it could vanish at the
        // edge of the view when the sphere is culled.
        EXPECT_LE(glm::length(v.position), m.boundingRadius + 1e-4f);
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(lo[i], e.min[i], 1e-3f) << "axis " << i;
        EXPECT_NEAR(hi[i], e.max[i], 1e-3f) << "axis " << i;
    }
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        const MeshVertex& b = m.vertices[m.indices[t + 1]];
        const MeshVertex& c = m.vertices[m.indices[t + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // The cross product gives the side the index order faces, which must agree with the
        // normals. Summing three normals suits curved shapes, where the corners differ. A triangle
        // without area gives 0 and fails too.
        ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveShape,
    ::testing::Values(Extent{MeshKind::Box, "Box", Vec3(-0.5f), Vec3(0.5f)},
                      Extent{MeshKind::Sphere, "Sphere", Vec3(-0.5f), Vec3(0.5f)},
                      Extent{MeshKind::Capsule, "Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      Extent{MeshKind::Cylinder, "Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      Extent{MeshKind::Plane, "Plane", {-5, 0, -5}, {5, 0, 5}},
                      Extent{MeshKind::Quad, "Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The quad faces -Z, towards a camera that looks along +Z. Both shapes are flat, so one vertex
// speaks for the face.
TEST(PrimitiveShape, FlatOnesFaceUpAndTowardsTheCamera) {
    EXPECT_EQ(PrimitiveMesh::Build(MeshKind::Plane).vertices[0].normal, Vec3(0, 1, 0));
    EXPECT_EQ(PrimitiveMesh::Build(MeshKind::Quad).vertices[0].normal, Vec3(0, 0, -1));
}

// Camera 5 m back, turned 30° about Y: the test works in the camera's frame so a wrong
// inverse or a lost rotation shows too.
struct ViewFixture : ::testing::Test {
    // Must stay above vp, which reads it: members are initialised in order of declaration.
    Mat4 pose = glm::translate(Mat4(1.0f), Vec3(1, 2, -5)) * glm::mat4_cast(EulerToQuat({0, 30, 0}));
    Mat4 vp = CameraMatrices::Projection(60, 16.0f / 9.0f, 0.3f, 100) * CameraMatrices::View(pose);
    // Goes from camera space to world through pose, then through the view, which has to undo pose,
    // and the projection. The divide needs a w other than 0, so the point must not lie in the
    // camera's own plane; the tests here stay at a depth of 0.3 or more.
    Vec3 Ndc(Vec3 cameraLocal) const {
        const Vec4 w = pose * Vec4(cameraLocal, 1);
        const Vec4 c = vp * w;
        return Vec3(c) / c.w;
    }
};

TEST_F(ViewFixture, RightUpAndForwardLandWhereAPlayerExpects) {
    EXPECT_NEAR(Ndc({0, 0, 10}).x, 0, 1e-5f);
    // The expected value is 0.1 / (tan 30° * 16/9), about 0.097, so the limit of 0.05 tests the
    // side with room to spare.
    EXPECT_GT(Ndc({1, 0, 10}).x, 0.05f);   // +X right
    EXPECT_LT(Ndc({-1, 0, 10}).x, -0.05f);
    EXPECT_GT(Ndc({0, 1, 10}).y, 0.05f);   // +Y up
    EXPECT_LT(Ndc({0, 0, 1}).z, Ndc({0, 0, 50}).z);  // nearer is shallower
    // The near plane maps to -1 and the far plane to 1, the depth range OpenGL uses by default.
    EXPECT_NEAR(Ndc({0, 0, 0.3f}).z, -1, 1e-4f);
    EXPECT_NEAR(Ndc({0, 0, 100}).z, 1, 1e-4f);
}

TEST_F(ViewFixture, AFaceSeenFromOutsideRunsClockwiseOnScreen) {
    // The box face towards the camera, built as PrimitiveMesh builds it.
    const MeshData box = PrimitiveMesh::Build(MeshKind::Box);
    int facing = 0;
    for (std::size_t t = 0; t < box.indices.size(); t += 3) {
        const MeshVertex& a = box.vertices[box.indices[t]];
        // Keeps the face turned to the camera. The box is placed in the camera's frame, so it
        // turns along with the camera and shows this face squarely.
        if (a.normal != Vec3(0, 0, -1)) continue;
        const Vec3 at{0, 0, 4};
        const Vec3 p0 = Ndc(at + a.position), p1 = Ndc(at + box.vertices[box.indices[t + 1]].position),
                   p2 = Ndc(at + box.vertices[box.indices[t + 2]].position);
        // Twice the triangle's area, negative when clockwise with y up. For (0,0), (0,1), (1,1) it
        // is 0 * 1 - 1 * 1 = -1: up, then right.
        const float signedArea = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
        EXPECT_LT(signedArea, 0) << "counter-clockwise: glFrontFace(GL_CW) would cull it";
        ++facing;
    }
    // A square face is two triangles; this also catches the case where the filter matched nothing.
    EXPECT_EQ(facing, 2);
}

struct SphereCase {
    const char* what;
    // Given in the camera's frame; the test moves it to world space through pose before asking the
    // frustum.
    Vec3 cameraLocal;
    float radius;
    bool visible;
};

// ViewFixture is already a ::testing::Test, so only the parameter interface is added:
// TestWithParam would bring in a second Test base.
class FrustumCull : public ViewFixture, public ::testing::WithParamInterface<SphereCase> {};

TEST_P(FrustumCull, KeepsWhatTouchesTheView) {
    const SphereCase& c = GetParam();
    const Frustum f(vp);
    EXPECT_EQ(f.Intersects(Vec3(pose * Vec4(c.cameraLocal, 1)), c.radius), c.visible) << c.what;
}

// The near plane is 0.3 ahead, so a centre at z = -3 is 3.3 away from it: radius 3.5 reaches,
// radius 1 does not. At x = -11.5 the centre is 1.24 past the edge sideways but about 0.86 from
// the slanted plane, which lies between the radii 0.5 and 2.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrustumCull,
    ::testing::Values(SphereCase{"ahead", {0, 0, 10}, 0.5f, true},
                      SphereCase{"behind", {0, 0, -3}, 1, false},
                      SphereCase{"behind but large enough to reach the near plane", {0, 0, -3}, 3.5f, true},
                      SphereCase{"far beyond the far plane", {0, 0, 120}, 5, false},
                      SphereCase{"off to the right", {40, 0, 10}, 1, false},
                      // The left edge is at x = -10.26 at 10 m (60° high, 16:9).
                      SphereCase{"just past the left edge, radius reaching in", {-11.5f, 0, 10}, 2.5f, true},
                      SphereCase{"just past the left edge, too small", {-11.5f, 0, 10}, 0.5f, false},
                      SphereCase{"above", {0, 30, 10}, 1, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace zs
