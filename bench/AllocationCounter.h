#pragma once
// Counts every global operator new of the benchmark binary that includes this header (one
// source file per binary: these replace the library's operators).

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<std::size_t> g_allocations{0};
inline std::atomic<bool> g_tracing{false};
inline std::size_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
/// While tracing, every allocation calls Traced(): break on it in gdb to see who allocates
/// (gdb -batch -ex 'break bench::Traced' -ex 'commands' -ex 'bt 15' -ex 'c' -ex 'end' -ex run).
inline void Trace(bool on) { g_tracing.store(on, std::memory_order_relaxed); }
[[gnu::noinline]] inline void Traced(std::size_t n) { asm volatile("" ::"r"(n)); }
}  // namespace bench

// GCC pairs these by name within the file and warns about malloc/free; they do pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (bench::g_tracing.load(std::memory_order_relaxed)) bench::Traced(n);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }  // NOLINT: pairs with the counted new above
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
