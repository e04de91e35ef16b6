/*
 * Plays one-shot sounds by watching the character from frame to frame rather than being told of
 * events. Awake resolves the clip names once; Update then compares health, the reload flag and the
 * position with the values kept from the frame before. While the player is dead, Update returns
 * before it touches those kept values.
 */
#include "gameplay/PlayerVoice.h"

#include <cmath>

#include "gameplay/Playercontrol.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"

ZS_REFLECT(PlayerVoice) {
    t.field("hurt", &PlayerVoice::hurt);
    t.field("reload", &PlayerVoice::reload);
    t.field("footstep", &PlayerVoice::footstep);
    t.field("surfaceNames", &PlayerVoice::surfaceNames);
    t.field("surfaceSteps", &PlayerVoice::surfaceSteps);
    t.field("stepLength", &PlayerVoice::stepLength);
    t.field("hurtGap", &PlayerVoice::hurtGap);
}

void PlayerVoice::Awake() {
    source_ = GetComponent<zs::AudioSource>();
    player_ = GetComponent<Playercontrol>();
    auto& clips = zs::AudioClipLibrary::Shared();
    auto get = [&clips](const std::string& name) { return name.empty() ? nullptr : clips.Get(name); };
    hurtClip_ = get(hurt);
    reloadClip_ = get(reload);
    stepClip_ = get(footstep);
    if (surfaceNames.size() != surfaceSteps.size())
        zs::Log::Errorf("PlayerVoice on '{}': {} surfaceNames but {} surfaceSteps; the extra ones are left out",
                        gameObject().path(), surfaceNames.size(), surfaceSteps.size());
    // An empty step name still pushes a null clip, so surfaceClips_ keeps the same indices as
    // surfaceNames. StepClip passes over such an entry and tries the later prefixes.
    for (std::size_t i = 0; i < surfaceNames.size() && i < surfaceSteps.size(); ++i)
        surfaceClips_.push_back(get(surfaceSteps[i]));
}

const zs::ClipPtr& PlayerVoice::StepClip() const {
    zs::RaycastHit hit;
    // Starting half a metre up keeps the ray from beginning inside the ground; with a reach of 1.5
    // m it finds ground down to 1 m below the origin.
    const zs::Vec3 from = transform().position() + zs::Vec3(0, 0.5f, 0);
    if (zs::Physics::Raycast(from, {0, -1, 0}, hit, 1.5f, zs::Physics::AllLayersExcept(8)))
        if (const zs::GameObject* ground = hit.gameObject())
            for (std::size_t i = 0; i < surfaceClips_.size(); ++i)
                if (ground->name().rfind(surfaceNames[i], 0) == 0 && surfaceClips_[i]) return surfaceClips_[i];
    return stepClip_;
}

void PlayerVoice::Update() {
    zs::AudioSource* source = source_.get();
    const Playercontrol* player = player_.get();
    if (!source || !player || player->Isdead) return;
    const float dt = zs::Time::deltaTime();
    sinceHurt_ += dt;
    // health_ starts at -1, so the first frame records the health without a cry. A hit inside
    // hurtGap is not made up later, because health_ moves on regardless.
    if (health_ >= 0 && player->Health < health_ && sinceHurt_ >= hurtGap && hurtClip_) {
        source->PlayOneShot(hurtClip_);
        sinceHurt_ = 0;
    }
    health_ = player->Health;
    if (player->IsReloading && !reloading_ && reloadClip_) source->PlayOneShot(reloadClip_, 0.8f);
    reloading_ = player->IsReloading;

    const zs::Vec3 at = transform().position();
    if (placed_ && dt > 0) {
        const float dx = at.x - last_.x, dz = at.z - last_.z;
        const float step = std::sqrt(dx * dx + dz * dz);
        // A jump of metres in a frame is the rig being placed, not walking.
        if (step < 1.0f && std::fabs(at.y - last_.y) < 0.5f) walked_ += step;
        // The count restarts at zero and drops the remainder: 1.4 m walked plus a 0.3 m step
        // passes 1.5 m, plays one footfall and forgets the extra 0.2 m.
        if (walked_ >= stepLength) {
            walked_ = 0;
            if (const zs::ClipPtr& clip = StepClip()) source->PlayOneShot(clip, 0.6f);
        }
    }
    last_ = at;
    placed_ = true;
}
