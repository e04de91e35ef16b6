// Development keys act only while DevSettings::devKeys is on: A and W are movement keys too.
#include "GameplayTestKit.h"
#include "gameplay/DevSettings.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"

namespace gameplay_test {
namespace {

struct KeyCase {
    bool devKeys;
    float health;  // after H: 50 with the headshot flag
};

class DevKeys : public GameplayFixture, public ::testing::WithParamInterface<KeyCase> {
protected:
    void TearDown() override {
        // The switch is static and outlives the fixture, so leaving it on would let later tests
        // react to dev keys.
        DevSettings::devKeys = false;
        GameplayFixture::TearDown();
    }
};

TEST_P(DevKeys, HurtAndAttackOnlyWhenSwitchedOn) {
    // The engine owns the input system and the system owns the key source; the raw pointers are
    // only for use during the test.
    auto* input = static_cast<zs::InputSystem*>(engine.AddSystem(std::make_unique<zs::InputSystem>()));
    auto* keys = input->SetSource(std::make_unique<zs::ScriptedInputSource>());
    ZombieController* z = MakeZombie(Body::Walker);
    DevSettings::devKeys = GetParam().devKeys;
    // H and A go in separate frames, so the hurt from H is done before A asks for an attack. With
    // the switch on, H takes health from 100 to 50.
    keys->TapKey(zs::Key::H);
    Frames(1);
    keys->TapKey(zs::Key::A);
    Frames(1);
    EXPECT_FLOAT_EQ(z->_fCurrentHealth, GetParam().health);
    EXPECT_EQ(z->m_ZombieState == ZombieController::e_ZombieState::Attack, GetParam().devKeys);
}

INSTANTIATE_TEST_SUITE_P(Table, DevKeys, ::testing::Values(KeyCase{false, 100}, KeyCase{true, 50}),
                         [](const auto& info) { return std::string(info.param.devKeys ? "on" : "off"); });

}  // namespace
}  // namespace gameplay_test
