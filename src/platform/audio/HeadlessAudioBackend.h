#pragma once
// No device: keeps time for each voice (so "is playing" holds for the clip's length at its
// pitch, or until stopped) and records every start for tests and the automation driver.

#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace zs {

struct PlayRecord {
    std::string clip;
    std::string source;
    float volume = 1;  ///< the voice's volume times the master volume at the start
    float pitch = 1;
    bool loop = false;
    double time = 0;
};

class HeadlessAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "headless"; }
    VoiceId Play(const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterVolume(float volume) override { master_ = volume; }
    void Update(float seconds) override;

    /// Starts since the last drain, oldest first (at most kMaxRecords kept).
    std::vector<PlayRecord> Drain();
    const std::vector<PlayRecord>& records() const { return records_; }
    float masterVolume() const { return master_; }
    /// Voices playing now.
    std::size_t playingCount() const { return voices_.size(); }

    static constexpr std::size_t kMaxRecords = 4096;

private:
    struct Voice {
        float remaining;  // seconds; < 0 for loops
        float volume;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<PlayRecord> records_;
    VoiceId next_ = 1;
    float master_ = 1;
};

}  // namespace zs
