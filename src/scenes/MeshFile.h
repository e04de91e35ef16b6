#pragma once
// The shaped meshes (content/meshes/meshes.json, written by scripts/gen_meshes.py):
//
//   {"meshes": {"Human_Head": {"positions": [x, y, z, ...],   // integers, 1/10000 m
//                              "normals":   [x, y, z, ...],   // integers, -127..127
//                              "indices":   [a, b, c, ...],   // triangles, wound outward
//                              "fits": [hx, hy, hz]}}}        // optional: the half-extents
//                                                             // of the box the part replaces
//
// Each entry becomes a MeshLibrary entry; a bad one is reported (file, mesh, field) and
// left out. The file is held to kMaxBytes and each mesh to the library's bounds.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/PrimitiveMesh.h"
#include "scenes/ContentErrors.h"

namespace zs {

class MeshFile {
public:
    static constexpr double kUnit = 0.0001;  // metres per position step
    static constexpr std::uintmax_t kMaxBytes = 16u << 20;

    /// `shown` is the file's name in messages. Returns the number of meshes registered.
    static int Load(const std::filesystem::path& path, const std::string& shown, ContentErrors& errors);
    /// One entry's geometry; nullopt (with the faults in `errors`) when it is bad.
    static std::optional<MeshData> Parse(const nlohmann::json& entry, const std::string& shown,
                                         const std::string& name, ContentErrors& errors);
};

}  // namespace zs
