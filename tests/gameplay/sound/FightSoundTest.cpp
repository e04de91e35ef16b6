// The fight as it sounds, on the shipped level 1 headless: zombies growl from where they
// are and fall silent when dead, blasts boom, the player cries when hurt and steps as it
// walks. Heard through the headless audio record.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "gameplay/GameManager.h"
#include "gameplay/Grenade.h"
#include "gameplay/Playercontrol.h"
#include "gameplay/WeaponManger.h"
#include "gameplay/ZombieController.h"
#include "gameplay/ZombieVoice.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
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

// The loudest moment of a fight as the device would mix it: a rifle emptying its magazine
// at the shipped rate and volume over the level's music, a grenade going off beside the
// player and two zombies growling at arm's length. The sum must stay within full scale
// (the mixer clips what goes beyond), and the music must sit under the gun.
TEST_F(FightSound, TheLoudestMomentMixesWithoutClipping) {
    Engine& e = app->engine();
    auto sourceOn = [&](const char* name) -> AudioSource* {
        for (AudioSource* a : e.FindObjectsOfType<AudioSource>(true))
            if (a->gameObject().name() == name && a->gameObject().activeInHierarchy() == (std::string(name) == "Gun")) return a;
        for (AudioSource* a : e.FindObjectsOfType<AudioSource>(true))
            if (a->gameObject().name() == name) return a;
        return nullptr;
    };
    AudioSource* gun = sourceOn("Gun");
    AudioSource* music = sourceOn("Ambience");
    ASSERT_TRUE(gun && music);
    auto* weapon = player->GetComponentInChildren<WeaponManger>();
    ASSERT_TRUE(weapon);
    auto& clips = AudioClipLibrary::Shared();
    const int rate = ClipSynth::kSampleRate;
    std::vector<float> mix(static_cast<std::size_t>(rate * 4), 0.0f);
    auto add = [&](const char* clip, float at, float volume) {
        const ClipPtr c = clips.Get(clip);
        ASSERT_TRUE(c) << clip;
        const auto start = static_cast<std::size_t>(at * rate);
        for (std::size_t i = 0; i < c->samples().size() && start + i < mix.size(); ++i)
            mix[start + i] += c->samples()[i] * volume;
    };
    for (float t = 0; t < 4; t += 19.2f) add(music->clipName().c_str(), t, music->volume());
    const float gunVolume = gun->volume();
    for (int shot = 0; shot < 30; ++shot) add(weapon->fireSound.c_str(), 0.2f + shot * weapon->sendRate, gunVolume);
    // The blast and the growls at the volumes their shipped templates give them (near
    // enough to be heard at full: within their sources' minDistance).
    GameObject* blast = e.Instantiate("Fx_GrenadeExplosion", player->transform().position(), QuatIdentity());
    ZombieController* zombie = Release("Zombie_Walker_A", {0, 0, 1});
    ASSERT_TRUE(blast && zombie);
    const float blastVolume = blast->GetComponent<AudioSource>()->volume();
    const float growlVolume = zombie->GetComponent<AudioSource>()->volume();
    add(blast->GetComponent<AudioSource>()->clipName().c_str(), 1.0f, blastVolume);
    add("zombie_growl_1", 1.3f, growlVolume);
    add("zombie_growl_2", 1.8f, growlVolume);
    float peak = 0, gunPeak = 0, musicPeak = 0;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    for (float v : clips.Get(weapon->fireSound)->samples()) gunPeak = std::max(gunPeak, std::fabs(v) * gunVolume);
    for (float v : clips.Get(music->clipName())->samples()) musicPeak = std::max(musicPeak, std::fabs(v) * music->volume());
    EXPECT_LE(peak, 1.0f) << "the mix clips";
    EXPECT_LT(musicPeak, gunPeak * 0.6f) << "the music is not under the gun";
}

}  // namespace
}  // namespace zs::test
