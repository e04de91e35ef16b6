/*
 * Keeps the master volume in one process-wide variable, passes changes to the current system's
 * backend, and lets a later AudioSystem read it when constructed.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"

namespace zs {
namespace {
float g_volume = 1;
}

float AudioListener::volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
    g_volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* s = AudioSystem::Current()) s->backend().SetMasterVolume(g_volume);
}

}  // namespace zs
