/*
 * Stands in for a sound device by bookkeeping alone. Play adds a start record and a live voice;
 * the voices then age through Update or go by Stop, while the records wait for Drain. The two
 * lists are independent, so stopping a voice does not remove its record.
 */
#include "platform/audio/HeadlessAudioBackend.h"

#include <algorithm>

namespace zs {

HeadlessAudioBackend::HeadlessAudioBackend() {
    voices_.reserve(64);
    records_.reserve(kMaxRecords);
}

VoiceId HeadlessAudioBackend::Play(const VoiceStart& s) {
    if (!s.clip) return 0;
    // The record takes the volume with the master applied; the voice below keeps the plain one.
    Start start{s.clip, s.source, s.volume * master_, s.pitch, s.pan, s.loop, s.time};
    if (records_.size() < kMaxRecords) {
        records_.push_back(std::move(start));
    } else {  // full: a ring, the oldest start gives way
        records_[oldest_] = std::move(start);
        oldest_ = (oldest_ + 1) % kMaxRecords;
    }
    const float pitch = std::max(s.pitch, 0.01f);
    const VoiceId id = next_++;
    // A 2 s clip at pitch 2 lasts 1 s. Loops get -1, which Update never counts down, so only Stop
    // ends them.
    voices_.push_back({id, s.loop ? -1.0f : s.clip->length() / pitch, s.volume, s.pan});
    return id;
}

HeadlessAudioBackend::Voice* HeadlessAudioBackend::Find(VoiceId voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void HeadlessAudioBackend::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

void HeadlessAudioBackend::SetPan(VoiceId voice, float pan) {
    if (Voice* v = Find(voice)) v->pan = pan;
}

bool HeadlessAudioBackend::Levels(VoiceId voice, float& volume, float& pan) const {
    for (const Voice& v : voices_)
        if (v.id == voice) {
            volume = v.volume;
            pan = v.pan;
            return true;
        }
    return false;
}

bool HeadlessAudioBackend::IsPlaying(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void HeadlessAudioBackend::Update(float seconds) {
    std::erase_if(voices_, [seconds](Voice& v) { return v.remaining >= 0 && (v.remaining -= seconds) <= 0; });
}

std::vector<PlayRecord> HeadlessAudioBackend::Drain() {
    std::vector<PlayRecord> out;
    out.reserve(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // Reads oldest first: oldest_ stays 0 until the ring is full, then marks the next record
        // to be overwritten.
        const Start& r = records_[(oldest_ + i) % records_.size()];
        const GameObject* source = r.source.get();
        out.push_back({r.clip->name(), source ? source->path() : std::string(), r.volume, r.pitch, r.pan, r.loop, r.time});
    }
    records_.clear();
    oldest_ = 0;
    return out;
}

}  // namespace zs
