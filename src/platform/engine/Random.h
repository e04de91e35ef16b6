#pragma once
// The process's one seeded generator. Draws read as the game describes them:
// IntInclusive(1, 3) is 1, 2 or 3; Real(a, b) is uniform in [a, b].

#include <cstdint>

namespace zs {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t seed();
    /// Uniform integer from a to b, both included (a > b swaps them).
    static int IntInclusive(int a, int b);
    /// Uniform integer in [a, b): a when b <= a.
    static int IntExclusive(int a, int b);
    /// Uniform real in [a, b].
    static float Real(float a, float b);
    /// Uniform real in [0, 1].
    static float Value();
    static std::uint64_t Next();
};

}  // namespace zs
