/*
 * Keeps a square depth texture split into tiles and renders scene depth into it, one tile per view
 * of the frame. Init makes the texture and its framebuffer, Draw clears the whole atlas and fills
 * it again, and Bind makes the result available to shaders. All of it needs a current GL context.
 */
#include "platform/render/GlShadowPass.h"

#include "platform/render/GlSampling.h"

namespace zs {

bool GlShadowPass::Init(int tileSize) {
    tile_ = std::max(64, tileSize);
    const int size = tile_ * ShadowFrame::kTiles;
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    SetClampedSampling(GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, atlas_, 0);
    // Depth is the only attachment, so colour output is turned off; a draw buffer naming an absent
    // colour attachment can make the framebuffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return ok;
}

void GlShadowPass::Shutdown() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    fbo_ = atlas_ = 0;
}

void GlShadowPass::Bind() const {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glActiveTexture(GL_TEXTURE0);
}

int GlShadowPass::Draw(GlMeshPass& meshes, const std::vector<MeshInstance>& instances, const ShadowFrame& frame,
                       int width, int height) {
    if (frame.views.empty() || !fbo_) return 0;
    GLint previous = 0;
    // The caller may be drawing into a framebuffer of its own, so that binding is put back at the
    // end.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    const int size = tile_ * ShadowFrame::kTiles;
    glViewport(0, 0, size, size);
    // glClear obeys the depth mask: with depth writes left off by another pass, the old shadows
    // would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both faces: the unit primitives are closed, and thin walls would leak light else.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth back, more on steep slopes, so a lit surface does not shadow itself.
    glPolygonOffset(1.5f, 3.0f);
    int calls = 0;
    for (const ShadowView& v : frame.views) {
        // The rectangle is in fractions of the atlas, and adding 0.5 rounds to the nearest texel:
        // with 1024-texel tiles the atlas is 2048 wide, so 0.5 gives 1024.
        const int x = static_cast<int>(v.rect.x * static_cast<float>(size) + 0.5f);
        const int y = static_cast<int>(v.rect.y * static_cast<float>(size) + 0.5f);
        glViewport(x, y, tile_, tile_);
        casters_.Build(instances, v.viewProjection, Vec3(0), true);
        calls += meshes.DrawDepth(casters_, v.viewProjection);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(0, 0, width, height);
    return calls;
}

}  // namespace zs
