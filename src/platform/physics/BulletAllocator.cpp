#include "platform/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "platform/engine/Sanitizers.h"

namespace zs {
namespace {

// A 16-byte header in front of every block: its size class (or kLarge) and, while the
// block is free, the next free block. Keeps the payload aligned to 16, which is all Bullet
// asks for (its SIMD types). Each block is a heap block of its own, so the sanitizer's
// guards around it stay; a free block's payload is poisoned, so a use after free is caught
// as it would be without the pool.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kClasses = 12;  // 16 B .. 32 KiB payloads
constexpr std::uint32_t kLarge = 0xFFFFFFFFu;

struct Header {
    std::uint32_t sizeClass;
    std::uint32_t pad;
    Header* next;
};
static_assert(sizeof(Header) == kHeader);

#if defined(ZS_ASAN)
extern "C" void __asan_poison_memory_region(void const volatile*, std::size_t);
extern "C" void __asan_unpoison_memory_region(void const volatile*, std::size_t);
void Poison(Header* h, std::size_t c) { __asan_poison_memory_region(h + 1, std::size_t{16} << c); }
void Unpoison(Header* h, std::size_t c) { __asan_unpoison_memory_region(h + 1, std::size_t{16} << c); }
#else
void Poison(Header*, std::size_t) {}
void Unpoison(Header*, std::size_t) {}
#endif

struct Pools {
    std::mutex lock;  // Bullet runs on the main thread; the lock keeps any other caller safe
    std::array<Header*, kClasses> free{};
    std::atomic<std::size_t> heap{0}, live{0};
};

Pools& P() {
    static Pools* pools = new Pools;  // never destroyed: Bullet may free during exit
    return *pools;
}

std::size_t ClassOf(std::size_t size) {
    std::size_t c = 0, cap = 16;
    while (cap < size && c < kClasses) {
        cap <<= 1;
        ++c;
    }
    return c;
}

// Bullet never asks for more than 16-byte alignment; the header keeps that.
void* Allocate(std::size_t size, int /*alignment*/) {
    Pools& p = P();
    const std::size_t c = ClassOf(size);
    Header* h = nullptr;
    if (c >= kClasses) {
        h = static_cast<Header*>(std::aligned_alloc(kHeader, kHeader + ((size + kHeader - 1) & ~(kHeader - 1))));
        if (!h) return nullptr;
        h->sizeClass = kLarge;
        p.heap.fetch_add(1, std::memory_order_relaxed);
    } else {
        {
            std::lock_guard<std::mutex> g(p.lock);
            if ((h = p.free[c])) p.free[c] = h->next;
        }
        if (h) {
            Unpoison(h, c);
        } else {
            h = static_cast<Header*>(std::aligned_alloc(kHeader, kHeader + (std::size_t{16} << c)));
            if (!h) return nullptr;
            p.heap.fetch_add(1, std::memory_order_relaxed);
        }
        h->sizeClass = static_cast<std::uint32_t>(c);
    }
    h->next = nullptr;
    p.live.fetch_add(1, std::memory_order_relaxed);
    return h + 1;
}

void Free(void* ptr) {
    if (!ptr) return;
    Pools& p = P();
    Header* h = static_cast<Header*>(ptr) - 1;
    p.live.fetch_sub(1, std::memory_order_relaxed);
    if (h->sizeClass == kLarge) {
        std::free(h);
        return;
    }
    Poison(h, h->sizeClass);
    std::lock_guard<std::mutex> g(p.lock);
    h->next = p.free[h->sizeClass];
    p.free[h->sizeClass] = h;
}

void* AllocateAligned(std::size_t size, int alignment) { return Allocate(size, alignment); }
void* AllocateUnaligned(std::size_t size) { return Allocate(size, 16); }

// Before main, before any Bullet object exists.
const bool kInstalled = [] {
    btAlignedAllocSetCustomAligned(AllocateAligned, Free);
    btAlignedAllocSetCustom(AllocateUnaligned, Free);
    return true;
}();

}  // namespace

std::size_t BulletAllocator::heapAllocations() { return P().heap.load(std::memory_order_relaxed); }
std::size_t BulletAllocator::live() { return P().live.load(std::memory_order_relaxed); }

}  // namespace zs
