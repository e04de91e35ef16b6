/*
 * Awake settles which instance stays, then completes its audio sources and clip tables, links the
 * tables back to itself and applies the sound switch.
 */
#include "frontend/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"

zs::Ref<SoundManager> SoundManager::Instance;

ZS_REFLECT(SoundManager) {
    t.field("m_BGAudioSource", &SoundManager::m_BGAudioSource);
    t.field("m_AudioSource", &SoundManager::m_AudioSource);
}

void SoundManager::Awake() {
    if (SoundManager* first = Instance.get(); first && first != this) {
        gameObject().engine().Destroy(&gameObject());
        return;
    }
    Instance = this;
    gameObject().engine().DontDestroyOnLoad(&gameObject());
    for (zs::Ref<zs::AudioSource>* slot : {&m_BGAudioSource, &m_AudioSource}) {
        // A source given by the scene keeps its settings; a new one must not start playing by
        // itself.
        if (*slot) continue;
        auto* source = gameObject().AddComponent<zs::AudioSource>();
        source->playOnAwake = false;
        *slot = source;
    }
    if (!m_SoundManager) m_SoundManager = Sounds::LoadDefault();
    // Without this link the play and stop calls in Sounds return without doing anything.
    m_SoundManager->owner = this;
    Sounds::ApplySoundStatus();
}
