/*
 * Turns a frame's mesh instances into packed instance data and the batches that index it. Build
 * first culls and counts, then turns the counts into one range per material and mesh, and fills
 * those ranges nearest first. Transparent instances are appended after them, farthest first. The
 * working arrays are members, so their room is reused from one Build to the next.
 */
#include "platform/render/RenderBatcher.h"

#include <algorithm>

#include "platform/render/Frustum.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/PrimitiveMesh.h"

namespace zs {
namespace {

constexpr auto kMeshes = static_cast<std::size_t>(MeshKind::Count);

InstanceData Pack(const MeshInstance& m) {
    InstanceData d;
    for (int i = 0; i < 4; ++i) d.model[i] = m.model[i];
    // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
    // gives normals (0.5, 1, 1). The result is not unit length.
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m.model)));
    for (int i = 0; i < 3; ++i) d.normal[i] = Vec4(n[i], 0);
    d.normal[0].w = static_cast<float>(m.surface);
    d.colour = m.colour;
    d.emission = Vec4(m.emission, m.material == MaterialKind::Unlit ? 1.0f : 0.0f);
    return d;
}

float MaxScale(const Mat4& m) {
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                               glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// Primitives take the first slots, library meshes the ones after.
std::size_t Slot(const MeshInstance& m) {
    // Library ids start at 1, hence the - 1: with six primitives, asset 1 takes slot 6 and asset 3
    // slot 8.
    return m.asset ? kMeshes + m.asset - 1u : static_cast<std::size_t>(m.mesh);
}

float Radius(const MeshInstance& m) {
    return m.asset ? MeshLibrary::BoundingRadius(m.asset) : PrimitiveMesh::BoundingRadius(m.mesh);
}

}  // namespace

void RenderBatcher::Build(const std::vector<MeshInstance>& meshes, const Mat4& viewProjection,
                          Vec3 cameraPosition, bool castersOnly) {
    instances_.clear();
    batches_.clear();
    visible_.clear();
    culled_ = 0;
    const Frustum frustum(viewProjection);
    const std::size_t slots = kMeshes + MeshLibrary::Count();

    // Count the visible opaque instances per (material, mesh) and remember the see-through.
    std::vector<std::uint32_t>& counts = counts_;
    // Two blocks of slots, lit then unlit, keyed material * slots + slot. With 8 slots an unlit
    // sphere has key 8 + 1 = 9. Transparent instances never index this table.
    counts.assign(2 * slots, 0);
    std::vector<std::uint32_t>& transparent = transparent_;
    transparent.clear();
    visible_.reserve(meshes.size());
    // Indexed by position in `meshes`. Skipped instances keep stale values, which no sort reads.
    depth_.resize(meshes.size());
    for (std::uint32_t i = 0; i < meshes.size(); ++i) {
        const MeshInstance& m = meshes[i];
        if (m.mesh >= MeshKind::Count || m.colour.a <= 0) continue;
        if (castersOnly && (!m.castShadows || m.material != MaterialKind::Lit)) continue;
        // An id the library never gave out would index past the slots counted above. Instances
        // skipped by these checks are not added to culled_.
        if (m.asset && !MeshLibrary::Get(m.asset)) continue;
        const Vec3 centre(m.model[3]);
        if (!frustum.Intersects(centre, Radius(m) * MaxScale(m.model))) {
            ++culled_;
            continue;
        }
        const Vec3 d = centre - cameraPosition;
        // The squared distance orders the same as the distance and saves a root.
        depth_[i] = glm::dot(d, d);
        if (m.material == MaterialKind::Transparent) {
            transparent.push_back(i);
        } else {
            visible_.push_back(i);
            ++counts[static_cast<std::size_t>(m.material) * slots + Slot(m)];
        }
    }

    // Opaque: a counting sort into one contiguous range per key.
    std::vector<std::uint32_t>& offsets = offsets_;
    offsets.assign(counts.size(), 0);
    std::uint32_t total = 0;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        // Running sum of the counts: 2, 0, 3 gives offsets 0, 2, 2 and a total of 5, with no batch
        // for the empty key.
        offsets[k] = total;
        if (counts[k]) {
            const std::size_t slot = k % slots;
            const bool asset = slot >= kMeshes;
            batches_.push_back({asset ? MeshKind::Box : static_cast<MeshKind>(slot),
                                static_cast<MaterialKind>(k / slots), total, counts[k],
                                static_cast<std::uint16_t>(asset ? slot - kMeshes + 1 : 0)});
        }
        total += counts[k];
    }
    instances_.resize(total + transparent.size());
    // Sorting by depth before the scatter leaves every range front to back, since each offset
    // advances by one per instance placed. The batches already hold their own `first`, so moving
    // the offsets does not disturb them.
    std::sort(visible_.begin(), visible_.end(), [&](std::uint32_t a, std::uint32_t b) { return depth_[a] < depth_[b]; });
    for (std::uint32_t i : visible_) {
        const MeshInstance& m = meshes[i];
        instances_[offsets[static_cast<std::size_t>(m.material) * slots + Slot(m)]++] = Pack(m);
    }

    // Transparent: farthest first; a new batch wherever the mesh changes.
    std::sort(transparent.begin(), transparent.end(),
              [&](std::uint32_t a, std::uint32_t b) { return depth_[a] > depth_[b]; });
    for (std::uint32_t i : transparent) {
        const MeshInstance& m = meshes[i];
        // The material test keeps a transparent instance out of the last opaque batch. Only
        // neighbours in depth order merge: meshes A, A, B, A make three batches of 2, 1 and 1.
        if (batches_.empty() || batches_.back().material != MaterialKind::Transparent ||
            batches_.back().mesh != m.mesh || batches_.back().asset != m.asset)
            batches_.push_back({m.mesh, MaterialKind::Transparent, total, 0, m.asset});
        instances_[total++] = Pack(m);
        ++batches_.back().count;
    }
}

}  // namespace zs
