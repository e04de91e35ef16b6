/*
 * Turns a frame's UI commands into a vertex list and a batch list for the renderer. Build empties
 * both lists and refills them: images pass through AddImage, which applies the fill, while glyphs
 * go straight to AddQuad, which writes four vertices and extends or opens a batch. The lists stay
 * valid until the next Build.
 */
#include "platform/render/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace zs {
namespace {

// Distinct powers of two, so one float carries them all and the shader can take the sum apart. A
// clockwise radial fill from origin 2 without a sprite gives 1 + 2 + 4 + 16 = 23.
constexpr float kMask = 1, kRadial = 2, kClockwise = 4, kOriginUnit = 8;

}  // namespace

// Corners go top left, top right, bottom right, bottom left. Window y grows downwards but local y
// upwards, so the top edge r.y is paired with local.w.
void UiGeometry::AddQuad(TextureId texture, PixelRect r, Vec4 uv, Vec4 colour, float code,
                         float fillAmount, Vec4 local) {
    // Only the last batch may grow; joining an earlier one would break the painter's order. With
    // 12 vertices stored, a new batch starts at quad 3.
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, static_cast<std::uint32_t>(vertices_.size() / 4), 0});
    ++batches_.back().quadCount;
    // local: x0, y0 (bottom), x1, y1 (top) of this piece within the whole rectangle.
    vertices_.push_back({{r.x, r.y}, {uv.x, uv.y}, colour, {local.x, local.w, fillAmount, code}});
    vertices_.push_back({{r.x + r.w, r.y}, {uv.z, uv.y}, colour, {local.z, local.w, fillAmount, code}});
    vertices_.push_back({{r.x + r.w, r.y + r.h}, {uv.z, uv.w}, colour, {local.z, local.y, fillAmount, code}});
    vertices_.push_back({{r.x, r.y + r.h}, {uv.x, uv.w}, colour, {local.x, local.y, fillAmount, code}});
}

void UiGeometry::AddImage(const UiQuad& q, GlyphCache& glyphs, bool sprite) {
    const float amount = std::clamp(q.fillAmount, 0.0f, 1.0f);
    if (q.fill != FillMethod::None && amount <= 0) return;
    PixelRect r = q.rect;
    // Without a sprite the quad samples the atlas's solid spot as a mask, so it can share a batch
    // with text.
    Vec4 uv = sprite ? q.uv : glyphs.solidUv();
    Vec4 local{0, 0, 1, 1};
    float code = sprite ? 0 : kMask;
    // The rectangle, its uv and its local range are cut by the same share, so the picture is
    // cropped and not squeezed. With x 100, width 200, amount 0.25 and origin 1, the quad becomes
    // x 250, width 50, with local.x at 0.75.
    if (q.fill == FillMethod::Horizontal) {
        const float w = r.w * amount, du = (uv.z - uv.x) * amount;
        if (q.fillOrigin == 1) {
            r.x += r.w - w;
            uv.x = uv.z - du;
            local.x = 1 - amount;
        } else {
            uv.z = uv.x + du;
            local.z = amount;
        }
        r.w = w;
    } else if (q.fill == FillMethod::Vertical) {
        const float h = r.h * amount, dv = (uv.w - uv.y) * amount;
        if (q.fillOrigin == 1) {  // from the top down
            uv.w = uv.y + dv;
            local.y = 1 - amount;
        } else {
            // The bottom edge stays put: y 10, height 40 and amount 0.25 give y 40, height 10.
            r.y += r.h - h;
            uv.y = uv.w - dv;
            local.w = amount;
        }
        r.h = h;
    } else if (q.fill == FillMethod::Radial360) {
        code += kRadial + (q.fillClockwise ? kClockwise : 0) +
                kOriginUnit * static_cast<float>(std::clamp(q.fillOrigin, 0, 3));
    }
    if (r.w <= 0 || r.h <= 0) return;
    AddQuad(sprite ? q.texture : 0, r, uv, q.colour, code, amount, local);
}

void UiGeometry::Build(const std::vector<UiCommand>& commands, GlyphCache& glyphs,
                       const std::function<bool(TextureId)>& known) {
    vertices_.clear();
    batches_.clear();
    for (const UiCommand& c : commands) {
        if (const auto* q = std::get_if<UiQuad>(&c)) {
            if (q->colour.a <= 0) continue;
            // An empty `known` counts as knowing no texture, so such images are drawn as solid
            // colour.
            AddImage(*q, glyphs, q->texture != 0 && known && known(q->texture));
            continue;
        }
        const UiText& t = std::get<UiText>(c);
        if (t.colour.a <= 0 || t.text.empty()) continue;
        glyphQuads_.clear();
        glyphs.Layout(t, glyphQuads_);
        const Vec4 whole{0, 0, 1, 1};
        // All shadows of a label go in before its letters, so no shadow falls on a neighbouring
        // letter. The offset is a twelfth of the text size, at least one pixel: size 36 gives 3,
        // size 8 gives 1.
        if (t.shadowColour.a > 0) {
            const float d = std::max(1.0f, std::round(t.pixelSize / 12));
            for (const auto& g : glyphQuads_)
                AddQuad(0, {g.rect.x + d, g.rect.y + d, g.rect.w, g.rect.h}, g.uv, t.shadowColour, kMask, 1, whole);
        }
        for (const auto& g : glyphQuads_) AddQuad(0, g.rect, g.uv, t.colour, kMask, 1, whole);
    }
}

}  // namespace zs
