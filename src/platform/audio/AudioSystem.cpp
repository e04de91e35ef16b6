/*
 * Passes sounds to a backend and, for spatial ones, works out gain and pan from the main camera
 * and the source's position. PlayAt() places a voice before it starts and records it in placed_;
 * OnEndOfFrame() then drops ended voices and places the rest again. The recorded volume is the one
 * before distance, so each placement begins from the same base.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace zs {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    // Null when the backend is of another kind.
    headless_ = dynamic_cast<HeadlessAudioBackend*>(backend_.get());
    placed_.reserve(128);
    // The master volume outlives systems, so a new backend has to be given the current value.
    backend_->SetMasterVolume(AudioListener::volume());
}

std::unique_ptr<AudioSystem> AudioSystem::WithDevice() {
    std::string error;
    if (auto sdl = SdlAudioBackend::Open(error)) return std::make_unique<AudioSystem>(std::move(sdl));
    Log::Warningf("audio: no sound device ({}); sounds are recorded, not played", error);
    return Headless();
}

std::unique_ptr<AudioSystem> AudioSystem::Headless() {
    return std::make_unique<AudioSystem>(std::make_unique<HeadlessAudioBackend>());
}

AudioSystem* AudioSystem::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<AudioSystem>() : nullptr;
}

VoiceId AudioSystem::Play(VoiceStart start) {
    if (Engine* e = Engine::Current()) start.time = e->clock().unscaledTime;
    return backend_->Play(start);
}

void AudioSystem::Hear(Vec3 listener, Vec3 right, Vec3 at, const Spatial& s, float& gain, float& pan) {
    const Vec3 to = at - listener;
    const float d = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    // The floors keep near above zero and far beyond near, so the fade below never divides by
    // zero.
    const float near = std::max(s.minDistance, 0.01f), far = std::max(s.maxDistance, near + 0.01f);
    float fall = d <= near ? 1.0f : near / d;
    // The last fifth of the range fades to silence, so a sound never stops with a jump.
    const float fade0 = far - 0.2f * (far - near);
    // For 3 and 40 the fade begins at 32.6 m; at 36.3 m it halves 3 / 36.3, leaving about 0.04.
    if (d >= far) fall = 0;
    else if (d > fade0) fall *= (far - d) / (far - fade0);
    const float blend = std::clamp(s.blend, 0.0f, 1.0f);
    gain = 1 + (fall - 1) * blend;
    const float side = d > 1e-4f ? (to.x * right.x + to.y * right.y + to.z * right.z) / d : 0.0f;
    pan = std::clamp(side, -1.0f, 1.0f) * blend;
}

// Without a main camera the last known listener stays. Until there has been one, placed voices
// play at full gain in the centre.
void AudioSystem::UpdateListener() {
    if (Camera* cam = Camera::main()) {
        const Transform& t = cam->transform();
        listener_ = t.position();
        listenerRight_ = t.right();
        hasListener_ = true;
    }
}

void AudioSystem::Place(Placed& p) {
    // Once the source object is gone, p.at keeps its last position and the sound goes on from
    // there.
    if (const GameObject* o = p.source.get()) p.at = o->transform().position();
    float gain = 1, pan = 0;
    if (hasListener_) Hear(listener_, listenerRight_, p.at, p.spatial, gain, pan);
    backend_->SetVolume(p.voice, p.volume * gain);
    backend_->SetPan(p.voice, pan);
}

VoiceId AudioSystem::PlayAt(VoiceStart start, Spatial spatial) {
    if (!hasListener_) UpdateListener();
    // Takes start.volume before the gain is multiplied in below; otherwise Place() would apply the
    // distance twice.
    Placed p{0, start.source, start.volume, spatial, Vec3(0)};
    if (const GameObject* o = start.source.get()) p.at = o->transform().position();
    float gain = 1, pan = 0;
    if (hasListener_) Hear(listener_, listenerRight_, p.at, spatial, gain, pan);
    start.volume *= gain;
    start.pan = pan;
    p.voice = Play(std::move(start));
    // A start the backend refused has no voice to follow.
    if (p.voice != 0) placed_.push_back(p);
    return p.voice;
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
    for (Placed& p : placed_)
        if (p.voice == voice) {
            // For a placed voice the new volume becomes the base and the distance gain is applied
            // again; passing it straight on would undo the fall-off until the next placement.
            p.volume = volume;
            Place(p);
            return;
        }
    backend_->SetVolume(voice, volume);
}

void AudioSystem::OnEndOfFrame(Engine& engine) {
    backend_->Update(engine.clock().unscaledDeltaTime);
    // Comes after the backend's update and before placing, so voices that have ended by now get no
    // more volume or pan calls.
    std::erase_if(placed_, [this](const Placed& p) { return !backend_->IsPlaying(p.voice); });
    if (placed_.empty()) return;
    UpdateListener();
    for (Placed& p : placed_) Place(p);
}

}  // namespace zs
