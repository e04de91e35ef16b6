#pragma once
// What the player's own character sounds like: a cry when it is hurt, the gun's reload,
// and footsteps while it walks, by the surface underfoot (the first name prefix of
// `surfaceNames` that the ground object's name starts with picks the clip of the same
// place in `surfaceSteps`; `footstep` otherwise).

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Playercontrol;

class PlayerVoice : public zs::Component {
    ZS_COMPONENT(PlayerVoice)
public:
    std::string hurt;                       ///< clip name
    std::string reload;                     ///< clip name
    std::string footstep;                   ///< clip name on any other ground
    std::vector<std::string> surfaceNames;  ///< ground object name prefixes
    std::vector<std::string> surfaceSteps;  ///< their footstep clips, one each
    float stepLength = 1.5f;                ///< m walked between footfalls
    float hurtGap = 0.35f;                  ///< s: hits closer than this make one cry

    void Awake() override;
    void Update() override;

private:
    const zs::ClipPtr& StepClip() const;

    zs::Ref<zs::AudioSource> source_;
    zs::Ref<Playercontrol> player_;
    zs::ClipPtr hurtClip_, reloadClip_, stepClip_;
    std::vector<zs::ClipPtr> surfaceClips_;
    float health_ = -1;
    float sinceHurt_ = 1e9f;
    bool reloading_ = false;
    zs::Vec3 last_{0, 0, 0};
    bool placed_ = false;
    float walked_ = 0;
};
