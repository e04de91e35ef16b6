/*
 * Turns the frame's UI commands into quads and draws them in batches, each with one texture: the
 * glyph atlas or a sprite. Draw builds the geometry first, since that is what can add glyphs to
 * the cache, then uploads the changed atlas rows, the indices and the vertices, and only then
 * issues the draws. Init must have succeeded, as Draw does nothing without a valid program.
 */
#include "platform/render/GlUiPass.h"

#include <cstddef>
#include <vector>

#include "platform/render/GlSampling.h"
#include "platform/render/GlShaderSources.h"

namespace zs {
bool GlUiPass::Init() {
    program_ = GlProgram(shaders::kUiVertex, shaders::kUiFragment, "ui");
    if (!program_.valid()) {
        error_ = program_.error();
        return false;
    }
    uScreen_ = program_.Uniform("uScreen");
    uTexture_ = program_.Uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    vertices_.Create();
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    glEnableVertexAttribArray(0);
    // The attribute remembers the buffer bound at this moment. Later uploads give that same buffer
    // new storage, so these pointers need setting only once.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), GlOffset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), GlOffset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), GlOffset(offsetof(UiVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), GlOffset(offsetof(UiVertex, params)));
    // The index buffer binding belongs to the bound vertex array, so it is made before vao_ is
    // unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(0);

    // The atlas texture is made once at its full size; glyphs arrive as row uploads.
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphCache::kAtlasSize, GlyphCache::kAtlasSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
    SetClampedSampling(GL_LINEAR);
    return true;
}

void GlUiPass::Shutdown() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vertices_.Destroy();
    if (indices_) glDeleteBuffers(1, &indices_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    vao_ = indices_ = atlas_ = 0;
    program_ = GlProgram();
}

void GlUiPass::UploadAtlas(GlyphCache& glyphs) {
    int first = 0, last = 0;
    if (!glyphs.TakeDirtyRows(first, last)) return;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The row range is half open: first 10 and last 14 send four rows, read from byte 10 × 1024 =
    // 10240 of the CPU copy.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, GlyphCache::kAtlasSize, last - first, GL_RED,
                    GL_UNSIGNED_BYTE, glyphs.pixels().data() + static_cast<std::size_t>(first) * GlyphCache::kAtlasSize);
}

// Call with vao_ bound, because binding the index buffer changes whichever vertex array is
// current. The pattern is the same for any quads, so the buffer is rewritten only to grow, at
// least doubling: with room for 100, a request for 120 makes room for 200.
void GlUiPass::EnsureIndices(std::size_t quads) {
    if (quads <= indexQuads_) return;
    indexQuads_ = std::max<std::size_t>(quads, indexQuads_ * 2);
    std::vector<std::uint32_t> idx;
    idx.reserve(indexQuads_ * 6);
    for (std::uint32_t q = 0; q < indexQuads_; ++q) {
        const std::uint32_t b = q * 4;
        // Two triangles share the diagonal from corner 0 to corner 2; quad 1 starts at vertex 4
        // and gives 4, 5, 6 and 4, 6, 7.
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
}

int GlUiPass::Draw(const std::vector<UiCommand>& commands, int width, int height, GlyphCache& glyphs,
                   const GlTextureStore& textures) {
    if (commands.empty() || !program_.valid()) return 0;
    geometry_.Build(commands, glyphs, [&](TextureId id) { return textures.Gl(id) != 0; });
    const auto& v = geometry_.vertices();
    if (v.empty()) return 0;
    UploadAtlas(glyphs);

    glBindVertexArray(vao_);
    EnsureIndices(v.size() / 4);
    vertices_.Upload(v.data(), v.size() * sizeof(UiVertex));

    glUseProgram(program_.id());
    glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that coverage adds up: 0.5 over 0.5 leaves 0.75, where
    // weighting it by itself would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    int calls = 0;
    for (const UiBatch& b : geometry_.batches()) {
        // Texture id 0 stands for the glyph atlas.
        glBindTexture(GL_TEXTURE_2D, b.texture ? textures.Gl(b.texture) : atlas_);
        // The last argument is a byte offset into the index buffer: a batch starting at quad 10
        // begins at 10 × 6 × 4 = 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                       GlOffset(static_cast<std::size_t>(b.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++calls;
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

}  // namespace zs
