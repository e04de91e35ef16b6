#pragma once
// Base of everything a weak handle can point at: game objects and components.
//
// Each live Object owns one slot of a process-wide table. A slot holds the pointer and a
// generation that is bumped when the object dies, so a Ref<T> (index + generation) reads
// as empty once its target is destroyed, also after a scene load, with one compare.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zs {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A game object's own name; a component's is its object's.
    virtual const std::string& name() const = 0;

    /// Unique among live objects and never repeated for a later one in the same slot.
    std::uint64_t instanceId() const {
        return (std::uint64_t(slotGeneration()) << 32) | slot_;
    }

    std::uint32_t slotIndex() const { return slot_; }
    std::uint32_t slotGeneration() const;

protected:
    /// Ends this object's identity before its storage goes: every Ref to it reads empty
    /// from now on, as if it were freed (the engine keeps the storage of destroyed clones).
    void Retire();

private:
    std::uint32_t slot_;  // kept small: components are walked every frame; 0 once retired
};

/// The slot table behind Ref. Main thread only.
class ObjectTable {
public:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;
    };

    static Object* Get(std::uint32_t index, std::uint32_t generation) {
        const auto& s = slots();
        if (index >= s.size()) return nullptr;
        const Slot& slot = s[index];
        return slot.generation == generation ? slot.object : nullptr;
    }

    static std::uint32_t Acquire(Object* object);
    static void Release(std::uint32_t index);
    static std::uint32_t Generation(std::uint32_t index) { return slots()[index].generation; }
    static std::size_t LiveCount();

private:
    static std::vector<Slot>& slots();
};

}  // namespace zs
