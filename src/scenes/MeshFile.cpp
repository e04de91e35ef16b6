/*
 * Reads the mesh table, converts its integer lists to float vertices and 16-bit indices, and adds
 * each mesh to MeshLibrary. Load bounds the file size and rejects unknown keys, then Parse builds
 * the geometry with Triples checking each list. The lists are checked in order, because the valid
 * range of an index depends on the number of positions. A mesh with any fault is dropped whole,
 * while the other entries are still read.
 */
#include "scenes/MeshFile.h"

#include <cmath>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/render/MeshLibrary.h"
#include "scenes/JsonFile.h"

namespace zs {
namespace {

// A list of integers in [lo, hi] whose length is a multiple of 3; nullptr (fault noted) if not.
const nlohmann::json* Triples(const nlohmann::json& entry, const char* field, long long lo, long long hi,
                              std::size_t maxCount, const std::string& shown, const std::string& name,
                              ContentErrors& errors) {
    if (!entry.contains(field) || !entry[field].is_array()) {
        errors.Add(shown, name, field, "missing required key (a list of integers)");
        return nullptr;
    }
    const nlohmann::json& a = entry[field];
    // `maxCount` counts triples, not numbers: with a maxCount of 100, a list of 300 integers
    // passes and one of 303 is refused. An empty list is refused too.
    if (a.size() % 3 != 0 || a.empty() || a.size() > maxCount * 3) {
        errors.Add(shown, name, field, "expected 3 to " + std::to_string(maxCount * 3) +
                                           " integers in threes, got " + std::to_string(a.size()));
        return nullptr;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i].is_number_integer() || a[i].get<long long>() < lo || a[i].get<long long>() > hi) {
            errors.Add(shown, name, std::string(field) + "[" + std::to_string(i) + "]",
                       "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi) +
                           ", got " + a[i].dump());
            // Stops at the first bad number, so a damaged list gives one issue and not thousands.
            return nullptr;
        }
    }
    return &a;
}

}  // namespace

std::optional<MeshData> MeshFile::Parse(const nlohmann::json& entry, const std::string& shown,
                                        const std::string& name, ContentErrors& errors) {
    constexpr long long kReach = 1000000;  // 100 m either way
    const auto* positions = Triples(entry, "positions", -kReach, kReach, MeshLibrary::kMaxVertices, shown, name, errors);
    const auto* normals = Triples(entry, "normals", -127, 127, MeshLibrary::kMaxVertices, shown, name, errors);
    // Tested only after both lists are read, so faults in positions and normals are reported
    // together.
    if (!positions || !normals) return std::nullopt;
    const std::size_t count = positions->size() / 3;
    if (normals->size() != positions->size()) {
        errors.Add(shown, name, "normals", "expected one normal per position (" + std::to_string(count) + "), got " +
                                               std::to_string(normals->size() / 3));
        return std::nullopt;
    }
    // With `count` vertices the highest valid index is count - 1: 24 positions allow 0 to 23. The
    // bound is divided by 3 because Triples takes it in triangles.
    const auto* indices = Triples(entry, "indices", 0, static_cast<long long>(count) - 1,
                                  MeshLibrary::kMaxIndices / 3, shown, name, errors);
    if (!indices) return std::nullopt;

    MeshData m;
    m.vertices.resize(count);
    for (std::size_t v = 0; v < count; ++v) {
        Vec3 p, n;
        for (int k = 0; k < 3; ++k) {
            // Scaled as a double and narrowed once at the end: a stored 5000 becomes 0.5 m.
            p[k] = static_cast<float>((*positions)[v * 3 + k].get<long long>() * kUnit);
            n[k] = static_cast<float>((*normals)[v * 3 + k].get<long long>());
        }
        // The components are still whole numbers here, so any non-zero normal has a squared length
        // of at least 1. A zero one would turn into NaN in normalize.
        if (glm::dot(n, n) < 1) {
            errors.Add(shown, name, "normals[" + std::to_string(v * 3) + "]", "a zero normal");
            return std::nullopt;
        }
        m.vertices[v] = {p, glm::normalize(n)};
        // Measured from the mesh's own origin, not from the middle of its vertices.
        m.boundingRadius = std::max(m.boundingRadius, glm::length(p));
    }
    m.indices.reserve(indices->size());
    // Narrowing keeps the value only while MeshLibrary::kMaxVertices is at most 65536.
    for (const auto& i : *indices) m.indices.push_back(static_cast<std::uint16_t>(i.get<long long>()));
    return m;
}

int MeshFile::Load(const std::filesystem::path& path, const std::string& shown, ContentErrors& errors) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before reading, since JsonFile::Read takes the whole file into memory. If the size
    // cannot be had, `ec` is set and the read goes ahead, so a missing file is reported there.
    if (!ec && size > kMaxBytes) {
        errors.Add(shown, "", "", "the file is " + std::to_string(size) + " bytes, over the bound of " +
                                      std::to_string(kMaxBytes));
        return 0;
    }
    return JsonFile::ReadTable(path, shown, "meshes", errors, [&](const std::string& name, const nlohmann::json& entry) {
        // "fits" and "comment" are accepted here but not used.
        for (const auto& [key, v] : entry.items())
            if (key != "positions" && key != "normals" && key != "indices" && key != "fits" && key != "comment") {
                errors.Add(shown, name, key, "unknown field of a mesh");
                return false;
            }
        auto data = MeshFile::Parse(entry, shown, name, errors);
        if (!data) return false;
        if (!MeshLibrary::Add(name, std::move(*data))) {
            errors.Add(shown, name, "", "more than " + std::to_string(MeshLibrary::kMaxMeshes) + " meshes");
            return false;
        }
        return true;
    });
}

}  // namespace zs
