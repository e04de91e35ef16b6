#include "platform/engine/ComponentPool.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/engine/Sanitizers.h"

#if defined(ZS_ASAN)
#define ZS_POOL_DISABLED 1
#endif

namespace zs {
#ifndef ZS_POOL_DISABLED
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = ComponentPool::kMaxPooled;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeNode {
    // The link is stored inside the freed block itself, so free blocks need no extra memory.
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    char* cursor = nullptr;  // bump pointer in the newest chunk
    char* end = nullptr;
};

struct Pools {
    // Indexed by size / 16, so 1024 bytes uses entry 64 and the array needs 65 entries.
    SizeClass classes[kMaxPooled / kGranule + 1];
    std::vector<void*> chunks;
    ~Pools() {
        for (void* c : chunks) std::free(c);
    }
};

Pools& pools() {
    static Pools p;  // freed at exit, after every engine is gone
    return p;
}

}  // namespace
#endif

void* ComponentPool::Allocate(std::size_t size) {
#ifndef ZS_POOL_DISABLED
    std::size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
    if (rounded <= kMaxPooled) {
        SizeClass& sc = pools().classes[rounded / kGranule];
        if (sc.free) {
            FreeNode* n = sc.free;
            sc.free = n->next;
            return n;
        }
        // Compared as sizes: a fresh class has null pointers, and null + n is undefined.
        if (static_cast<std::size_t>(sc.end - sc.cursor) < rounded) {
            // Line-aligned chunks: a 64-byte component then never straddles two lines.
            void* chunk = std::aligned_alloc(64, kChunkBytes);
            if (!chunk) throw std::bad_alloc();
            pools().chunks.push_back(chunk);
            sc.cursor = static_cast<char*>(chunk);
            sc.end = sc.cursor + kChunkBytes;
        }
        void* p = sc.cursor;
        sc.cursor += rounded;
        return p;
    }
#endif
    return ::operator new(size);
}

void ComponentPool::Free(void* p, [[maybe_unused]] std::size_t size) {
    if (!p) return;
#ifndef ZS_POOL_DISABLED
    // The size must round to the same class as in Allocate, or the block joins the wrong list.
    std::size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
    if (rounded <= kMaxPooled) {
        SizeClass& sc = pools().classes[rounded / kGranule];
        auto* n = static_cast<FreeNode*>(p);
        n->next = sc.free;
        sc.free = n;
        return;
    }
#endif
    ::operator delete(p);
}

}  // namespace zs
