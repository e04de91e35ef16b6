// Explosions in a physics scene: who is damaged, pushed or set off, and how often.
#include "GameplayTestKit.h"
#include "gameplay/BarrelManager.h"
#include "gameplay/Grenade.h"
#include "gameplay/LandMineManager.h"
#include "gameplay/ObstaclePush.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace gameplay_test {
namespace {

// Sets off grenades, mines and barrels among zombies and loose bodies, steps the engine past the
// fuse, then reads health, velocities, tags and object references. The fixture's helpers build the
// targets, and the tests place them at distances on either side of a blast radius. Pushes act
// through real physics, so a velocity is read after at least one later step. The last tests cover
// shoving obstacles, first by a direct call and then by a walking zombie.
class Blasts : public GameplayFixture {
protected:
    /// A zombie at `at` with `bodies` body colliders around its root.
    ZombieController* BodyZombie(zs::Vec3 at, int bodies, float health = 100) {
        ZombieController* z = MakeZombie(Body::Walker, at);
        z->_fMaxHealth = z->_fCurrentHealth = health;
        for (int i = 0; i < bodies; ++i) {
            zs::GameObject* part = MakePart(z->gameObject(), "Body" + std::to_string(i), "Body");
            // Stacks the colliders 0.6 apart, so with two bodies their centres sit at heights 0.5
            // and 1.1.
            part->transform().SetLocalPosition({0, 0.5f + i * 0.6f, 0});
            Solid(*part, 0.25f);
        }
        return z;
    }
    LandMineManager* Mine(const std::string& name, zs::Vec3 at, float radius = 4) {
        zs::GameObject* m = engine.CreateObject(name);
        m->SetTag("LandMine_Exp");
        m->transform().SetPosition(at);
        Solid(*m, 0.2f);
        m->AddComponent<zs::Rigidbody>()->SetKinematic(true);
        auto* mine = m->AddComponent<LandMineManager>();
        mine->LandMineExp_Radius = radius;
        return mine;
    }
    // Gravity is off, so a velocity read later comes from the blast and not from falling.
    zs::Rigidbody* Loose(const std::string& name, zs::Vec3 at) {
        zs::GameObject* o = engine.CreateObject(name);
        o->transform().SetPosition(at);
        Solid(*o, 0.3f);
        auto* rb = o->AddComponent<zs::Rigidbody>();
        rb->SetUseGravity(false);
        return rb;
    }
};

TEST_F(Blasts, GrenadeDamagesOncePerBodyColliderInRangeAndPushesLooseBodies) {
    ZombieController* twoBodies = BodyZombie({2, 0, 0}, 2);
    // 1000 health keeps this zombie alive, so the damage can be measured: one body collider costs
    // it 100, leaving 900.
    ZombieController* tough = BodyZombie({0, 0, 3}, 1, 1000);
    ZombieController* outside = BodyZombie({9, 0, 0}, 2);
    zs::Rigidbody* crate = Loose("Crate", {-2, 0.5f, 0});
    zs::GameObject* g = engine.CreateObject("Grenade");
    g->AddComponent<Grenade>();
    // 155 frames of 0.02 s, a little past the grenade's fuse of about 3 s.
    Seconds(3.1f);
    EXPECT_TRUE(twoBodies->mb_isDead);
    EXPECT_FLOAT_EQ(tough->_fCurrentHealth, 900);
    EXPECT_FLOAT_EQ(outside->_fCurrentHealth, 100);
    EXPECT_LT(crate->velocity().x, 0);
    Seconds(5);
    EXPECT_FLOAT_EQ(tough->_fCurrentHealth, 900);  // exploded once
}

// The push comes first: a zombie the grenade kills goes limp after it and is not thrown.
TEST_F(Blasts, AGrenadePushesBeforeItKills) {
    ZombieController* z = BodyZombie({0, 0, -2}, 2);
    zs::GameObject* bone = MakePart(z->gameObject(), "Bone", "Untagged");
    bone->transform().SetLocalPosition({0.8f, 0.5f, 0});
    Solid(*bone, 0.2f);
    auto* limb = bone->AddComponent<zs::Rigidbody>();
    limb->SetKinematic(true);
    limb->SetUseGravity(false);
    // Puts the limb among the zombie's own bodies. It starts kinematic, and finding it
    // non-kinematic later shows that death released it.
    z->mlist_Rigid.push_back(limb);
    zs::Rigidbody* crate = Loose("Crate", {2, 0.5f, 0});
    engine.CreateObject("Grenade")->AddComponent<Grenade>();
    Seconds(3.1f);
    // Both preconditions must hold, or the limb's near-zero velocity would prove nothing: a living
    // zombie's limb is still kinematic and would not move anyway.
    ASSERT_TRUE(z->mb_isDead);
    ASSERT_FALSE(limb->isKinematic());
    EXPECT_GT(crate->velocity().x, 1);  // the blast's strength, for scale
    EXPECT_LT(glm::length(limb->velocity()), 0.1f);
}

TEST_F(Blasts, MinesChainHalfASecondApart) {
    LandMineManager* a = Mine("A", {0, 0, 0});
    LandMineManager* b = Mine("B", {3, 0, 0});
    LandMineManager* c = Mine("C", {6, 0, 0});  // beyond A's radius, within B's
    // These references turn false once a mine is removed, so the loop can test for removal where
    // the raw pointers would dangle.
    zs::Ref<zs::GameObject> ra = &a->gameObject(), rb = &b->gameObject(), rc = &c->gameObject();
    Frames(1);
    a->Explosion_Call();
    // each mine goes off 0.5 s after the previous one (windows of a few frames either side)
    const zs::Ref<zs::GameObject>* mines[] = {&ra, &rb, &rc};
    // The checks fall at 0.40 and 0.60 s for A, 0.90 and 1.10 s for B, 1.40 and 1.60 s for C,
    // around explosions due at 0.5, 1.0 and 1.5 s.
    for (int i = 0; i < 3; ++i) {
        Seconds(i == 0 ? 0.40f : 0.30f);
        // Starts at i because the earlier mines are already gone. An unchanged tag shows that a
        // mine is still waiting, not just still present.
        for (int k = i; k < 3; ++k) {
            ASSERT_TRUE(*mines[k]) << "mine " << k << " at step " << i;
            EXPECT_EQ((*mines[k])->tag(), "LandMine_Exp") << "mine " << k << " at step " << i;
        }
        Seconds(0.2f);
        EXPECT_FALSE(*mines[i]) << "mine " << i << " exploded and removed";
    }
}

TEST_F(Blasts, MineSparesThePlayerAndOnlyPushesABarrel) {
    LandMineManager* mine = Mine("Mine", {0, 0, 0});
    zs::GameObject* player = engine.CreateObject("Player");
    player->SetTag("Player");
    // The sphere radii add up to 0.6, so at 0.7 the player does not touch the mine and contact
    // cannot set it off early.
    player->transform().SetPosition({0.7f, 0, 0});  // beside the mine, which jumps when set off
    Solid(*player, 0.4f);
    zs::Rigidbody* barrelBody = Loose("Barrel", {0, 0, 2});
    barrelBody->gameObject().SetTag("Barrel_Exp");
    barrelBody->gameObject().AddComponent<BarrelManager>();
    ZombieController* z = BodyZombie({-2, 0, 0}, 1);
    Frames(1);
    // Empties the log, so the count below covers just the lines written from the trigger on.
    zs::Log::Drain();
    mine->Explosion_Call();
    Seconds(0.52f);
    int lines = 0;
    for (const auto& l : zs::Log::Drain()) lines += l.text == "Player Got Effect";
    EXPECT_EQ(lines, 1);
    // An exploding barrel changes its tag at once, so the kept tag means the blast did not set it
    // off.
    EXPECT_EQ(barrelBody->gameObject().tag(), "Barrel_Exp");
    Frames(2);  // the blast is a force: it moves the body at the next physics step
    EXPECT_GT(barrelBody->velocity().z, 0);
    // Longer than the 1.5 s after which an exploded barrel is removed, so a late chain reaction
    // would show here.
    Seconds(2);
    EXPECT_FALSE(barrelBody->gameObject().destroyQueued());
    EXPECT_FLOAT_EQ(z->_fCurrentHealth, 0);
}

TEST_F(Blasts, PlayerSteppingOnAMineSetsItOff) {
    LandMineManager* mine = Mine("Mine", {0, 0, 0});
    zs::GameObject* player = engine.CreateObject("Player");
    player->SetTag("Player");
    player->transform().SetPosition({0, 1.5f, 0});
    Solid(*player, 0.4f);
    player->AddComponent<zs::Rigidbody>();  // falls onto the mine
    zs::Ref<zs::GameObject> ref = &mine->gameObject();
    // The spheres meet when the centres are 0.6 apart, a fall of 0.9 that takes about 0.43 s under
    // ordinary gravity. With the mine's half-second delay that makes about 0.93 s, well inside
    // this wait.
    Seconds(1.5f);
    EXPECT_FALSE(ref);
}

TEST_F(Blasts, ExplodedBarrelFliesAndDamagesItsRadius) {
    zs::Rigidbody* body = Loose("Barrel", {0, 0, 0});
    // Starts kinematic so that the later check proves the explosion itself frees the body to fly.
    body->SetKinematic(true);
    auto* barrel = body->gameObject().AddComponent<BarrelManager>();
    barrel->BarrelExp_Radius = 4;
    ZombieController* near = BodyZombie({2, 0, 0}, 1);
    ZombieController* far = BodyZombie({6, 0, 0}, 1);
    Frames(1);
    barrel->Call_Explosion();
    Frames(2);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_GT(body->velocity().y, 0);
    EXPECT_LT(body->velocity().z, 0);
    EXPECT_FLOAT_EQ(near->_fCurrentHealth, 0);
    EXPECT_FLOAT_EQ(far->_fCurrentHealth, 100);
}

struct PushCase {
    const char* tag;
    bool hadBody;
    bool pushed;
    // Mass expected after the push: 30 for a body the push adds, or the 2 set beforehand for one
    // already there. The Wall row's 0 is not compared, since that case ends without a body.
    float mass;
};
class Push : public Blasts, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Push, ObstaclesGetABodyAndAShove) {
    const PushCase& c = GetParam();
    zs::GameObject* o = engine.CreateObject("Thing");
    o->SetTag(c.tag);
    o->AddComponent<zs::BoxCollider>();
    if (c.hadBody) o->AddComponent<zs::Rigidbody>()->SetMass(2);
    Frames(1);
    EXPECT_EQ(ObstaclePush::Push(*o, {0, 0, 3}), c.pushed);
    Frames(1);
    auto* rb = o->GetComponent<zs::Rigidbody>();
    // A body must exist exactly when there was one before or the push was accepted, so a refused
    // push may not leave one behind.
    ASSERT_EQ(rb != nullptr, c.hadBody || c.pushed);
    if (!rb) return;
    EXPECT_FLOAT_EQ(rb->mass(), c.mass);
    if (c.pushed) {
        EXPECT_GT(rb->velocity().z, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Push,
                         ::testing::Values(PushCase{"Obstacle", false, true, 30},
                                           PushCase{"Obstacle_Chair", true, true, 2},
                                           PushCase{"Wall", false, false, 0}),
                         [](const auto& info) {
                             // Test names must be unique within the suite, so two rows with the
                             // same tag need different hadBody values.
                             return std::string(info.param.tag) + (info.param.hadBody ? "_withBody" : "");
                         });

TEST_F(Blasts, ZombieWalkingIntoAnObstacleShovesIt) {
    ZombieController* z = MakeZombie(Body::Walker, {0, 0, 0});
    Solid(z->gameObject(), 0.4f);
    auto* body = z->gameObject().AddComponent<zs::Rigidbody>();
    body->SetUseGravity(false);
    zs::GameObject* crate = engine.CreateObject("Crate");
    crate->SetTag("Obstacle");
    crate->transform().SetPosition({0, 0, 1});
    crate->AddComponent<zs::BoxCollider>();
    Frames(1);
    body->SetVelocity({0, 0, 5});
    // At 5 units per second the zombie would cover 1.5 units, more than the 1 unit to the crate's
    // centre, so they must meet. The crate starts without a body, so finding one shows that the
    // contact led to a push.
    Seconds(0.3f);
    auto* rb = crate->GetComponent<zs::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), 30);
}

}  // namespace
}  // namespace gameplay_test
