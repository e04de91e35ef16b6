#pragma once
// Weak handle to a game object or component. Reads as empty once the target is destroyed
// (at the end of the frame in which Destroy was called, or at a scene load), so "skip the
// call when the instance does not exist" is `if (auto* p = ref.get())` or `if (ref)`.

#include <cstdint>
#include <type_traits>

#include "platform/engine/Object.h"

namespace zs {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { *this = target; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref& operator=(T* target) {
        if (target) {
            const Object* o = target;
            index_ = o->slotIndex();
            generation_ = o->slotGeneration();
        } else {
            index_ = 0;
            generation_ = 0;
        }
        return *this;
    }

    T* get() const {
        return static_cast<T*>(ObjectTable::Get(index_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    void reset() { index_ = generation_ = 0; }

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace zs
