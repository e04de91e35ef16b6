#include "platform/audio/HeadlessAudioBackend.h"

#include <algorithm>

namespace zs {

VoiceId HeadlessAudioBackend::Play(const VoiceStart& s) {
    if (!s.clip) return 0;
    if (records_.size() == kMaxRecords) records_.erase(records_.begin());
    records_.push_back({s.clip->name(), s.source, s.volume * master_, s.pitch, s.loop, s.time});
    const float pitch = std::max(s.pitch, 0.01f);
    const VoiceId id = next_++;
    voices_[id] = {s.loop ? -1.0f : s.clip->length() / pitch, s.volume};
    return id;
}

void HeadlessAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool HeadlessAudioBackend::IsPlaying(VoiceId voice) const { return voices_.count(voice) != 0; }

void HeadlessAudioBackend::Update(float seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (v.remaining >= 0 && (v.remaining -= seconds) <= 0) it = voices_.erase(it);
        else ++it;
    }
}

std::vector<PlayRecord> HeadlessAudioBackend::Drain() {
    std::vector<PlayRecord> out;
    out.swap(records_);
    return out;
}

}  // namespace zs
