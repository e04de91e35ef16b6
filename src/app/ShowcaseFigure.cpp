/*
 * Builds a walking figure from scaled primitives and appends it as mesh instances, keeping no
 * state between calls. The frames are nested: the root carries the body, the body carries the
 * torso and hips, and the torso carries the head and shoulders.
 */
#include "app/ShowcaseFigure.h"

#include <cmath>

namespace zs {
namespace {

// The position is in the parent's axes; the rotation turns only what is placed in the returned
// frame.
Mat4 Pose(const Mat4& parent, Vec3 position, Vec3 eulerDegrees) {
    Mat4 m = glm::translate(parent, position);
    return m * glm::mat4_cast(EulerToQuat(eulerDegrees));
}

// Scales a copy of the frame, so child parts placed in the same frame are not stretched. The 14
// calls per figure and the two shadow discs make up kParts.
void Part(std::vector<MeshInstance>& out, MeshKind mesh, const Mat4& frame, Vec3 scale, Vec4 colour,
          Vec3 emission = {0, 0, 0}) {
    out.push_back({mesh, MaterialKind::Lit, glm::scale(frame, scale), colour, emission});
}

}  // namespace

void ShowcaseFigure::Append(const Mat4& root, float phase, const FigureLook& look,
                            std::vector<MeshInstance>& out) {
    // Degrees, within 28 either way. At phase 0 the legs are together and the body is at its
    // highest, 0.04; at a quarter cycle the legs are furthest apart and the bob is 0.
    const float swing = std::sin(phase) * 28.0f;
    const float bob = std::abs(std::cos(phase)) * 0.04f;
    const Mat4 body = glm::translate(root, Vec3(0, bob, 0));
    const Vec4 dark{0.12f, 0.10f, 0.09f, 1};
    // A soft blob shadow (two see-through discs) grounds the figure without a shadow map.
    for (const auto& [r, a] : {std::pair{0.95f, 0.22f}, {0.6f, 0.3f}})
        out.push_back({MeshKind::Cylinder, MaterialKind::Transparent,
                       glm::scale(glm::translate(root, Vec3(0, 0.015f, 0)), Vec3(r, 0.004f, r)), {0, 0, 0, a}});

    Part(out, MeshKind::Box, Pose(body, {0, 0.95f, 0}, {0, 0, 0}), {0.36f, 0.2f, 0.22f}, look.trousers);
    const Mat4 torso = Pose(body, {0, 1.28f, 0.03f}, {14, 0, std::sin(phase) * 4});
    Part(out, MeshKind::Capsule, torso, {0.44f, 0.3f, 0.27f}, look.shirt);

    const Mat4 head = Pose(torso, {0.03f, 0.44f, 0.1f}, {10, 0, 12});
    Part(out, MeshKind::Sphere, head, {0.26f, 0.28f, 0.26f}, look.skin);
    for (float side : {-1.0f, 1.0f})
        Part(out, MeshKind::Sphere, Pose(head, {side * 0.06f, 0.03f, 0.115f}, {0, 0, 0}), Vec3(0.05f),
             {1, 0.8f, 0.4f, 1}, look.eyes);
    Part(out, MeshKind::Box, Pose(head, {0, -0.07f, 0.115f}, {0, 0, 0}), {0.11f, 0.035f, 0.03f},
         {0.35f, 0.05f, 0.05f, 1});

    // Arms reach forward, one a little higher, swaying against the legs.
    for (float side : {-1.0f, 1.0f}) {
        const Mat4 shoulder = Pose(torso, {side * 0.25f, 0.2f, 0.02f},
                                   {-78.0f + side * 6.0f - swing * 0.25f * side, side * -6.0f, 0});
        // The shoulder's steep turn about X swings its -Y axis forward, so moving down in this
        // frame reaches ahead.
        const Mat4 arm = glm::translate(shoulder, Vec3(0, -0.3f, 0));
        Part(out, MeshKind::Capsule, arm, {0.11f, 0.3f, 0.11f}, look.shirt);
        Part(out, MeshKind::Sphere, glm::translate(arm, Vec3(0, -0.34f, 0)), Vec3(0.12f), look.skin);
    }
    for (float side : {-1.0f, 1.0f}) {
        // The side flips the sign, so the legs swing in opposition. The foot's centre ends at 0.9
        // - 0.86 = 0.04, half its box height, which rests a straight leg's sole at body level 0.
        const Mat4 hip = Pose(body, {side * 0.1f, 0.9f, 0}, {swing * side, 0, 0});
        Part(out, MeshKind::Capsule, glm::translate(hip, Vec3(0, -0.44f, 0)), {0.15f, 0.44f, 0.15f}, look.trousers);
        Part(out, MeshKind::Box, glm::translate(hip, Vec3(0, -0.86f, 0.06f)), {0.13f, 0.08f, 0.24f}, dark);
    }
}

}  // namespace zs
