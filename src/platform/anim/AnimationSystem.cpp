/*
 * Keeps a slot list of animators and walks it once for stepping and once for IK. Each animator
 * stores its own slot, so removal needs no search, and compaction must rewrite those slots.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace zs {

// Animators that outlive the system must lose their pointer to it, or their destructor would call
// into freed memory.
AnimationSystem::~AnimationSystem() {
    for (Animator* a : animators_)
        if (a) {
            a->system_ = nullptr;
            a->systemSlot_ = -1;
        }
}

void AnimationSystem::Add(Animator* a) {
    a->system_ = this;
    a->systemSlot_ = static_cast<int>(animators_.size());
    animators_.push_back(a);
    ++live_;
}

void AnimationSystem::Remove(Animator* a) {
    if (a->system_ != this || a->systemSlot_ < 0) return;
    animators_[a->systemSlot_] = nullptr;
    a->system_ = nullptr;
    a->systemSlot_ = -1;
    --live_;
    holes_ = true;
}

template <class F>
void AnimationSystem::Walk(F&& f) {
    ++walking_;
    const std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) f(a);
    // Only the outermost walk compacts, because moving entries under an outer walk would make it
    // skip animators.
    if (--walking_ == 0 && holes_) {
        std::size_t w = 0;
        for (Animator* a : animators_) {
            if (!a) continue;
            a->systemSlot_ = static_cast<int>(w);
            animators_[w++] = a;
        }
        animators_.resize(w);
        holes_ = false;
    }
}

void AnimationSystem::OnAnimate(Engine&, float dt) {
    if (!(dt > 0)) return;
    Walk([dt](Animator* a) { a->Advance(dt); });
}

void AnimationSystem::OnIK(Engine&) {
    Walk([](Animator* a) { a->RunIK(); });
}

}  // namespace zs
