#pragma once
// Storage of destroyed template clones, kept for the next clone of the same template: the
// k-th object a build of a template makes gets the storage of an earlier k-th object, so
// names, child and component lists already have the room they need, and so do the lists of
// the components built in them (SpareBuffers.h). (Not across templates:
// a clone that is never destroyed, such as a pooled effect, would take storage another
// template gave back and leave that one to allocate.) A parked object is retired (no
// components, every Ref to it empty) and is made fresh again when taken, so reuse shows
// nowhere but in the allocation count. Parked objects are chained through themselves:
// parking allocates nothing once a template's places are known. Under AddressSanitizer a
// parked object is poisoned, so a stale pointer into it is still caught.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zs {

class GameObject;
struct Template;

class ShellStore {
public:
    ShellStore() = default;
    ~ShellStore();
    ShellStore(const ShellStore&) = delete;
    ShellStore& operator=(const ShellStore&) = delete;

    /// Takes ownership of a retired object made by a template build.
    void Park(GameObject* retired);
    /// A retired object for the `index`-th object of a build of `origin`, or null. The
    /// caller owns it.
    GameObject* Take(const Template* origin, std::uint32_t index);
    /// Room to park the `count` objects a build of `origin` makes, ahead of the first.
    void Expect(const Template* origin, std::uint32_t count);
    /// How many builds of `origin` could take their root from here.
    std::size_t Count(const Template* origin) const;
    /// Frees every parked object (a scene unload; the engine's end).
    void Clear();
    std::size_t size() const { return parked_; }

private:
    // Per template, per place in its build: the last parked object, chained to the others.
    std::unordered_map<const Template*, std::vector<GameObject*>> heads_;
    std::size_t parked_ = 0;
};

}  // namespace zs
