#pragma once
// The tween engine: a pool of tween records advanced once a frame, in the update phase
// (after components' Update, so a value set there is tweened the same frame, and before
// late updates and render, which see the new values).
//
// Rules
//  - A tween belongs to a target object. It ends silently (no completion) when the target
//    is destroyed or inactive in the hierarchy, or when the owner of its callbacks is
//    destroyed: callbacks never reach a dead component.
//  - A tween made during a frame first advances on the next frame, so its time starts at
//    the moment it was made.
//  - Move, scale and punch tweens read their start value when their delay is over; at that
//    moment they end any begun tween of the same kind on the same object (a punch takes
//    over the resting value of the punch it ends). Value tweens never cancel each other.
//  - Completion runs once, after the last step, for tweens that do not loop.
//  - Records live in a pool; a steady frame allocates nothing.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenDef.h"

namespace zs {

class GameObject;
class Object;

class TweenSystem : public EngineSystem {
public:
    enum class Kind : std::uint8_t { Value, Move, Scale, PunchScale };
    // By value, as Tween::Step<Vec4> takes it: a colour tween's callback is stored as given,
    // and a scalar one apart, so neither is wrapped in a second function (an allocation).
    using StepFn = std::function<void(Vec4)>;
    using ScalarStepFn = std::function<void(float)>;
    using DoneFn = std::function<void()>;

    struct Request {
        Kind kind = Kind::Value;
        GameObject* target = nullptr;
        Object* owner = nullptr;  ///< callbacks' owner; the tween dies with it
        Vec4 from{0};             ///< value tweens only
        Vec4 to{0};               ///< end value; punch: the amount
        TweenDef def;
        StepFn onStep;
        ScalarStepFn onScalarStep;  ///< instead of onStep: gets the value's first component
        DoneFn onComplete;
    };

    TweenSystem();

    TweenHandle Start(Request request);
    void Stop(TweenHandle handle);
    bool IsAlive(TweenHandle handle) const;
    /// Ends every tween of the object; returns how many.
    int StopAll(const GameObject* target);
    /// A tween of the object is running or waiting for its delay.
    bool HasTween(const GameObject* target) const;
    /// Ends the oldest tween of the object; false when it had none.
    bool RemoveOldest(const GameObject* target);
    std::size_t activeCount() const;
    /// The live tweens that move at the time scale `timeScale` (at 0 only real-time ones do:
    /// the others are frozen, as under a pause screen), and up to `maxNamed` of their targets.
    std::size_t MovingCount(float timeScale, std::vector<const GameObject*>* targets = nullptr,
                            std::size_t maxNamed = 3) const;

    void OnUpdate(Engine& engine, float dt) override;

private:
    struct Record {
        std::uint32_t generation = 1;
        bool alive = false;
        bool begun = false;
        bool forward = true;
        bool hasOwner = false;
        Kind kind = Kind::Value;
        std::uint64_t bornFrame = 0;
        Ref<GameObject> target;
        Ref<Object> owner;
        Vec4 from{0}, to{0}, base{0};
        float delay = 0, elapsed = 0;
        TweenDef def;
        StepFn onStep;
        ScalarStepFn onScalarStep;
        DoneFn onComplete;
    };

    void Advance(std::uint32_t index, float dt);
    void Begin(std::uint32_t index, GameObject& target);
    void Apply(Record& r, GameObject& target, float progress);
    void Kill(Record& r);
    void Compact();

    std::vector<Record> records_;
    std::vector<std::uint32_t> active_;  // creation order
    std::vector<std::uint32_t> free_;
    bool needsCompact_ = false;
    int walking_ = 0;
};

}  // namespace zs
