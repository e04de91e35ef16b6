#pragma once
// A spent shell ejected by the gun: it clinks when it hits something, one clip of
// `shellsounds` chosen at random, unless a clink is still sounding.

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class shell : public zs::Component {
    ZS_COMPONENT(shell)
  public:
    zs::Ref<zs::AudioSource> m_AudioSource;  ///< the shell's own source when not set
    std::vector<std::string> shellsounds;    ///< clip names

    void Awake() override;
    void OnCollisionEnter(const zs::CollisionEvent& e) override;
};
