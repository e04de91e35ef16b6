#include "platform/engine/Random.h"

#include <utility>

namespace zs {
namespace {
// xoshiro256** seeded through splitmix64: fast, well distributed, same sequence on every
// platform for a given seed (the standard distributions are not).
struct Generator {
    std::uint64_t s[4];
    std::uint64_t seed = 0;
    void Reset(std::uint64_t value) {
        seed = value;
        std::uint64_t x = value;
        for (auto& w : s) {
            x += 0x9e3779b97f4a7c15ull;
            std::uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            w = z ^ (z >> 31);
        }
    }
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t Next() {
        std::uint64_t r = Rotl(s[1] * 5, 7) * 9;
        std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return r;
    }
    Generator() { Reset(0x5eed); }
};
Generator g;

std::uint64_t Below(std::uint64_t n) {  // uniform in [0, n), n > 0, without modulo bias
    std::uint64_t limit = ~0ull - (~0ull % n);
    std::uint64_t x;
    do x = g.Next(); while (x >= limit);
    return x % n;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { g.Reset(seed); }
std::uint64_t Random::seed() { return g.seed; }
std::uint64_t Random::Next() { return g.Next(); }

int Random::IntInclusive(int a, int b) {
    if (a > b) std::swap(a, b);
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    return static_cast<int>(a + static_cast<std::int64_t>(Below(span)));
}

int Random::IntExclusive(int a, int b) { return b <= a ? a : IntInclusive(a, b - 1); }

float Random::Value() {
    // 24 random bits over 2^24 - 1 so both ends can come out.
    return static_cast<float>(g.Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Real(float a, float b) { return a + (b - a) * Value(); }

}  // namespace zs
