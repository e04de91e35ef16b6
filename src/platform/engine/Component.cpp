/*
 * Gives a behaviour its shortcuts to its game object and engine: delayed calls go to the invoker,
 * sequences to the scheduler, and an enabled switch to the engine, which runs the hooks. Apart
 * from construction and destruction, these methods need gameObject_ to be set.
 */
#include "platform/engine/Component.h"

#include "platform/engine/ComponentPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeInfo.h"

namespace zs {

Component::~Component() {
    // Normally cleared when the engine destroys the component; this covers objects freed
    // with the engine itself.
    if (Engine* e = Engine::Current()) {
        // A zero head means nothing is pending, so the invoker is left alone.
        if (invokeHead_) e->invoker().Cancel(this, nullptr);
        if (sequenceHead_) e->scheduler().StopAll(this);
    }
}

void* Component::operator new(std::size_t size) { return ComponentPool::Allocate(size); }
// The virtual destructor makes the compiler pass the size of the actual class, so the block
// returns to the size class it came from.
void Component::operator delete(void* p, std::size_t size) { ComponentPool::Free(p, size); }

const std::string& Component::name() const { return gameObject_->name(); }

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is set first because SyncComponent reads it to choose between OnEnable and
    // OnDisable.
    gameObject_->engine().SyncComponent(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::Invoke(std::string_view op, float delay) {
    Engine& e = gameObject_->engine();
    e.invoker().Schedule(this, op, e.clock().time, delay, 0, false);
}

void Component::InvokeRepeating(std::string_view op, float delay, float rate) {
    Engine& e = gameObject_->engine();
    e.invoker().Schedule(this, op, e.clock().time, delay, rate, true);
}

void Component::CancelInvoke() { gameObject_->engine().invoker().Cancel(this, nullptr); }

void Component::CancelInvoke(std::string_view op) {
    // An unknown name must stop here: a null op passed to Cancel means every call of this
    // component.
    if (const OpInfo* info = Type().FindOp(op)) gameObject_->engine().invoker().Cancel(this, info);
}

bool Component::IsInvoking() const { return invokeHead_ != 0; }

bool Component::IsInvoking(std::string_view op) const {
    const OpInfo* info = Type().FindOp(op);
    return info && gameObject_->engine().invoker().IsPending(this, info);
}

SequenceHandle Component::StartCoroutine(Sequence sequence) {
    // An inactive object gets an empty handle, since deactivation is what stops its sequences.
    if (!gameObject_->activeInHierarchy()) {
        Log::Warningf("sequence not started: '{}' is inactive", gameObject_->path());
        return {};
    }
    return gameObject_->engine().scheduler().Start(std::move(sequence), this);
}

void Component::StopCoroutine(SequenceHandle h) { gameObject_->engine().scheduler().Stop(h); }

void Component::StopAllCoroutines() { gameObject_->engine().scheduler().StopAll(this); }

}  // namespace zs
