/*
 * Plays one randomly chosen clip on a collision, through a source found in Awake when none was
 * set.
 */
#include "gameplay/shell.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflect.h"

ZS_REFLECT(shell) {
    t.field("m_AudioSource", &shell::m_AudioSource);
    t.field("shellsounds", &shell::shellsounds);
}

void shell::Awake() {
    if (!m_AudioSource) m_AudioSource = GetComponent<zs::AudioSource>();
}

void shell::OnCollisionEnter(const zs::CollisionEvent&) {
    zs::AudioSource* source = m_AudioSource.get();
    // A hit without a source or during a clink is dropped; the empty test keeps the random index
    // valid.
    if (!source || source->isPlaying() || shellsounds.empty()) return;
    const int pick = zs::Random::IntExclusive(0, static_cast<int>(shellsounds.size()));
    source->clip = zs::AudioClipLibrary::Shared().Get(shellsounds[pick]);
    source->Play();
}
