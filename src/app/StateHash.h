#pragma once
// A fingerprint of the whole scene state: every object's name, tag, layer, active flag and
// local transform, and every component's type, enabled flag and reflected field values.
// Roots are taken in creation order and each tree depth-first in child order, so two runs
// that did the same things give the same hash, and a replay can prove it did.

#include <cstdint>
#include <string>

namespace zs {

class Engine;

class StateHash {
public:
    static std::uint64_t Of(const Engine& engine);
    /// 16 lower-case hex digits.
    static std::string Hex(std::uint64_t hash);
};

}  // namespace zs
