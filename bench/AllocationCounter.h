#pragma once
// Counts every global operator new of the benchmark binary that includes this header (one
// source file per binary: these replace the library's operators).

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<std::size_t> g_allocations{0};
inline std::size_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace bench

// GCC pairs these by name within the file and warns about malloc/free; they do pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }  // NOLINT: pairs with the counted new above
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
