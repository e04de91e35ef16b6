#pragma once
// No device: keeps time for each voice (so "is playing" holds for the clip's length at its
// pitch, or until stopped) and records every start for tests and the automation driver.
// Steady play allocates nothing here: voices and records live in reserved lists, and the
// names in a record are only made when the records are drained.

#include <vector>

#include "platform/audio/AudioBackend.h"

namespace zs {

struct PlayRecord {
    std::string clip;
    std::string source;  ///< the source object's path; "" once that object is gone
    float volume = 1;  ///< the voice's volume times the master volume at the start
    float pitch = 1;
    float pan = 0;
    bool loop = false;
    double time = 0;
};

class HeadlessAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "headless"; }
    VoiceId Play(const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPan(VoiceId voice, float pan) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterVolume(float volume) override { master_ = volume; }
    void Update(float seconds) override;

    /// Starts since the last drain, oldest first (at most kMaxRecords kept).
    std::vector<PlayRecord> Drain();
    float masterVolume() const { return master_; }
    /// The volume and pan a playing voice has now; false when it is not playing.
    bool Levels(VoiceId voice, float& volume, float& pan) const;
    /// Voices playing now.
    std::size_t playingCount() const { return voices_.size(); }

    static constexpr std::size_t kMaxRecords = 4096;

    HeadlessAudioBackend();

private:
    struct Voice {
        VoiceId id;
        float remaining;  // seconds; < 0 for loops
        float volume;
        float pan;
    };
    struct Start {
        ClipPtr clip;
        Ref<GameObject> source;
        float volume, pitch, pan;
        bool loop;
        double time;
    };
    Voice* Find(VoiceId voice);
    std::vector<Voice> voices_;
    std::vector<Start> records_;
    std::size_t oldest_ = 0;  // once records_ is full, where the oldest start is
    VoiceId next_ = 1;
    float master_ = 1;
};

}  // namespace zs
