/*
 * Exercises sound from an AudioSource through the AudioSystem to a backend, and the clips that the
 * library renders from recipes. Most source tests use the headless backend, which keeps a record
 * of starts and moves its own time with the engine's frames, so lengths and volumes can be checked
 * without a device. Draining the record empties it, so a test drains first when it wants to count
 * only what follows. The device tests choose SDL's driver through the environment and put the old
 * value back. The clip tests work on the shipped clips.json or on JSON text, and keep any disk
 * cache in a temporary directory of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace zs {
namespace {

// At 1000 samples per second a sample is a millisecond: 0.5 s gives 500 samples, all at the
// constant level 0.5.
ClipPtr Beep(const char* name, float seconds) {
    return std::make_shared<const AudioClip>(name, 1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.5f));
}

// A silent engine with one object, "Speaker", that carries the source under test. The engine takes
// the system over; audio is a plain pointer into it and is good only as long as the engine lives.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        AudioListener::SetVolume(1);
        audio = static_cast<AudioSystem*>(engine.AddSystem(AudioSystem::Headless()));
        obj = engine.CreateObject("Speaker");
        source = obj->AddComponent<AudioSource>();
    }
    // The listener's volume is shared by the whole process, so a test that lowers it must not pass
    // that on to the next one.
    void TearDown() override { AudioListener::SetVolume(1); }
    // Usable only with the headless backend: headless() gives null when a real device is open.
    HeadlessAudioBackend& rec() { return *audio->headless(); }

    Engine engine;
    AudioSystem* audio = nullptr;
    GameObject* obj = nullptr;
    AudioSource* source = nullptr;
};

// A record nobody drains keeps the newest starts, oldest first.
TEST_F(AudioTest, HeadlessRecordKeepsTheNewestStartsInOrder) {
    // With N for kMaxRecords, N + 3 sounds start: first twice, later N times, first once. Keeping
    // the newest N drops both early firsts and one later, so the record begins with later and ends
    // with the last first.
    const ClipPtr first = Beep("first", 0.1f), later = Beep("later", 0.1f);
    source->PlayOneShot(first, 1);
    source->PlayOneShot(first, 1);
    for (std::size_t i = 0; i < HeadlessAudioBackend::kMaxRecords; ++i) source->PlayOneShot(later, 1);
    source->PlayOneShot(first, 1);
    auto played = rec().Drain();
    ASSERT_EQ(played.size(), HeadlessAudioBackend::kMaxRecords);
    EXPECT_EQ(played.front().clip, "later");
    EXPECT_EQ(played.back().clip, "first");
    EXPECT_EQ(played[played.size() - 2].clip, "later");
}

TEST_F(AudioTest, HeadlessBackendRecordsWhatPlayedAndKeepsItsTime) {
    source->clip = Beep("beep", 0.5f);
    source->SetVolume(0.8f);
    // Moves the backend's time to 0.2 s, so the record's time stamp is checked against something
    // other than zero.
    engine.RunFrames(2, 0.1f);
    AudioListener::SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(Beep("blip", 0.1f), 0.5f);
    auto played = rec().Drain();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "beep");
    EXPECT_EQ(played[0].source, "Speaker");
    EXPECT_FLOAT_EQ(played[0].volume, 0.4f);  // 0.8 × master 0.5
    EXPECT_NEAR(played[0].time, 0.2, 1e-6);
    EXPECT_EQ(played[1].clip, "blip");
    // A one-shot's own scale comes on top of the source and the master: 0.8 × 0.5 × 0.5 = 0.2.
    EXPECT_FLOAT_EQ(played[1].volume, 0.2f);
    EXPECT_TRUE(rec().Drain().empty());

    engine.RunFrames(3, 0.1f);
    EXPECT_TRUE(source->isPlaying());   // 0.3 s into a 0.5 s clip
    Time::SetTimeScale(0);               // sound goes on while the game is paused
    // Another 0.3 s of real time makes 0.6 s, past the clip's 0.5 s. If the backend followed the
    // game's scaled time, the sound would stand still at 0.3 s.
    engine.RunFrames(3, 0.1f);
    EXPECT_FALSE(source->isPlaying());
}

// A source has one main sound: the second Play replaces the first, so one voice is left and not
// two.
TEST_F(AudioTest, PlayCutsOffThePreviousSoundAndLoopsPlayUntilStopped) {
    source->clip = Beep("a", 1);
    source->Play();
    source->clip = Beep("b", 1);
    source->loop = true;
    source->Play();
    EXPECT_EQ(rec().playingCount(), 1u);
    // Three seconds, three times the clip's length; without the loop it would have ended after the
    // first.
    engine.RunFrames(30, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(rec().playingCount(), 0u);
}

// One-shots belong to the object as much as the main clip does: switching it off ends both voices,
// though the source is never told to stop.
TEST_F(AudioTest, DeactivatingOrDestroyingTheObjectStopsItsSounds) {
    source->clip = Beep("hum", 10);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Beep("tick", 5));
    obj->SetActive(false);
    EXPECT_EQ(rec().playingCount(), 0u);
    // Throws away the two starts from above, so that the next drain shows only what reactivation
    // brings. That is one start: the clip comes back, the one-shot does not.
    rec().Drain();
    obj->SetActive(true);  // playOnAwake: the clip starts again
    EXPECT_EQ(rec().Drain().size(), 1u);
    engine.Destroy(obj);
    // The frame lets the destruction take effect before the voices are counted.
    engine.Step(0.1f);
    EXPECT_EQ(rec().playingCount(), 0u);
}

// A muted sound still starts and runs its time, at volume 0, and the source goes on reporting that
// it plays.
TEST_F(AudioTest, MuteSilencesWithoutStopping) {
    source->clip = Beep("hum", 10);
    source->SetMute(true);
    source->Play();
    EXPECT_FLOAT_EQ(rec().Drain().at(0).volume, 0.0f);
    EXPECT_TRUE(source->isPlaying());
}

// Heard from a listener at the origin facing +z with +x to its right.
TEST(AudioPlacement, VolumeFallsWithDistanceAndPanFollowsTheSide) {
    struct Case {
        const char* name;
        Vec3 at;
        float blend;
        float gain, pan;
    };
    // Fully positional, near distance 3 and far distance 40. The blend is replaced in each case.
    const Spatial s{1, 3, 40};
    // Past the near distance the gain is near / distance: 3 / 6 = 0.5 and 3 / 12 = 0.25. Over the
    // last 7.4 m before 40 it also fades to nothing, so at 36.6 m it is 0.082 × 3.4 / 7.4, about
    // 0.038. The blend mixes this with full gain: at 45 m, half of 0 and half of 1 make 0.5.
    const Case cases[] = {
        {"within the near distance: full", {0, 0, 2}, 1, 1.0f, 0.0f},
        {"twice the near distance: half", {0, 0, 6}, 1, 0.5f, 0.0f},
        {"right beside: full right", {2, 0, 0}, 1, 1.0f, 1.0f},
        {"left at 12 m: a quarter, left", {-12, 0, 0}, 1, 0.25f, -1.0f},
        {"in the fade: below the inverse law", {0, 0, 36.6f}, 1, 3 / 36.6f * (3.4f / 7.4f), 0.0f},
        {"beyond the far distance: silent", {0, 0, 45}, 1, 0.0f, 0.0f},
        {"half positional far away", {0, 0, 45}, 0.5f, 0.5f, 0.0f},
        {"not positional: as made", {-30, 0, 5}, 0, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start values that no case expects, so an output left unwritten fails the check.
        float gain = -1, pan = -2;
        Spatial sp = s;
        sp.blend = c.blend;
        AudioSystem::Hear({0, 0, 0}, {1, 0, 0}, c.at, sp, gain, pan);
        EXPECT_NEAR(gain, c.gain, 1e-3f);
        EXPECT_NEAR(pan, c.pan, 1e-3f);
    }
}

TEST_F(AudioTest, APositionalSoundIsHeardFromTheMainCameraAsItMoves) {
    GameObject* eye = engine.CreateObject("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    source->clip = Beep("growl", 10);
    source->spatialBlend = 1;
    source->minDistance = 2;
    source->maxDistance = 50;
    obj->transform().SetPosition({0, 0, 4});
    engine.Step(0.02f);  // the camera is found
    source->Play();
    const auto started = rec().Drain();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NEAR(started[0].volume, 0.5f, 1e-3f);  // 2 / 4 m
    // It walks off to the camera's right: quieter, and heard on the right.
    obj->transform().SetPosition({8, 0, 0});
    // This frame carries the new position to the voice that is already playing: 2 / 8 m = 0.25,
    // straight to the right.
    engine.Step(0.02f);
    float volume = 0, pan = 0;
    // The voice the source started is the only one playing.
    ASSERT_EQ(rec().playingCount(), 1u);
    ASSERT_TRUE(rec().Levels(1, volume, pan));
    EXPECT_NEAR(volume, 0.25f, 1e-3f);
    EXPECT_NEAR(pan, 1.0f, 1e-3f);
    // The source's own volume still scales it.
    source->SetVolume(0.5f);
    // No frame has run since SetVolume, so the change has to reach the playing voice at once: 0.25
    // × 0.5 = 0.125.
    ASSERT_TRUE(rec().Levels(1, volume, pan));
    EXPECT_NEAR(volume, 0.125f, 1e-3f);
}

// Opens the audio system with SDL's driver forced to `driver`.
std::unique_ptr<AudioSystem> OpenWithDriver(const char* driver) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", driver, 1);
    auto system = AudioSystem::WithDevice();
    // A variable that was not set is removed again rather than left empty, so later tests see the
    // environment as it was.
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    return system;
}

// SDL's dummy driver accepts sound without hardware, so the mixer's real code runs on machines
// with no sound card.
TEST(AudioDevice, SdlMixerPlaysStopsAndResamplesForPitch) {
    Log::SetEcho(false);
    Engine engine;
    auto* audio = static_cast<AudioSystem*>(engine.AddSystem(OpenWithDriver("dummy")));
    if (audio->headless()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_STREQ(audio->backend().name(), "sdl2_mixer");
    auto* source = engine.CreateObject("Gun")->AddComponent<AudioSource>();
    // One second of a constant level at 44.1 kHz. The pitch of 1.05 set next is off 1 on purpose,
    // so that Play has to resample.
    source->clip = std::make_shared<const AudioClip>("tone", 44100, std::vector<float>(44100, 0.25f));
    source->SetPitch(1.05f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(source->clip, 0.5f);
    // Stop comes while both the main sound and the one-shot are under way; afterwards the source
    // must not report playing.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioDevice, WithoutADeviceFallsBackToHeadlessWithOneLogLine) {
    Log::SetEcho(false);
    // Empties the log first, so that the count of one line below covers just this opening.
    Log::Drain();
    auto system = OpenWithDriver("zs_no_such_driver");
    EXPECT_NE(system->headless(), nullptr);
    auto lines = Log::Drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("no sound device"), std::string::npos);
}

// Without a sound card ALSA prints a screenful of configuration errors when a device is
// opened; SDL's own choice of driver must fall back quietly, with our one line.
TEST(AudioDevice, NoSoundCardFallsBackWithoutALSAsNoise) {
    // Runs where the list of cards is absent, blank or says there are none. On a machine with a
    // card the opening would succeed and prove nothing about the fallback.
    if (std::ifstream cards("/proc/asound/cards"); cards) {
        const std::string text((std::istreambuf_iterator<char>(cards)), std::istreambuf_iterator<char>());
        if (text.find("no soundcards") == std::string::npos && text.find_first_not_of(" \t\n") != std::string::npos)
            GTEST_SKIP() << "this machine has a sound card";
    }
    Log::SetEcho(false);
    Log::Drain();
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    // With the variable unset SDL tries drivers by itself, which is the path that can reach ALSA.
    unsetenv("SDL_AUDIODRIVER");
    // stderr into a file for the open
    const auto path = std::filesystem::temp_directory_path() / ("zs_alsa_noise_" + std::to_string(::getpid()));
    // Sends text already buffered to the real stderr, so that it does not end up in the file and
    // count as noise.
    std::fflush(stderr);
    // The redirection is made on the descriptor because the library writes from C code, which
    // swapping a C++ stream buffer would not catch. The duplicate keeps the real stderr so it can
    // be put back.
    const int saved_fd = ::dup(2);
    const int file = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ::dup2(file, 2);
    auto system = AudioSystem::WithDevice();
    // Flushed again before the descriptor is restored, so that whatever was buffered during the
    // opening lands in the file.
    std::fflush(stderr);
    ::dup2(saved_fd, 2);
    ::close(saved_fd);
    ::close(file);
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    std::ifstream in(path);
    const std::string noise((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    EXPECT_EQ(noise.find("ALSA lib"), std::string::npos) << noise;
    // The quietness above is required either way. The log line is expected only on a fallback,
    // since SDL may find a driver that opens without a card.
    if (system->headless()) {
        const auto lines = Log::Drain();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find("no sound device"), std::string::npos);
    }
}

TEST(AudioClips, EveryGameClipIsAudibleOfItsLengthAndWithinFullScale) {
    Log::SetEcho(false);
    AudioClipLibrary library;
    ASSERT_TRUE(library.Load(std::string(ZS_SOURCE_DIR) + "/content/audio/clips.json"));
    EXPECT_TRUE(library.errors().empty()) << library.errors().front();
    for (const char* name :
         {"button_click", "zombie_death", "shot_pistol", "shot_rifle", "shot_shotgun", "shot_sniper",
          "shell_drop_1", "shell_drop_2", "shell_drop_3", "office_hum", "carpark_ambience",
          "railway_ambience", "zoom_in", "zoom_out", "level_complete", "level_fail", "revive",
          "menu_music", "level_music"})
        EXPECT_TRUE(library.Has(name)) << name;
    for (const std::string& name : library.Names()) {
        SCOPED_TRACE(name);
        ClipPtr clip = library.Get(name);
        ASSERT_TRUE(clip);
        // The squares are summed in double, since a long clip adds up a great many small values.
        double sum = 0;
        float peak = 0;
        for (float v : clip->samples()) {
            sum += double(v) * v;
            peak = std::max(peak, std::fabs(v));
        }
        // The mean level catches a clip that is silent but for one spike, which the peak check
        // alone would let through.
        EXPECT_GT(std::sqrt(sum / clip->samples().size()), 0.01);
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
        // Compares pointers: a second Get must return the same clip object, not an equal copy.
        EXPECT_EQ(library.Get(name), clip);  // cached
    }
    EXPECT_NEAR(library.Get("menu_music")->length(), 19.2f, 1e-3f);
    EXPECT_EQ(library.Get("shot_rifle")->samples().size(), 26460u);  // 0.6 s at 44.1 kHz
}

TEST(AudioClips, ALoopRunsOnFromItsLastSampleIntoItsFirst) {
    ClipRecipe recipe;
    recipe.length = 0.5f;
    recipe.loop = true;
    LayerSpec tone;
    tone.freq = 2.5f;  // 1.25 periods in 0.5 s: the plain clip ends at its peak
    // With the ramps left on, both ends would be drawn towards zero and the jump under test would
    // vanish.
    tone.attack = tone.release = 0;
    recipe.layers.push_back(tone);
    auto s = ClipSynth::Render(recipe, 8000);
    // 0.5 s × 8000 = 4000 samples: folding the end into the start must not change the length.
    ASSERT_EQ(s.size(), 4000u);
    EXPECT_LT(std::fabs(s.front() - s.back()), 0.01f);
    recipe.loop = false;
    auto cut = ClipSynth::Render(recipe, 8000);
    EXPECT_GT(std::fabs(cut.front() - cut.back()), 0.5f);  // without the fold it jumps
}

// One bad entry must not cost the others. Each message gives file, entry, field path and problem
// in that order, with the layer's index where a layer is at fault, so the author of a clip can
// find the spot.
TEST(AudioClips, BadEntriesAreNamedWithFileEntryAndFieldAndTheRestLoad) {
    Log::SetEcho(false);
    struct Case {
        const char* entry;
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"bad_type", R"({"length": 1, "layers": [{"type": "fm"}]})", "clips.json: bad_type: layers[0].type: unknown layer type 'fm'"},
        {"bad_number", R"({"length": "long", "layers": [{"type": "tone"}]})", "clips.json: bad_number: length: expected a number"},
        {"out_of_range", R"({"length": 1, "layers": [{"type": "tone", "freq": -5}]})", "clips.json: out_of_range: layers[0].freq: -5 is outside"},
        {"typo", R"({"length": 1, "layers": [{"type": "tone", "frq": 300}]})", "clips.json: typo: layers[0].frq: unknown field"},
        {"bad_note", R"({"length": 1, "layers": [{"type": "notes", "notes": "C4/1 H4/1"}]})", "clips.json: bad_note: layers[0].notes: bad note 'H4/1'"},
        {"no_layers", R"({"length": 1})", "clips.json: no_layers: layers: missing"},
        {"bad_drum", R"({"length": 1, "layers": [{"type": "drums", "pattern": "k.x."}]})", "clips.json: bad_drum: layers[0].pattern: unknown drum 'x'"},
    };
    // Leaves the outer object and "clips" open; the bad entries are appended to them and the two
    // braces after the loop close both.
    std::string text = R"({"clips": {"good": {"length": 0.1, "layers": [{"type": "tone"}]})";
    for (const Case& c : cases) text += std::string(", \"") + c.entry + "\": " + c.json;
    text += "}}";
    AudioClipLibrary library;
    // Loading succeeds although seven entries are faulty. It returns false only further down,
    // where the text is not JSON at all.
    ASSERT_TRUE(library.LoadText(text, "clips.json"));
    EXPECT_TRUE(library.Has("good"));
    EXPECT_EQ(library.Names().size(), 1u);
    for (const Case& c : cases) {
        bool found = false;
        // Searches all the errors, so their order and any longer wording after the expected part
        // do not matter.
        for (const std::string& e : library.errors()) found |= e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << c.error;
    }
    EXPECT_EQ(library.Get("bad_type"), nullptr);
    EXPECT_FALSE(library.LoadText("{ not json", "broken.json"));
    // The failed load's message is at index 0, so a new load does not append to the errors of the
    // one before.
    EXPECT_NE(library.errors().at(0).find("broken.json"), std::string::npos);
}

// Clips kept on disk come back bit for bit as rendered; a file that is stale, cut short
// or damaged is never trusted, but rendered again and rewritten.
TEST(AudioClips, TheDiskCacheServesExactlyWhatWasRenderedAndNeverADamagedFile) {
    Log::SetEcho(false);
    const std::string clips = std::string(ZS_SOURCE_DIR) + "/content/audio/clips.json";
    const auto dir = std::filesystem::temp_directory_path() / ("zs_clip_cache_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, so the first read below
    // really starts without a file.
    std::filesystem::remove_all(dir);
    AudioClipLibrary plain;
    plain.SetDiskCacheDir("");
    ASSERT_TRUE(plain.Load(clips));
    const std::vector<float> rendered = plain.Get("shot_rifle")->samples();

    // A new library each time, so no clip held in memory can answer: the samples come from the
    // file or from a new rendering. They are returned as a copy because the library ends with the
    // call.
    auto fromCache = [&] {
        AudioClipLibrary lib;
        lib.SetDiskCacheDir(dir.string());
        EXPECT_TRUE(lib.Load(clips));
        return lib.Get("shot_rifle")->samples();
    };
    EXPECT_EQ(fromCache(), rendered);  // rendered, then written
    const auto file = dir / "shot_rifle.clip";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(fromCache(), rendered);  // read back

    struct Damage {
        const char* name;
        std::function<void(std::string&)> apply;
    };
    // The offsets follow the file's layout: byte 0 lies in the magic, byte 8 in the key, bytes 20
    // to 23 in the count. If the header changes, they must move with it, or a case will damage
    // something other than its name says.
    const Damage damages[] = {
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
        {"other key", [](std::string& b) { b[8] ^= 1; }},
        {"bad magic", [](std::string& b) { b[0] = 'X'; }},
        {"huge count", [](std::string& b) { b[20] = b[21] = b[22] = b[23] = '\xff'; }},
        {"trailing bytes", [](std::string& b) { b += "junk"; }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        // Taken afresh in every round; the round before has just shown that the file was restored,
        // so each case starts from an intact one.
        const std::string good = bytes;
        d.apply(bytes);
        // The temporary stream closes at the end of this statement, so the damaged bytes are on
        // disk before the library opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(fromCache(), rendered);
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), good);  // rewritten whole
    }
    std::filesystem::remove_all(dir);
}

TEST(AudioClips, AnUnwritableCacheWarnsOnceAndClipsStillPlay) {
    Log::SetEcho(false);
    Log::Drain();
    AudioClipLibrary lib;
    // New directories cannot be created under /proc, not even by root, so the cache fails whatever
    // rights the test runs with.
    lib.SetDiskCacheDir("/proc/zs_no_such_cache");
    ASSERT_TRUE(lib.Load(std::string(ZS_SOURCE_DIR) + "/content/audio/clips.json"));
    EXPECT_TRUE(lib.Get("shot_rifle"));
    EXPECT_TRUE(lib.Get("zoom_in"));
    int warnings = 0;
    // Adds 1 for each matching line. Two clips were fetched, so a total of 1 shows that the
    // warning is given once and not per clip.
    for (const LogLine& line : Log::Drain()) warnings += line.text.find("clip cache") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace zs
