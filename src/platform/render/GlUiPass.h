#pragma once
// The UI pass: the frame's UI geometry over the scene, alpha-blended, no depth.

#include <string>

#include <epoxy/gl.h>

#include "platform/render/GlProgram.h"
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/GlTextureStore.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/UiGeometry.h"

namespace zs {

class GlUiPass {
public:
    bool Init();
    void Shutdown();
    /// Returns the number of draw calls issued.
    int Draw(const std::vector<UiCommand>& commands, int width, int height, GlyphCache& glyphs,
             const GlTextureStore& textures);
    const std::string& error() const { return error_; }
    std::size_t quadCount() const { return geometry_.vertices().size() / 4; }

private:
    void UploadAtlas(GlyphCache& glyphs);
    void EnsureIndices(std::size_t quads);

    GlProgram program_;
    UiGeometry geometry_;
    GLuint vao_ = 0, indices_ = 0, atlas_ = 0;
    GlStreamBuffer vertices_;
    std::size_t indexQuads_ = 0;
    GLint uScreen_ = -1, uTexture_ = -1;
    std::string error_;
};

}  // namespace zs
