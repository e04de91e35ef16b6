#pragma once
// Slab storage for components: components made one after another sit next to each other in
// memory, so the per-frame walk over them stays in cache. Main thread only. Under
// AddressSanitizer it falls back to the global heap so use-after-free is still caught.

#include <cstddef>

namespace zs {

class ComponentPool {
public:
    /// Larger components come from the heap.
    static constexpr std::size_t kMaxPooled = 1024;
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size);
};

}  // namespace zs
