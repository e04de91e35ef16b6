#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/engine/Engine.h"

namespace zs {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    headless_ = dynamic_cast<HeadlessAudioBackend*>(backend_.get());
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

void AudioSystem::OnEndOfFrame(Engine& engine) {
    backend_->Update(engine.clock().unscaledDeltaTime);
}

}  // namespace zs
