#pragma once
// How the physics module tags its Bullet objects (internal). User index 2 is the kind, user
// index the flags below, the user pointer the component.

namespace zs::physics_flags {

enum Kind : int { kKindNone = 0, kKindCollider = 1, kKindBody = 2 };
enum Flags : int {
    kDynamic = 1 << 0,
    kKinematic = 1 << 1,
    kTrigger = 1 << 2,
    kController = 1 << 3,
    kAttached = 1 << 4,  // a trigger that belongs to a body
};
constexpr int kHasBody = kDynamic | kKinematic | kController | kAttached;

}  // namespace zs::physics_flags
