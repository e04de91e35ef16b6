#pragma once
// Sound for the engine: owns the backend (the SDL2_mixer device or the headless recorder),
// starts and stops voices for AudioSources, and once a frame (end of frame, on unscaled
// time: sound goes on at time scale 0) lets the backend retire finished voices.

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/EngineSystem.h"

namespace zs {

class HeadlessAudioBackend;

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    /// The sound device through SDL2_mixer; when none can be opened, one log line and the
    /// headless backend.
    static std::unique_ptr<AudioSystem> WithDevice();
    static std::unique_ptr<AudioSystem> Headless();
    /// The current engine's audio system, or null.
    static AudioSystem* Current();

    AudioBackend& backend() { return *backend_; }
    /// Null when a device plays the sound.
    HeadlessAudioBackend* headless() { return headless_; }

    VoiceId Play(VoiceStart start);
    void Stop(VoiceId voice) { backend_->Stop(voice); }
    bool IsPlaying(VoiceId voice) const { return voice != 0 && backend_->IsPlaying(voice); }
    void SetVolume(VoiceId voice, float volume) { backend_->SetVolume(voice, volume); }

    void OnEndOfFrame(Engine& engine) override;

private:
    std::unique_ptr<AudioBackend> backend_;
    HeadlessAudioBackend* headless_ = nullptr;
};

}  // namespace zs
