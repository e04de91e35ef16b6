#pragma once
// Sound for the engine: owns the backend (the SDL2_mixer device or the headless recorder),
// starts and stops voices for AudioSources, and once a frame (end of frame, on unscaled
// time: sound goes on at time scale 0) lets the backend retire finished voices.
//
// Positional voices are heard from the main camera: each frame their volume falls with the
// distance from it (full within minDistance, as minDistance / distance beyond, silent at
// maxDistance) and they pan to the side they are on. spatialBlend mixes that with the plain
// voice (0: not positional, 1: fully).

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Math.h"
#include "platform/engine/EngineSystem.h"

namespace zs {

class HeadlessAudioBackend;

struct Spatial {
    float blend = 0;  ///< 0 plain .. 1 positional
    float minDistance = 3;
    float maxDistance = 40;
};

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
    /// A voice that follows its source's object as heard from the listener.
    VoiceId PlayAt(VoiceStart start, Spatial spatial);
    void Stop(VoiceId voice) { backend_->Stop(voice); }
    bool IsPlaying(VoiceId voice) const { return voice != 0 && backend_->IsPlaying(voice); }
    /// The voice's own volume (0..1); a positional voice keeps its distance fall-off over it.
    void SetVolume(VoiceId voice, float volume);

    /// Gain (0..1) and pan (-1..1) of a sound at `at` heard from `listener` facing with
    /// `right` to its right.
    static void Hear(Vec3 listener, Vec3 right, Vec3 at, const Spatial& spatial, float& gain, float& pan);
    /// Where sounds are heard from now: the main camera as of the last frame.
    Vec3 listenerPosition() const { return listener_; }

    void OnEndOfFrame(Engine& engine) override;

private:
    struct Placed {
        VoiceId voice;
        Ref<GameObject> source;
        float volume;  // the voice's own
        Spatial spatial;
        Vec3 at;       // where it was last heard
    };
    void UpdateListener();
    void Place(Placed& p);

    std::unique_ptr<AudioBackend> backend_;
    HeadlessAudioBackend* headless_ = nullptr;
    std::vector<Placed> placed_;
    Vec3 listener_{0, 0, 0};
    Vec3 listenerRight_{1, 0, 0};
    bool hasListener_ = false;
};

}  // namespace zs
