// A crowd presses the character against each outer wall of each shipped map: it may be
// pinned, never pushed into or through the wall. A character that leaves the map all the
// same is put back where it last stood.

#include <cmath>

#include "ShippedLevel.h"
#include "platform/engine/Log.h"

namespace shipped_test {
namespace {

constexpr float kRadius = 0.35f;  // the rig's capsule

struct WallCase {
    const char* name;
    int level;
    zs::Vec3 feet;    // just inside the wall
    zs::Vec3 inward;  // the wall's inner normal
    float face;       // the inner face's coordinate along the normal's axis
};

void PrintTo(const WallCase& k, std::ostream* os) { *os << k.name; }

// How far the capsule's centre line is inside the inner face.
float Inside(const WallCase& k, zs::Vec3 p) { return glm::dot(p, k.inward) - k.face * (k.inward.x + k.inward.z); }

class CrowdAtWall : public ::testing::TestWithParam<WallCase> {};

TEST_P(CrowdAtWall, PinsTheCharacterButNeverPushesItThrough) {
    const WallCase& k = GetParam();
    ShippedLevel s(k.level);
    const float yaw = glm::degrees(std::atan2(k.inward.x, k.inward.z));
    s.Place(k.feet, yaw, 0.5f);
    // A half ring of zombies on the inner side, close in.
    const zs::Vec3 side{k.inward.z, 0, -k.inward.x};
    for (int i = 0; i < 12; ++i) {
        const float a = -1.3f + 2.6f * static_cast<float>(i % 6) / 5.0f;
        const float r = i < 6 ? 0.9f : 1.6f;
        s.Zombie(k.feet + (k.inward * std::cos(a) + side * std::sin(a)) * r);
    }
    float least = 1e9f, lowest = 1e9f;
    for (int i = 0; i < 8 * 60; ++i) {
        s.Run(ShippedLevel::kFrame);
        const zs::Vec3 p = s.Feet();
        least = std::min(least, Inside(k, p));
        lowest = std::min(lowest, p.y);
    }
    EXPECT_GT(least, kRadius - 0.05f) << "pushed into the wall";
    EXPECT_GT(lowest, k.feet.y - 0.5f) << "fell";
    EXPECT_EQ(s.pm()->putBackCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedMaps, CrowdAtWall,
    ::testing::Values(
        WallCase{"OfficeSouth", 1, {2, 0, -21.4f}, {0, 0, 1}, -21.875f},
        WallCase{"OfficeEast", 1, {29.4f, 0, -3}, {-1, 0, 0}, 29.875f},
        WallCase{"ParkWest", 2, {-31.4f, 0, 4}, {1, 0, 0}, -31.875f},
        WallCase{"ParkSouth", 2, {-10, 0, -23.4f}, {0, 0, 1}, -23.875f},
        WallCase{"RailwayNorth", 3, {10, 0, 19.4f}, {0, 0, -1}, 19.875f},
        WallCase{"RailwayEast", 3, {39.4f, 0, 10}, {-1, 0, 0}, 39.875f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OffTheMap, ACharacterBelowTheMapIsPutBackWhereItLastStood) {
    ShippedLevel s(1);
    s.Place({2, 0, -15}, 0, 0.5f);
    const zs::Vec3 stood = s.Feet();
    zs::Log::Drain();
    s.rig()->transform().SetPosition({2, -40, -15});  // out through a gap, falling
    s.Run(0.1f);
    EXPECT_LT(glm::distance(s.Feet(), stood), 0.1f);
    EXPECT_EQ(s.pm()->putBackCount(), 1);
    bool told = false;
    for (const auto& l : zs::Log::Drain()) told |= l.text.find("fell off the map") != std::string::npos;
    EXPECT_TRUE(told);
    s.Run(1);
    EXPECT_LT(std::abs(s.Feet().y - stood.y), 0.05f) << "stands again";
}

}  // namespace
}  // namespace shipped_test
