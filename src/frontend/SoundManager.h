#pragma once
// The sound service: one for the whole run, on an object that survives scene loads. The
// first instance to become active takes Instance; any later one destroys its object.

#include <memory>

#include "frontend/Sounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zs {
class AudioSource;
}

class SoundManager : public zs::Component {
    ZS_COMPONENT(SoundManager)
public:
    static zs::Ref<SoundManager> Instance;

    /// The clip tables; the default tables when the scene gives none.
    std::shared_ptr<Sounds> m_SoundManager;
    /// Music and jingles; short sounds. Made on this object when the scene gives none.
    zs::Ref<zs::AudioSource> m_BGAudioSource;
    zs::Ref<zs::AudioSource> m_AudioSource;

    void Awake() override;
};
