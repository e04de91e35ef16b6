#pragma once
// The sound device through SDL2_mixer: one mixer channel per voice, clips converted to the
// device format once (and once per pitch step: pitch is a resample, cached in 1 % steps).

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace zs {

class SdlAudioBackend : public AudioBackend {
public:
    /// Opens the device; null (with the reason in `error`) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;

    const char* name() const override { return "sdl2_mixer"; }
    VoiceId Play(const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPan(VoiceId voice, float pan) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterVolume(float volume) override;

    static constexpr int kChannels = 32;

private:
    struct Chunk {
        ClipPtr clip;  // keeps the clip alive while the device may read it
        std::vector<std::uint8_t> data;
        Mix_Chunk* chunk = nullptr;
    };
    SdlAudioBackend(int rate, std::uint16_t format, int channels);
    Mix_Chunk* ChunkFor(const ClipPtr& clip, float pitch);
    int ChannelOf(VoiceId voice) const;
    static void Pan(int channel, float pan);

    int rate_;
    std::uint16_t format_;
    int channels_;
    std::map<std::pair<const AudioClip*, int>, std::unique_ptr<Chunk>> chunks_;
    std::vector<VoiceId> owner_ = std::vector<VoiceId>(kChannels, 0);
    VoiceId next_ = 1;
};

}  // namespace zs
