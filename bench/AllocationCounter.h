#pragma once
// Counts every heap allocation of the benchmark binary that includes this header (one source
// file per binary): malloc, calloc and realloc are interposed here, so the libraries' own
// allocations (Bullet, Detour, SQLite, the C++ library) count as well as operator new, which
// is replaced to allocate through the counted malloc. The main thread's (the frame's) are
// counted apart from other threads' (the preference and event-log writers), which cost the
// frame nothing and come when the scheduler lets them.

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <pthread.h>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
}

namespace bench {
inline std::atomic<std::size_t> g_allocations{0}, g_otherThreads{0};
inline std::atomic<bool> g_tracing{false};
inline pthread_t g_mainThread = pthread_self();  // static initialisation runs on the main thread
/// The main thread's allocations so far.
inline std::size_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
/// Every other thread's.
inline std::size_t OtherThreadAllocations() { return g_otherThreads.load(std::memory_order_relaxed); }
/// While tracing, every allocation calls Traced(): break on it in gdb to see who allocates
/// (gdb -batch -ex 'break bench::Traced' -ex 'commands' -ex 'bt 15' -ex 'c' -ex 'end' -ex run).
inline void Trace(bool on) { g_tracing.store(on, std::memory_order_relaxed); }
[[gnu::noinline]] inline void Traced(std::size_t n) { asm volatile("" ::"r"(n)); }
inline void Count(std::size_t n) {
    if (!pthread_equal(pthread_self(), g_mainThread)) {
        g_otherThreads.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_tracing.load(std::memory_order_relaxed)) Traced(n);
}
}  // namespace bench

// The executable's definitions win over the C library's for every shared library too.
extern "C" {
void* malloc(std::size_t n) {
    bench::Count(n);
    return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t size) {
    bench::Count(count * size);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t n) {
    bench::Count(n);
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
}

namespace bench {
// The premise of every figure: an allocation made inside a shared library (the C library's
// strdup here) reaches the counter. If interposition ever stops working the bench says so
// instead of reporting zeros.
inline const bool g_interposed = [] {
    const std::size_t before = Allocations();
    char* copy = strdup("x");
    const bool counted = Allocations() != before;
    free(copy);
    if (!counted) {
        std::fputs("AllocationCounter: a library's malloc was not counted; allocation figures would be wrong\n", stderr);
        std::abort();
    }
    return true;
}();
}  // namespace bench

// GCC pairs these by name within the file and warns about malloc/free; they do pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (void* p = malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { free(p); }  // NOLINT: pairs with the counted new above
void operator delete(void* p, std::size_t) noexcept { free(p); }
#pragma GCC diagnostic pop
