/*
 * Runs the sound manager against a headless audio backend that records what was played instead of
 * making sound. Tests load a scene, reach the sound table through the manager's static Instance,
 * play by index or page type, then drain the records and compare clip, source, loop flag and
 * volume. Log lines are drained in the same way to check the messages for bad indexes and bad
 * table entries. The master volume and the sound switch are static state shared between tests.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "frontend/SoundManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/content/ContentDir.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/Prefs.h"
#include "state/StaticVariables.h"

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    // The content folder, prefs and audio system are in place before a test loads a scene, because
    // the manager created there needs its clips and settings at once.
    void SetUp() override {
        zs::Log::SetEcho(false);
        zs::SetContentDir(std::string(ZS_SOURCE_DIR) + "/content");
        zs::Prefs::Use(std::make_shared<zs::MemoryPrefsStore>());
        // The engine keeps the system; audio is a borrowed pointer for reaching the headless
        // backend, usable as long as the engine lives.
        audio = static_cast<zs::AudioSystem*>(engine.AddSystem(zs::AudioSystem::Headless()));
        // Both scenes carry a sound manager, as a scene opened on its own needs one.
        for (auto [name, index] : {std::pair{"Loading", 0}, std::pair{"0_Menu", 1}})
            engine.RegisterScene(name, index, [](zs::Engine& e) {
                e.CreateObject("SoundManager")->AddComponent<SoundManager>();
            });
    }
    // The listener volume is static and outlives the engine, so a test that mutes it would
    // otherwise leave the next one silent.
    void TearDown() override { zs::AudioListener::SetVolume(1); }
    // Draining empties the record, so each call returns just what was played since the one before.
    std::vector<zs::PlayRecord> Played() { return audio->headless()->Drain(); }

    zs::Engine engine;
    zs::AudioSystem* audio = nullptr;
};

TEST_F(SoundManagerTest, TheFirstInstanceWinsAndSurvivesSceneLoads) {
    engine.LoadScene("Loading");
    SoundManager* first = SoundManager::Instance.get();
    ASSERT_NE(first, nullptr);
    engine.LoadScene("0_Menu");
    // The second scene creates another manager. The frame lets its removal finish before the
    // managers are counted.
    engine.Step(0.02f);
    EXPECT_EQ(SoundManager::Instance.get(), first);
    EXPECT_EQ(engine.FindObjectsOfType<SoundManager>().size(), 1u);

    first->m_SoundManager->PlaySound(0);
    auto played = Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "button_click");
    EXPECT_EQ(played[0].source, "SoundManager");
}

TEST_F(SoundManagerTest, SoundsPlayOnTheirSourcesAndStopTogether) {
    engine.LoadScene("Loading");
    Sounds& sounds = *SoundManager::Instance->m_SoundManager;
    sounds.PlayBG(Sounds::e_PageType::Menu, true);
    sounds.PlaySound(1);
    sounds.PlaySound(0);  // cuts off the zombie
    auto played = Played();
    // Three plays are recorded although two still sound: the click took over the source of the
    // zombie clip, while the music has its own.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "menu_music");
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[1].clip, "zombie_death");
    EXPECT_EQ(audio->headless()->playingCount(), 2u);  // the music and the click
    sounds.PlayThemeBG(0, false);
    sounds.PlayBG(Sounds::e_PageType::LF, false);
    played = Played();
    EXPECT_EQ(played.at(0).clip, "level_music");
    EXPECT_EQ(played.at(1).clip, "level_fail");
    EXPECT_FALSE(played.at(1).loop);
    sounds.StopAllSounds();
    EXPECT_EQ(audio->headless()->playingCount(), 0u);

    // Clears earlier lines, so the single line expected below can come only from the bad index.
    zs::Log::Drain();
    sounds.PlaySound(7);  // no such clip: a line naming it, nothing played
    EXPECT_TRUE(Played().empty());
    auto lines = zs::Log::Drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("AudioClips has no clip 7"), std::string::npos);
}

TEST_F(SoundManagerTest, TheSoundSwitchSetsTheMasterVolume) {
    // Set before the load, so the manager has to apply the switch itself as it starts. Muting
    // works through the volume: the click is still played and recorded, at 0.
    zs::StaticVariables::_iSoundStatus = 0;
    engine.LoadScene("Loading");
    EXPECT_EQ(zs::AudioListener::volume(), 0.0f);
    EXPECT_EQ(audio->headless()->masterVolume(), 0.0f);
    SoundManager::Instance->m_SoundManager->PlaySound(0);
    EXPECT_EQ(Played().at(0).volume, 0.0f);
    zs::StaticVariables::_iSoundStatus = 1;
    Sounds::ApplySoundStatus();
    EXPECT_EQ(zs::AudioListener::volume(), 1.0f);
}

// Uses no fixture, so it sets the content folder itself; the clip names in the table are looked up
// there.
TEST(SoundsTable, BadEntriesAreNamedAndLeaveEmptySlots) {
    zs::Log::SetEcho(false);
    zs::SetContentDir(std::string(ZS_SOURCE_DIR) + "/content");
    const std::string path = std::string(ZS_BINARY_DIR) + "/bad_sounds.json";
    {
        // The inner block closes the stream, which flushes the JSON to disk before Load reads it.
        std::ofstream f(path);
        f << R"({"BGClips": ["menu_music", "no_such_clip", 3], "ThemeBGClips": [], "AudioClips": ["button_click"]})";
    }
    zs::Log::Drain();
    auto sounds = Sounds::Load(path);
    auto lines = zs::Log::Drain();
    // Bad entries keep their slots, so later indexes do not shift: three entries give three slots,
    // with an unknown name at 1 and a number at 2. The empty ThemeBGClips list logs nothing, hence
    // two lines.
    ASSERT_EQ(sounds->BGClips.size(), 3u);
    EXPECT_TRUE(sounds->BGClips[0]);
    EXPECT_FALSE(sounds->BGClips[1]);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("bad_sounds.json: BGClips[1]: no clip named 'no_such_clip'"), std::string::npos);
    EXPECT_NE(lines[1].text.find("bad_sounds.json: BGClips[2]: expected a clip name"), std::string::npos);
}

}  // namespace
