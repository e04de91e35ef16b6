#pragma once
// The shadow maps: one square depth atlas (2 × 2 tiles), each planned view drawn into its
// tile from the casters inside that light's view. Sampled with depth comparison, so the
// lookups filter between texels.

#include <epoxy/gl.h>

#include "platform/render/GlMeshPass.h"
#include "platform/render/RenderBatcher.h"
#include "platform/render/ShadowPlanner.h"

namespace zs {

class GlShadowPass {
public:
    /// `tileSize` texels per light's tile.
    bool Init(int tileSize);
    void Shutdown();
    /// Draws every view of `frame`; returns the draw calls. Leaves the atlas on unit 2 and
    /// the viewport as it found it (`width`, `height`).
    int Draw(GlMeshPass& meshes, const std::vector<MeshInstance>& instances, const ShadowFrame& frame,
             int width, int height);
    /// Binds the atlas to texture unit 2 (also when there are no views: the shader's
    /// sampler wants a depth texture there).
    void Bind() const;
    float atlasSize() const { return static_cast<float>(tile_ * ShadowFrame::kTiles); }

private:
    GLuint fbo_ = 0, atlas_ = 0;
    int tile_ = 0;
    RenderBatcher casters_;
};

}  // namespace zs
