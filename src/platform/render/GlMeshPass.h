#pragma once
// The 3D pass: the unit primitives and the MeshLibrary's meshes in vertex buffers (each
// uploaded once), one instanced draw per batch of RenderBatcher, forward-lit by the
// frame's LightSet.

#include <array>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/GlProgram.h"
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/LightSelection.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderBatcher.h"

namespace zs {

struct MeshPassInput {
    const RenderBatcher& batches;
    const LightSet& lights;
    const Environment& environment;
    const Mat4& viewProjection;
    Vec3 cameraPosition;
};

class GlMeshPass {
public:
    /// False with the reason in error() when the program does not build.
    bool Init();
    void Shutdown();
    /// Returns the number of draw calls issued.
    int Draw(const MeshPassInput& in);
    const std::string& error() const { return error_; }

private:
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    void SetUniforms(const MeshPassInput& in);
    static Mesh Upload(const MeshData& data);
    static void Release(Mesh& m);
    /// Uploads the library's meshes again when it changed since the last look.
    void SyncAssets();

    GlProgram program_;
    std::array<Mesh, static_cast<std::size_t>(MeshKind::Count)> meshes_{};
    std::vector<Mesh> assets_;  // MeshLibrary id - 1
    std::uint32_t assetRevision_ = 0;
    GlStreamBuffer instances_;
    std::string error_;
    struct {
        GLint viewProjection, camera, ambientSky, ambientGround, sunDirection, sunColour;
        GLint lightCount, lightPosition, lightColour, lightDirection, fogColour, fog;
    } u_{};
};

}  // namespace zs
