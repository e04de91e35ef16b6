// Small fast bodies stop at walls and floors: the shipped grenade thrown hard at the
// police office's 0.25 m outer wall and at its floor, and a grenade thrown by another's blast.

#include "ShippedLevel.h"
#include "gameplay/Grenade.h"
#include "platform/physics/Rigidbody.h"

namespace shipped_test {
namespace {

constexpr float kWallFace = -21.875f;  // the lobby side of Outer_S (z = -22, 0.25 m thick)

struct Throw {
    const char* name;
    zs::Vec3 from, velocity;
};

void PrintTo(const Throw& k, std::ostream* os) { *os << k.name; }

class GrenadeThrown : public ::testing::TestWithParam<Throw> {};

TEST_P(GrenadeThrown, StaysInsideTheRoom) {
    ShippedLevel s(1);
    zs::GameObject* g = s.engine().Instantiate("Grenade", GetParam().from, zs::Quat(1, 0, 0, 0));
    ASSERT_NE(g, nullptr);
    auto* body = g->GetComponent<zs::Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->SetVelocity(GetParam().velocity);
    for (int i = 0; i < 30; ++i) {
        s.Run(ShippedLevel::kFrame);
        const zs::Vec3 p = g->transform().position();
        ASSERT_GT(p.z, kWallFace) << "through the wall at frame " << i;
        ASSERT_GT(p.y, -0.05f) << "through the floor at frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, GrenadeThrown,
                         ::testing::Values(Throw{"AtTheWall25", {4, 1, -20.5f}, {0, 0, -25}},
                                           Throw{"AtTheWall60", {4, 1, -19}, {0, 0, -60}},
                                           Throw{"AtTheFloor40", {4, 1.2f, -17}, {0, -40, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GrenadeBlast, ThrowsAnotherGrenadeAgainstTheWallNotThroughIt) {
    ShippedLevel s(1);
    const zs::Vec3 near{4, 0.3f, -21.5f};
    zs::GameObject* thrown = s.engine().Instantiate("Grenade", near, zs::Quat(1, 0, 0, 0));
    zs::GameObject* blast = s.engine().Instantiate("Grenade", near + zs::Vec3(0, 0, 0.35f), zs::Quat(1, 0, 0, 0));
    ASSERT_TRUE(thrown && blast);
    s.Run(0.3f);  // both at rest on the floor
    blast->GetComponent<Grenade>()->countdown = 0;
    for (int i = 0; i < 60; ++i) {
        s.Run(ShippedLevel::kFrame);
        ASSERT_GT(thrown->transform().position().z, kWallFace) << "through the wall at frame " << i;
    }
}

}  // namespace
}  // namespace shipped_test
