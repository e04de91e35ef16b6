#pragma once
// The 3D pass: the unit primitives and the MeshLibrary's meshes in vertex buffers (each
// uploaded once), one instanced draw per batch of RenderBatcher, forward-lit by the
// frame's LightSet, textured by the surface layers (generated at Init), shadowed by the
// frame's shadow maps. Also draws the depth of a batch list for a shadow map.

#include <array>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/GlProgram.h"
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/LightSelection.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderBatcher.h"
#include "platform/render/ShadowPlanner.h"

namespace zs {

struct MeshPassInput {
    const RenderBatcher& batches;
    const LightSet& lights;
    const Environment& environment;
    const Mat4& viewProjection;
    Vec3 cameraPosition;
    const ShadowFrame* shadows = nullptr;  // with its atlas bound to unit 2
    float shadowAtlasSize = 0;
    bool full = true;       // the high-quality program: triplanar blend, shadow maps
    bool display = true;    // tone-map and encode here; else linear out
};

class GlMeshPass {
public:
    /// False with the reason in error() when the program does not build.
    bool Init();
    void Shutdown();
    /// Returns the number of draw calls issued.
    int Draw(const MeshPassInput& in);
    /// Depth of the lit opaque batches from `viewProjection` into the bound framebuffer.
    int DrawDepth(const RenderBatcher& batches, const Mat4& viewProjection);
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
    /// The batch's mesh; null when its asset is not (yet) uploaded.
    const Mesh* MeshOf(const DrawBatch& b) const;
    void BindBatch(const Mesh& m, const DrawBatch& b) const;
    void CreateSurfaceTextures();

    struct Uniforms {
        GLint viewProjection, camera, ambientSky, ambientGround, sunDirection, sunColour;
        GLint lightCount, lightPosition, lightColour, lightDirection, fogColour, fog;
        GLint surface, surfaceMap, shadowMap, shadowMatrix, shadowRect, shadowTexel;
        GLint lightShadow, display;
    };
    struct Variant {
        GlProgram program;
        Uniforms u{};
    };
    bool BuildVariant(Variant& v, bool full);

    std::array<Variant, 2> variants_;  // low, full
    const Uniforms* current_ = nullptr;
    GlProgram depthProgram_;
    GLint depthViewProjection_ = -1;
    GLuint surfaceMap_ = 0;  // texture array, one layer per surface
    GLint surfaceFilter_ = 0;
    std::array<Mesh, static_cast<std::size_t>(MeshKind::Count)> meshes_{};
    std::vector<Mesh> assets_;  // MeshLibrary id - 1
    std::uint32_t assetRevision_ = 0;
    GlStreamBuffer instances_;
    std::string error_;
};

}  // namespace zs
