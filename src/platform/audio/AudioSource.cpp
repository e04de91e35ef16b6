/*
 * Starts voices through the current AudioSystem and keeps their ids, one in voice_ and the
 * overlapping ones in oneShots_ with their volume scales. Later volume and mute changes are sent
 * to those ids, and disabling the component stops them all. Each call looks the system up afresh,
 * so the component works without one and simply makes no sound.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SpareBuffers.h"

namespace zs {

ZS_REFLECT(AudioSource) {
    t.property("clip", &AudioSource::clipName, &AudioSource::SetClipName);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("spatialBlend", &AudioSource::spatialBlend);
    t.field("minDistance", &AudioSource::minDistance);
    t.field("maxDistance", &AudioSource::maxDistance);
    t.property("volume", &AudioSource::volume, &AudioSource::SetVolume);
    t.property("pitch", &AudioSource::pitch, &AudioSource::SetPitch);
    t.property("mute", &AudioSource::mute, &AudioSource::SetMute);
    t.property<bool>("isPlaying", &AudioSource::isPlaying, nullptr);
    t.op("Play", &AudioSource::Play);
    t.op("Stop", &AudioSource::Stop);
}

// Returns 0 without a system or a clip. Pitch, distances and blend are taken at the start, so
// later changes to them reach only the next voice.
VoiceId AudioSource::Start(const ClipPtr& c, bool looped, float gain) {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || !c) return 0;
    VoiceStart s;
    s.clip = c;
    s.loop = looped;
    s.pitch = pitch_;
    s.volume = Effective(gain);
    s.source = &gameObject();
    // Only a voice started with some blend is followed by the system; one started at 0 goes
    // straight to the backend and stays unplaced even if spatialBlend is raised while it plays.
    if (spatialBlend > 0) return audio->PlayAt(std::move(s), {spatialBlend, minDistance, maxDistance});
    return audio->Play(std::move(s));
}

void AudioSource::Play() {
    // Stopped first, because voice_ is about to be overwritten and the old voice could no longer
    // be reached.
    if (AudioSystem* audio = AudioSystem::Current()) audio->Stop(voice_);
    voice_ = Start(clip, loop, 1);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = AudioSystem::Current()) {
        audio->Stop(voice_);
        for (auto& [v, scale] : oneShots_) audio->Stop(v);
    }
    voice_ = 0;
    oneShots_.clear();
}

// Room for the one-shots that overlap (a growl over an attack, a burst of shots), so the
// first ones grow nothing.
constexpr std::size_t kOverlapping = 8;

void AudioSource::TradeBuffers(SpareBuffers& spares) {
    if (spares.sizing()) oneShots_.reserve(kOverlapping);
    spares.Trade(oneShots_);
}

void AudioSource::PlayOneShot(const ClipPtr& c, float volumeScale) {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    // Drops finished one-shots before adding another, so the list does not grow with every shot
    // fired.
    std::erase_if(oneShots_, [audio](const auto& o) { return !audio->IsPlaying(o.first); });
    // The scale is kept with the voice so that SetVolume() can work out its level again: volume
    // 0.5 with scale 0.6 gives 0.3. A start that returns 0 is not recorded.
    if (VoiceId v = Start(c, false, volumeScale)) oneShots_.emplace_back(v, volumeScale);
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return false;
    if (audio->IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [audio](const auto& o) { return audio->IsPlaying(o.first); });
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* audio = AudioSystem::Current()) {
        // The main voice has scale 1. Effective() gives 0 while muted, so a volume set during mute
        // is stored but not heard until unmuting.
        audio->SetVolume(voice_, Effective(1));
        for (auto& [v, scale] : oneShots_) audio->SetVolume(v, Effective(scale));
    }
}

void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(pitch, 0.1f, 4.0f); }

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Sends the unchanged volume again, so voices already playing fall silent or come back at
    // once; they keep running while muted.
    SetVolume(volume_);
}

std::string AudioSource::clipName() const { return clip ? clip->name() : std::string(); }

void AudioSource::SetClipName(std::string name) {
    clip = name.empty() ? nullptr : AudioClipLibrary::Shared().Get(name);
}

void AudioSource::OnEnable() {
    // A source built with its scene (a voice on the player) gets no room from a clone's storage.
    if (oneShots_.capacity() < kOverlapping) oneShots_.reserve(kOverlapping);
    // Runs at each activation, and OnDisable() has stopped the earlier voice, so the clip starts
    // from its beginning again.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace zs
