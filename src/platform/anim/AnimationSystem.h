#pragma once
// Steps every enabled animator once a frame, in the engine's animation phase, with the
// scaled frame time (nothing moves at time scale 0), and runs the IK pass in the IK phase.
// Add it to the engine before objects with animators are made: an animator joins the
// system when it is enabled.

#include <cstddef>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace zs {

class Animator;

class AnimationSystem : public EngineSystem {
public:
    ~AnimationSystem() override;

    /// Advances state machines and fires animation events.
    void OnAnimate(Engine& engine, float dt) override;
    /// OnAnimatorIK(layer) on the objects whose animator has an IK pass.
    void OnIK(Engine& engine) override;

    /// Enabled animators on active objects.
    std::size_t animatorCount() const { return live_; }

private:
    friend class Animator;
    void Add(Animator* a);
    void Remove(Animator* a);
    template <class F>
    void Walk(F&& f);

    // Animators may be enabled or disabled by event calls during a walk: removals leave
    // holes that are compacted after it, additions wait for the next walk.
    std::vector<Animator*> animators_;
    std::size_t live_ = 0;
    int walking_ = 0;
    bool holes_ = false;
};

}  // namespace zs
