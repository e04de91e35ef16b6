/*
 * Plays one zombie's sounds by polling its controller every frame. Awake looks up the clips and
 * seeds a private generator, OnEnable resets the timer and flags for each new life, and Update
 * then picks between death, attack and growl in that order. Both the waiting times and the clip
 * choice are drawn through Uniform.
 */
#include "gameplay/ZombieVoice.h"

#include "gameplay/ZombieController.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SpareBuffers.h"
#include "platform/engine/Time.h"

ZS_REFLECT(ZombieVoice) {
    t.field("growls", &ZombieVoice::growls);
    t.field("attack", &ZombieVoice::attack);
    t.field("minGap", &ZombieVoice::minGap);
    t.field("maxGap", &ZombieVoice::maxGap);
}

void ZombieVoice::Awake() {
    // Each voice its own sequence, the same every run.
    static std::uint32_t voices = 0;
    // Xorshift stays at zero for ever once it is zero, so the low bit is forced on. The second
    // voice gets 1013904226, which becomes 1013904227.
    rng_ = 2654435761u * ++voices | 1u;
    source_ = GetComponent<zs::AudioSource>();
    zombie_ = GetComponent<ZombieController>();
    auto& clips = zs::AudioClipLibrary::Shared();
    for (const std::string& name : growls)
        if (zs::ClipPtr c = clips.Get(name)) growlClips_.push_back(std::move(c));
    if (!attack.empty()) attackClip_ = clips.Get(attack);
}

// A recycled zombie's clip list keeps its room (Awake fills it again).
void ZombieVoice::TradeBuffers(zs::SpareBuffers& spares) {
    if (spares.sizing()) growlClips_.reserve(growls.size());
    spares.Trade(growlClips_);
}

void ZombieVoice::OnEnable() {
    // A zombie back from storage starts quiet and finds its voice within the gap.
    wait_ = Uniform(0.5f, maxGap);
    attacking_ = false;
    silenced_ = false;
}

float ZombieVoice::Uniform(float a, float b) {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return a + (b - a) * static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ZombieVoice::Update() {
    zs::AudioSource* source = source_.get();
    const ZombieController* zombie = zombie_.get();
    if (!source || !zombie) return;
    if (zombie->mb_isDead) {
        if (!silenced_) source->Stop();
        silenced_ = true;
        return;
    }
    const bool attacking = zombie->m_ZombieState == ZombieController::e_ZombieState::Attack;
    if (attacking && !attacking_ && attackClip_) source->PlayOneShot(attackClip_);
    attacking_ = attacking;
    // The timer also runs during an attack, so a growl that falls due then sounds once the attack
    // ends.
    wait_ -= zs::Time::deltaTime();
    if (wait_ > 0 || attacking || growlClips_.empty()) return;
    // Taking off 0.001 keeps the index below the size: three clips draw at most 2.999, which
    // truncates to 2.
    const int pick = static_cast<int>(Uniform(0, static_cast<float>(growlClips_.size()) - 0.001f));
    source->PlayOneShot(growlClips_[static_cast<std::size_t>(pick)], Uniform(0.7f, 1.0f));
    wait_ = Uniform(minGap, maxGap);
}
