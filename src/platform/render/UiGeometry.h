#pragma once
// CPU side of the UI pass: turns the frame's UI commands into quads over the glyph atlas
// (solid colour and text) or a sprite texture, in painter's order, with runs of the same
// texture merged into one draw. Horizontal and vertical fills cut the quad (and its
// texture coordinates); radial fills are cut per pixel by the shader.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/GlyphCache.h"
#include "platform/render/RenderList.h"

namespace zs {

struct UiVertex {
    Vec2 position;  // window pixels
    Vec2 uv;
    Vec4 colour;
    Vec4 params;  // local x, local y (up), fill amount, code (GlShaderSources.h)
};

struct UiBatch {
    TextureId texture;  // 0: the glyph atlas
    std::uint32_t firstQuad;
    std::uint32_t quadCount;
};

class UiGeometry {
public:
    /// `known` tells whether a sprite texture exists; a quad naming an unknown one is
    /// drawn as solid colour, as an image without a sprite is.
    void Build(const std::vector<UiCommand>& commands, GlyphCache& glyphs,
               const std::function<bool(TextureId)>& known);
    const std::vector<UiVertex>& vertices() const { return vertices_; }  // 4 per quad
    const std::vector<UiBatch>& batches() const { return batches_; }

private:
    void AddQuad(TextureId texture, PixelRect r, Vec4 uv, Vec4 colour, float code,
                 float fillAmount, Vec4 local);
    void AddImage(const UiQuad& q, GlyphCache& glyphs, bool sprite);

    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    std::vector<GlyphCache::Quad> glyphQuads_;
};

}  // namespace zs
