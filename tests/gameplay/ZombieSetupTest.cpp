// Set-up by the spawners (size classes) and the mini-map marker.
#include "GameplayTestKit.h"
#include "gameplay/CheckMapobject.h"

namespace gameplay_test {
namespace {

// The three flags are copied to the zombie before set-up. The fixed case still draws _frand from
// 0.8 to 1.4, but the zombie must end at scale 2 whatever was drawn.
struct SizeCase {
    const char* name;
    bool inc, dec, fixed;
    float lo, hi;  // range of _frand
    float scale;   // applied scale when fixed, else 0 (= _frand)
};

class SizeClass : public GameplayFixture, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeClass, DrawsItsRangeAndScalesAllAxes) {
    const SizeCase& c = GetParam();
    ZombieController* z = MakeZombie(Body::Walker);
    z->_sizeInc = c.inc;
    z->_sizeDec = c.dec;
    z->_isFixedSize = c.fixed;
    // Both start outside every range in the table, so the first draw replaces them.
    float low = 10, high = 0;
    // Set-up is repeated on one zombie, so a scale that built on the previous one instead of
    // replacing it would fail the exact comparison.
    for (int i = 0; i < 200; ++i) {
        z->Call_InitialSetup();
        ASSERT_GE(z->_frand, c.lo);
        ASSERT_LE(z->_frand, c.hi);
        low = std::min(low, z->_frand);
        high = std::max(high, z->_frand);
        const float expect = c.scale > 0 ? c.scale : z->_frand;
        ASSERT_EQ(z->transform().localScale(), zs::Vec3(expect));
    }
    // the draw spreads over its range, not one end of it
    EXPECT_LT(low, c.lo + (c.hi - c.lo) * 0.1f);
    // For bigger, 0.6 to 1.0, the 200 draws must reach below 0.64 and above 0.96.
    EXPECT_GT(high, c.hi - (c.hi - c.lo) * 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Table, SizeClass,
                         ::testing::Values(SizeCase{"bigger", true, false, false, 0.6f, 1.0f, 0},
                                           SizeCase{"smaller", false, true, false, 0.3f, 0.41f, 0},
                                           SizeCase{"incWinsOverDec", true, true, false, 0.6f, 1.0f, 0},
                                           SizeCase{"plain", false, false, false, 0.8f, 1.4f, 0},
                                           SizeCase{"fixed", false, false, true, 0.8f, 1.4f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Call_InitialSetup is not called here, so running frames alone must leave the scale at 1.7.
TEST_F(GameplayFixture, PlacedZombieKeepsItsAuthoredSize) {
    ZombieController* z = MakeZombie(Body::Walker);
    z->transform().SetLocalScale(zs::Vec3(1.7f));
    Frames(5);
    EXPECT_EQ(z->transform().localScale(), zs::Vec3(1.7f));
}

struct MarkerCase {
    const char* name;
    zs::Vec3 player, zombie, marker;
};

class Marker : public GameplayFixture, public ::testing::WithParamInterface<MarkerCase> {};

// Within 10 units the marker sits at the zombie's x and z, with the height of 1.5 dropped to 0.
// Beyond that the offset from the player is shortened to 10: far is 50 away, so (30, 0, 40)
// becomes (6, 0, 8). For the moved player the offset (0, 0, -100) becomes (0, 0, -10), which added
// to (10, 0, 10) gives (10, 0, 0).
TEST_P(Marker, GroundPositionNearOnTheCircleFar) {
    const MarkerCase& c = GetParam();
    zs::GameObject* player = engine.CreateObject("Player");
    player->transform().SetPosition(c.player);
    zs::GameObject* zombie = engine.CreateObject("Zombie");
    zombie->transform().SetPosition(c.zombie);
    zs::GameObject* icon = engine.CreateObject("Icon", &zombie->transform());
    auto* map = zombie->AddComponent<CheckMapobject>();
    map->Iconobj = icon;
    map->Playerobj = player;
    Frames(1);
    EXPECT_EQ(icon->transform().parent(), nullptr);
    zombie->transform().Rotate(zs::Vec3(0, 90, 0));  // a detached marker does not follow
    Frames(1);
    const zs::Vec3 at = icon->transform().position();
    EXPECT_NEAR(at.x, c.marker.x, 1e-4f);
    EXPECT_NEAR(at.y, c.marker.y, 1e-4f);
    EXPECT_NEAR(at.z, c.marker.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Marker,
    ::testing::Values(MarkerCase{"near", {0, 0, 0}, {3, 1.5f, 4}, {3, 0, 4}},
                      MarkerCase{"exactlyTen", {0, 0, 0}, {6, 0, 8}, {6, 0, 8}},
                      MarkerCase{"far", {0, 0, 0}, {30, 0, 40}, {6, 0, 8}},
                      MarkerCase{"farFromAMovedPlayer", {10, 0, 10}, {10, 0, -90}, {10, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A detached icon no longer goes with its former parent, so the zombie's component has to see to
// its removal. Playerobj is left unset, so this must work without a player too.
TEST_F(GameplayFixture, MarkerGoesWithItsZombie) {
    zs::GameObject* zombie = engine.CreateObject("Zombie");
    zs::GameObject* icon = engine.CreateObject("Icon", &zombie->transform());
    zombie->AddComponent<CheckMapobject>()->Iconobj = icon;
    zs::Ref<zs::GameObject> iconRef = icon;
    Frames(1);
    engine.Destroy(zombie);
    Frames(1);
    EXPECT_FALSE(iconRef);
}

}  // namespace
}  // namespace gameplay_test
