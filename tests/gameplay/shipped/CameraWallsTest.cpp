// The camera with the shipped rig on the shipped maps: whatever the wall tests do, it never
// ends up inside a wall, behind one or inside the character; the character stays in view
// where there is room behind it, and it never covers the crosshair or the zombie ahead.

#include <algorithm>
#include <cmath>

#include "ShippedLevel.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Screen.h"

namespace shipped_test {
namespace {

constexpr float kBodyRadius = 0.35f;  // the rig's capsule
constexpr float kBodyHeight = 1.8f;
constexpr float kHeadClear = 0.4f;    // the head's radius (0.13 m) and a margin on screen

// Distance from point p to the segment a-b.
float ToSegment(zs::Vec3 p, zs::Vec3 a, zs::Vec3 b) {
    const zs::Vec3 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

// Closest distance between the segments p0-p1 and q0-q1, by sampling the first (fine enough
// for metres of view line against a body).
float SegmentToSegment(zs::Vec3 p0, zs::Vec3 p1, zs::Vec3 q0, zs::Vec3 q1) {
    float best = 1e9f;
    for (int i = 0; i <= 200; ++i) best = std::min(best, ToSegment(p0 + (p1 - p0) * (i / 200.0f), q0, q1));
    return best;
}

struct Worst {
    int insideWall = 0;       // frames the camera overlapped static geometry
    int behindWall = 0;       // frames a wall stood between the camera and the head
    int insideBody = 0;       // frames it was in the character's capsule or ahead of its axis
    int headOutOfView = 0;    // frames the head was not on screen
    int crosshairOnBody = 0;  // frames the screen centre's line passed through the body
    int zombieCovered = 0;    // frames the character stood between the camera and the zombie's head
    std::string where;
};

void Check(ShippedLevel& s, Worst& w, bool needsView, const ZombieController* zombie) {
    const zs::Camera* cam = s.camera();
    const Playercontrol* pc = s.pc();
    ASSERT_TRUE(cam && pc && pc->head);
    const zs::Vec3 c = cam->transform().position();
    const zs::Vec3 feet = s.Feet();
    const zs::Vec3 head = pc->head->transform().position();
    std::string names;
    if (StaticOverlaps(c, 0.1f, &names) > 0) {
        ++w.insideWall;
        w.where = names;
    }
    zs::RaycastHit h;
    const zs::Vec3 toCam = c - head;
    if (zs::Physics::SphereCastStatic(head, 0.01f, toCam, h, glm::length(toCam))) ++w.behindWall;
    zs::Vec3 behind = -s.rig()->transform().forward();
    behind.y = 0;
    behind = glm::normalize(behind);
    const zs::Vec3 axisLo = feet + zs::Vec3(0, kBodyRadius, 0), axisHi = feet + zs::Vec3(0, kBodyHeight - kBodyRadius, 0);
    // Inside the capsule, or out in front of the chest (facing back at the character).
    if (ToSegment(c, axisLo, axisHi) < kBodyRadius || glm::dot(c - feet, behind) < -kBodyRadius) ++w.insideBody;
    const zs::Vec3 sp = cam->WorldToScreenPoint(head);
    if (needsView && (sp.z < cam->nearClipPlane || sp.x < 0 || sp.y < 0 || sp.x > zs::Screen::width() ||
                      sp.y > zs::Screen::height()))
        ++w.headOutOfView;
    // The screen centre's line, and the line to the zombie ahead, pass clear of the body
    // and the head (the head sits on the axis, 0.13 m round).
    auto covered = [&](zs::Vec3 to) {
        return SegmentToSegment(c, to, axisLo, axisHi) < kBodyRadius || SegmentToSegment(c, to, head, head) < kHeadClear;
    };
    const zs::Vec3 f = cam->transform().forward();
    if (covered(c + f * 20.0f)) ++w.crosshairOnBody;
    if (zombie && zombie->_gHead && covered(zombie->_gHead->transform().position())) ++w.zombieCovered;
}

void Watch(ShippedLevel& s, float seconds, Worst& w, bool needsView, const ZombieController* zombie) {
    for (int i = 0; i < static_cast<int>(seconds / ShippedLevel::kFrame); ++i) {
        s.Run(ShippedLevel::kFrame);
        Check(s, w, needsView, zombie);
    }
}

struct WallCase {
    const char* name;
    int level;        // its map
    zs::Vec3 feet;    // where the character starts
    float yaw;        // facing, degrees (0: +z)
    float walk;       // joystick forward (-1 backs up)
    bool zombieAhead;
    bool needsView;   // room behind it for the camera to show the character
};

void PrintTo(const WallCase& k, std::ostream* os) { *os << k.name; }

class CameraAtWalls : public ::testing::TestWithParam<WallCase> {};

TEST_P(CameraAtWalls, NeverInAWallBehindOneOrInTheCharacter) {
    const WallCase& k = GetParam();
    ShippedLevel s(k.level);
    s.Place(k.feet, k.yaw, 0);
    const ZombieController* zombie = nullptr;
    if (k.zombieAhead) {
        // In the line of the crosshair and the wall tests: off the character's shoulder.
        const zs::Transform& r = s.rig()->transform();
        const float shoulder = glm::dot(s.cam()->RayPos->transform().position() - r.position(), r.right());
        zombie = s.Zombie(k.feet + r.forward() * 1.3f + r.right() * shoulder);
    }
    s.Run(1);
    if (k.walk != 0) s.input().SetAxis("Vertical", k.walk);
    Worst w;
    Watch(s, 2.5f, w, k.needsView, zombie);
    s.input().ClearAxis("Vertical");
    Watch(s, 1.0f, w, k.needsView, zombie);
    EXPECT_EQ(w.insideWall, 0) << "inside " << w.where;
    EXPECT_EQ(w.behindWall, 0);
    EXPECT_EQ(w.insideBody, 0);
    EXPECT_EQ(w.headOutOfView, 0);
    EXPECT_EQ(w.crosshairOnBody, 0);
    EXPECT_EQ(w.zombieCovered, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedMaps, CameraAtWalls,
    ::testing::Values(
        // Police office, lobby: the south outer wall 2 m ahead, walked into.
        WallCase{"OfficeWalkIntoTheSouthWall", 1, {5, 0, -19.5f}, 180, 1, false, true},
        // The south-west corner of the evidence store, backed into.
        WallCase{"OfficeBackIntoACorner", 1, {-28.6f, 0, -20.6f}, 45, -1, false, false},
        // Backing up to the lobby's south wall with a zombie a step ahead.
        WallCase{"OfficeZombieAheadWallBehind", 1, {3, 0, -20.4f}, 0, -1, true, false},
        // Car park: the west wall walked into, a zombie ahead in the open.
        WallCase{"ParkWalkIntoTheWestWall", 2, {-29.5f, 0, 4}, -90, 1, false, true},
        WallCase{"ParkZombieAheadInTheOpen", 2, {-20, 0, -10}, 0, 0, true, true},
        // Railway: the north outer wall walked into.
        WallCase{"RailwayWalkIntoTheNorthWall", 3, {10, 0, 17.5f}, 0, 1, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shipped_test
