#pragma once
// Where sounds go: the SDL2_mixer device or the headless recorder. The audio system calls
// it; game code uses AudioSource. A voice is one playing clip.

#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace zs {

using VoiceId = std::uint32_t;  // 0: no voice

struct VoiceStart {
    ClipPtr clip;
    bool loop = false;
    float pitch = 1;     ///< playback rate; 1 is the clip as made
    float volume = 1;    ///< 0..1, before the master volume
    float pan = 0;       ///< -1 left .. 1 right
    Ref<GameObject> source;  ///< the source's object, for the record (read when it is asked for)
    double time = 0;     ///< unscaled engine time of the start
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    /// 0 when it cannot play (no free channel); the caller treats that as a dropped sound.
    virtual VoiceId Play(const VoiceStart& start) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// -1 left .. 1 right, at once on the playing voice.
    virtual void SetPan(VoiceId voice, float pan) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// 0..1, applied over every voice.
    virtual void SetMasterVolume(float volume) = 0;
    /// Once a frame with the unscaled frame time.
    virtual void Update(float /*seconds*/) {}
};

}  // namespace zs
