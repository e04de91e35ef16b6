#pragma once
// One behaviour on a game object. See Engine.h for the lifecycle and frame contract.

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace zs {

class GameObject;
class Transform;
class TypeInfo;
template <class T> class TypeBuilder;
class Engine;
class SpareBuffers;
struct TriggerEvent;
struct CollisionEvent;
struct ControllerHit;

/// Which frame hooks a class overrides; found at compile time so only components that
/// have an Update are walked each frame.
enum HookBits : std::uint8_t {
    kHookUpdate = 1 << 0,
    kHookFixedUpdate = 1 << 1,
    kHookLateUpdate = 1 << 2,
    kHookAnimatorIK = 1 << 3,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    GameObject& gameObject() const { return *gameObject_; }
    const std::string& name() const override;
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// The behaviour's own switch. A disabled component gets no frame hooks; its delayed
    /// calls and sequences go on.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle and frame hooks (Engine.h lists the order).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    /// Called by the animation system for each layer with an IK pass of this object's animator.
    virtual void OnAnimatorIK(int /*layer*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics notifications, delivered after the physics step. Event data is transient.
    virtual void OnTriggerEnter(const TriggerEvent&) {}
    virtual void OnCollisionEnter(const CollisionEvent&) {}
    virtual void OnControllerColliderHit(const ControllerHit&) {}

    virtual const TypeInfo& Type() const = 0;

    /// Recycling (SpareBuffers.h): trades each private list buffer with `spares`, in the same
    /// order each time; reflected list fields are traded already. While sizing (its clone's
    /// storage is first made, the clone whole, no hook run yet) a list the first frames would
    /// grow may be given its room, so neither they nor a clone from warmed storage allocate.
    virtual void TradeBuffers(SpareBuffers& /*spares*/) {}

    // Delayed calls of a reflected, parameterless operation by name, on the game clock.
    void Invoke(std::string_view op, float delay);
    void InvokeRepeating(std::string_view op, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view op);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view op) const;

    // Timed sequences; they stop when this object is deactivated or destroyed.
    SequenceHandle StartCoroutine(Sequence sequence);
    void StopCoroutine(SequenceHandle handle);
    void StopAllCoroutines();

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    std::uint8_t hooks() const { return hooks_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class Invoker;
    friend class Scheduler;

    // Kept compact so a small component fits one cache line with its own fields.
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;     // Awake has run
    bool live_ = false;      // OnEnable has run without a matching OnDisable
    bool started_ = false;   // Start has run
    bool destroyed_ = false; // queued for destruction
    std::uint8_t hooks_ = 0;
    // Index in each dispatch list; before Start, slot 0 is the index in the start list.
    std::int32_t listSlot_[3] = {-1, -1, -1};
    std::uint32_t invokeHead_ = 0;    // chain of pending delayed calls (0 = none)
    std::uint32_t sequenceHead_ = 0;  // chain of running sequences (0 = none)
};

template <class T>
constexpr std::uint8_t HooksOf() {
    std::uint8_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        h |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        h |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnAnimatorIK), void (Component::*)(int)>)
        h |= kHookAnimatorIK;
    return h;
}

}  // namespace zs

/// In a component's class body: declares its reflected type.
#define ZS_COMPONENT(Cls)                                                  \
public:                                                                    \
    static const ::zs::TypeInfo& StaticType();                             \
    const ::zs::TypeInfo& Type() const override { return StaticType(); }   \
    static void Reflect(::zs::TypeBuilder<Cls>& t);                        \
                                                                           \
private:
