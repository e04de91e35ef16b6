// Spent shells: ejected 0.1 s after each shot, at most ten, reused; and their clink.

#include <set>

#include "WeaponScene.h"
#include "gameplay/shell.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/Rigidbody.h"

namespace weapons_test {
namespace {

// Where a shell is at the moment it is switched on: what its body, contacts and clink start from.
class EnabledAt : public zs::Component {
    ZS_COMPONENT(EnabledAt)
public:
    zs::Vec3 at{0};
    // Runs at the instant of activation, so it catches a shell that is switched on first and moved
    // afterwards, which a position read at the end of the frame would miss.
    void OnEnable() override { at = transform().position(); }
};

ZS_REFLECT(EnabledAt) {}

zs::Vec3 Velocity(zs::GameObject* s) {
    return s->GetComponent<zs::Rigidbody>()->velocity();
}

TEST_F(WeaponScene, AShellLeavesThePortATenthOfASecondAfterTheShotOnTheGameClock) {
    gun->Firenow();
    // Three frames of 1/60 s leave half of the 0.1 s delay to go. The paused second must not use
    // it up, and the four frames after it bring the game time to 7/60, about 0.117 s.
    Frames(3);  // 0.05 s
    EXPECT_TRUE(Shells().empty());
    zs::Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_TRUE(Shells().empty()) << "paused with the game";
    zs::Time::SetTimeScale(1);
    Frames(4);
    ASSERT_EQ(Shells().size(), 1u);
}

TEST_F(WeaponScene, TenShellsAreMadeThenOnlySwitchedOffOnesAreReusedFromRest) {
    // Eleven shots in one frame, so all their ejections fall due together and none of the first
    // ten shells has been switched off when the eleventh needs one.
    for (int i = 0; i < WeaponManger::kMaxShells + 1; ++i) gun->Firenow();
    Seconds(0.15f);
    auto made = Shells();
    ASSERT_EQ(made.size(), 10u) << "the eleventh finds all ten flying and is dropped";
    EXPECT_EQ(gun->Bulletshells.size(), 10u);

    zs::GameObject* spent = made[3];
    // Gives the spent shell a speed and a place that a reuse must wipe out; if either survived,
    // the checks on distance and speed below would fail.
    spent->GetComponent<zs::Rigidbody>()->SetVelocity({0, 0, 100});
    spent->SetActive(false);
    spent->transform().SetPosition({40, 0, 40});  // fallen far from the port
    // Added while the shell is off, so its OnEnable first runs when the gun reuses the shell.
    auto* probe = spent->AddComponent<EnabledAt>();
    // The other nine are still active, so this shot can only take the spent one.
    gun->Firenow();
    Seconds(0.1f);
    Frames(1);
    EXPECT_EQ(Shells().size(), 10u);
    EXPECT_TRUE(spent->activeSelf());
    EXPECT_LT(glm::distance(probe->at, port->transform().position()), 0.2f) << "switched on before it was placed";
    EXPECT_LT(glm::distance(spent->transform().position(), port->transform().position()), 0.2f);
    EXPECT_LT(glm::length(Velocity(spent)), 5.0f) << "its old flight is gone";
}

struct PushCase {
    const char* name;
    bool walking;
};

// Lets GoogleTest print the case by name in failure messages.
std::ostream& operator<<(std::ostream& os, const PushCase& c) {
    return os << c.name;
}

class ShellPush : public WeaponScene, public ::testing::WithParamInterface<PushCase> {};

TEST_P(ShellPush, ShellsFlyOutToTheLeftOfThePortAndAlsoBackWhileTheCharacterWalks) {
    if (GetParam().walking) {
        // Walks before firing so that the character already has speed when the shell is ejected.
        script->SetAxis("Vertical", 1);
        Seconds(0.3f);
    }
    gun->Firenow();
    Seconds(0.1f);
    Frames(1);
    const auto shells = Shells();
    ASSERT_EQ(shells.size(), 1u);
    zs::Vec3 v = Velocity(shells[0]);
    const zs::Transform& at = port->transform();
    // What remains is the shell's speed relative to the moving port, so the same axes serve both
    // cases.
    if (GetParam().walking) v -= pm->controller->velocity();  // the port moves along
    // Along the port's right axis, so a shell flying left gives a negative number.
    const float sideways = glm::dot(v, at.right());
    const float back = -glm::dot(v, at.forward());
    EXPECT_LT(sideways, -0.2f);
    if (GetParam().walking) {
        EXPECT_GT(back, 0.5f);
        EXPECT_LT(sideways, -0.5f) << "faster with the character's speed";
    } else {
        // A standing character adds no backward push; the shell goes out sideways only.
        EXPECT_NEAR(back, 0, 0.05f);
    }
}

// The last argument turns each case's name into the test's suffix, so names must stay plain
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stance, ShellPush,
                         ::testing::Values(PushCase{"Standing", false}, PushCase{"Walking", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponScene, AShellClinksOnLandingWithOneOfItsSoundsButNeverOverItself) {
    // Dropped from 0.3 m, well away from the character, so the sound comes from a real contact
    // with the floor.
    zs::GameObject* s =
        engine.Instantiate(zs::Templates::Find(kShellName), {5, 0.3f, 0}, zs::QuatIdentity());
    Seconds(0.5f);
    auto played = Sounds();
    ASSERT_FALSE(played.empty()) << "landing on the floor";
    EXPECT_EQ(played[0].clip.rfind("shell_drop_", 0), 0u);

    // Contacts while a clink sounds are silent; afterwards each picks a clip at random.
    auto* clink = s->GetComponent<shell>();
    auto* source = s->GetComponent<zs::AudioSource>();
    // With the source stopped, the first contact starts a clink and the second finds it playing,
    // hence a single start.
    source->Stop();
    clink->OnCollisionEnter({});
    clink->OnCollisionEnter({});
    EXPECT_EQ(Sounds().size(), 1u);
    std::set<std::string> chosen;
    // If the three clips are equally likely, the chance that 40 picks miss a given one is
    // (2/3)^40, about 1 in 10 million.
    for (int i = 0; i < 40; ++i) {
        source->Stop();
        clink->OnCollisionEnter({});
        for (const auto& p : Sounds()) chosen.insert(p.clip);
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"shell_drop_1", "shell_drop_2", "shell_drop_3"}));
}

}  // namespace
}  // namespace weapons_test
