#pragma once
// A component that plays clips: one main voice (Play: a new one cuts off the last) and any
// number of one-shots over it. Stops everything when its object is deactivated or
// destroyed. Without an AudioSystem in the engine it is silent and never "playing".

#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Component.h"

namespace zs {

class AudioSource : public Component {
    ZS_COMPONENT(AudioSource)
public:
    ClipPtr clip;
    bool loop = false;
    bool playOnAwake = true;  ///< plays `clip` whenever the object becomes active
    /// 0: heard the same everywhere; 1: heard from where the object is (see AudioSystem).
    float spatialBlend = 0;
    float minDistance = 3;   ///< m; full volume within
    float maxDistance = 40;  ///< m; silent beyond

    void Play();
    void Stop();
    /// Over whatever plays; `volumeScale` × volume. The main voice goes on.
    void PlayOneShot(const ClipPtr& clip, float volumeScale = 1);
    /// The main voice or a one-shot is sounding.
    bool isPlaying() const;

    float volume() const { return volume_; }
    void SetVolume(float volume);  ///< 0..1, at once on what plays
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);    ///< from the next Play; clamped to 0.1..4
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    /// The clip by library name ("" clears it); for content and the driver.
    std::string clipName() const;
    void SetClipName(std::string name);

    void OnEnable() override;
    void OnDisable() override;
    void TradeBuffers(SpareBuffers& spares) override;

private:
    VoiceId Start(const ClipPtr& c, bool looped, float gain);
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }

    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    VoiceId voice_ = 0;
    std::vector<std::pair<VoiceId, float>> oneShots_;  // voice, volume scale
};

}  // namespace zs
