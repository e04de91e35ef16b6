#pragma once
// A zombie's voice: a growl now and then while it is up, a snarl when an attack starts,
// silence once it is dead. Heard from where the zombie is (its AudioSource is positional),
// so a horde sounds near and far. Its draws come from a generator of its own, so sound
// never changes what the game's random draws decide.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class ZombieController;

class ZombieVoice : public zs::Component {
    ZS_COMPONENT(ZombieVoice)
public:
    std::vector<std::string> growls;  ///< clip names; one is picked each time
    std::string attack;               ///< clip name, as an attack starts
    float minGap = 4;                 ///< s between growls, at least
    float maxGap = 9;                 ///< s between growls, at most

    void Awake() override;
    void TradeBuffers(zs::SpareBuffers& spares) override;
    void OnEnable() override;
    void Update() override;

private:
    float Uniform(float a, float b);

    zs::Ref<zs::AudioSource> source_;
    zs::Ref<ZombieController> zombie_;
    std::vector<zs::ClipPtr> growlClips_;
    zs::ClipPtr attackClip_;
    float wait_ = 0;
    bool attacking_ = false;
    bool silenced_ = false;
    std::uint32_t rng_ = 1;
};
