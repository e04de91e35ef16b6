// The fight as it sounds, on the shipped level 1 headless: zombies growl from where they
// are and fall silent when dead, blasts boom, the player cries when hurt and steps as it
// walks. Heard through the headless audio record.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "gameplay/GameManager.h"
#include "gameplay/Grenade.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/ZombieController.h"
#include "gameplay/ZombieVoice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/ScriptedInputSource.h"

namespace zs::test {
namespace {

constexpr float kFrame = 1.0f / 30;

class FightSound : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        GameAppOptions o;
        o.seed = 5;
        o.level = 1;
        app = std::make_unique<GameApp>(o);
        std::string error;
        ASSERT_TRUE(app->Start(error)) << error;
        // Up to the moment the level runs (its objective banner is read first).
        for (int i = 0; i < 300 && !GameManager::RunningLevel(); ++i) Step(1);
        ASSERT_TRUE(GameManager::RunningLevel());
        player = Playercontrol::Obj.get();
        ASSERT_TRUE(player);
        Heard();
    }
    void Step(int frames) { app->engine().RunFrames(frames, kFrame); }
    void Seconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }
    std::vector<PlayRecord> Heard() { return AudioSystem::Current()->headless()->Drain(); }
    static int Count(const std::vector<PlayRecord>& heard, const std::string& clipPrefix, const std::string& sourcePrefix = "") {
        return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const PlayRecord& r) {
            return r.clip.rfind(clipPrefix, 0) == 0 && r.source.rfind(sourcePrefix, 0) == 0;
        }));
    }
    ZombieController* Release(const char* kind, Vec3 offset) {
        GameObject* z = app->engine().Instantiate(kind, player->transform().position() + offset, QuatIdentity());
        auto* zc = z ? z->GetComponent<ZombieController>() : nullptr;
        if (zc) {
            zc->mb_CanRespondinStart = true;
            zc->Call_InitialSetup();
        }
        return zc;
    }

    std::unique_ptr<GameApp> app;
    Playercontrol* player = nullptr;
};

TEST_F(FightSound, AZombieGrowlsFromWhereItIsAndFallsSilentWhenDead) {
    ZombieController* z = Release("Zombie_Walker_A", {0, 0, 14});
    ASSERT_TRUE(z);
    auto* voice = z->GetComponent<ZombieVoice>();
    ASSERT_TRUE(voice);
    // After its first growl it growls every 0.3 s, so a growl after death would be heard
    // before the body is cleared away (2 s).
    voice->minGap = voice->maxGap = 0.3f;
    const std::string path = z->gameObject().path();
    Seconds(12);
    const auto heard = Heard();
    const int growls = Count(heard, "zombie_growl_", path);
    EXPECT_GE(growls, 1) << "no growl from " << path << " in 12 s";
    for (const PlayRecord& r : heard)
        if (r.clip.rfind("zombie_growl_", 0) == 0 && r.source == path) EXPECT_LT(r.volume, 0.95f) << "heard as if at the ear";
    z->ApplyDamege(1e6f, 1);
    Step(1);
    Heard();
    Seconds(1.8f);
    EXPECT_EQ(Count(Heard(), "zombie_growl_", path), 0) << "a dead zombie growled";
}

TEST_F(FightSound, ABlastBooms) {
    GameObject* g = app->engine().Instantiate("Grenade", player->transform().position() + Vec3(0, 0.5f, 6), QuatIdentity());
    ASSERT_TRUE(g);
    g->GetComponent<Grenade>()->countdown = 0.05f;
    Seconds(0.5f);
    EXPECT_EQ(Count(Heard(), "explosion"), 1);
}

TEST_F(FightSound, ThePlayerCriesWhenHurtAndStepsAsItWalks) {
    player->Health -= 10;
    Step(2);
    EXPECT_EQ(Count(Heard(), "player_hurt"), 1);
    // Standing still: no steps. Walking on the office floor: concrete steps.
    Seconds(2);
    EXPECT_EQ(Count(Heard(), "footstep_"), 0);
    app->scriptedInput()->SetAxis("Vertical", 1);
    Seconds(3);
    app->scriptedInput()->ClearAxis("Vertical");
    EXPECT_GE(Count(Heard(), "footstep_concrete"), 2);
}

}  // namespace
}  // namespace zs::test
