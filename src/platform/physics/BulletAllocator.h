#pragma once
// Bullet's memory, recycled: every allocation Bullet makes (contact and pair caches, tree
// nodes, constraint lists, the contact test's collision algorithms) is served from free
// lists by size class, and a freed block goes back to its list instead of to the heap. So
// a level in steady play, where bodies join and leave the world every second, reaches the
// heap only while its high-water mark still grows. Installed before main, for the whole
// process: a block must be freed by the allocator that made it.

#include <cstddef>

namespace zs {

class BulletAllocator {
public:
    /// Blocks obtained from the heap so far (each size class grows by a block at a time;
    /// large requests go to the heap each time).
    static std::size_t heapAllocations();
    /// Blocks handed out and not yet returned.
    static std::size_t live();
};

}  // namespace zs
