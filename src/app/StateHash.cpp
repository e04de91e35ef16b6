/*
 * Streams each parentless object and its subtree into one running hash, which is then returned or
 * printed as hex. The hash depends on order, so reordering components or children changes the
 * result even when their values match.
 */
#include "app/StateHash.h"

#include <cstring>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/TypeInfo.h"

namespace zs {
namespace {

// FNV-1a, 64 bit: stable across platforms and runs, unlike std::hash.
struct Fnv {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 0x100000001b3ull;
        }
    }
    void Str(const std::string& s) {
        std::uint64_t n = s.size();
        Bytes(&n, sizeof n);  // length first, so "ab"+"c" differs from "a"+"bc"
        Bytes(s.data(), s.size());
    }
    void Int(std::int64_t v) { Bytes(&v, sizeof v); }
    // Hashes the bit patterns, so 0.0 and -0.0 count as different.
    void Floats(const float* f, std::size_t n) { Bytes(f, n * sizeof(float)); }
};

void HashTree(Fnv& f, const GameObject& go) {
    f.Str(go.name());
    f.Str(go.tag());
    f.Int(go.layer());
    f.Int(go.activeSelf() ? 1 : 0);
    const Transform& t = go.transform();
    Vec3 p = t.localPosition(), s = t.localScale();
    Quat q = t.localRotation();
    f.Floats(&p.x, 3);
    f.Floats(&q.x, 4);
    f.Floats(&s.x, 3);
    // Writing the count first marks where the components end, as the child count below does for
    // the children.
    f.Int(static_cast<std::int64_t>(go.components().size()));
    for (const auto& c : go.components()) {
        const TypeInfo& type = c->Type();
        f.Str(type.name());
        f.Int(c->enabled() ? 1 : 0);
        for (const auto& field : type.fields()) {
            f.Str(field->name);
            // The JSON text lets one path serve every field type. Members left out of ZS_REFLECT,
            // such as ShowcaseWalker's phase, do not affect the hash.
            f.Str(field->get(c.get()).dump());
        }
    }
    f.Int(static_cast<std::int64_t>(t.childCount()));
    for (const Transform* child : t.children()) HashTree(f, child->gameObject());
}

}  // namespace

std::uint64_t StateHash::Of(const Engine& engine) {
    Fnv f;
    // Children are reached through their parents, so taking them here too would hash them twice.
    for (const auto& o : engine.objects())
        if (o && !o->transform().parent()) HashTree(f, *o);
    return f.h;
}

std::string StateHash::Hex(std::uint64_t hash) { return fmt::format("{:016x}", hash); }

}  // namespace zs
