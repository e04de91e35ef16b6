/*
 * Keeps an off-screen scene target and copies it to the window through a full-screen pass. Init
 * must succeed first; after that a frame calls Begin, draws the scene, then calls End. Begin
 * reuses its buffers while size and sample count stay the same, and End relies on the size Begin
 * stored. Release frees the buffers alone, while Shutdown also drops the program and vertex array.
 */
#include "platform/render/GlPostPass.h"

#include "platform/engine/Log.h"
#include "platform/render/GlSampling.h"
#include "platform/render/GlShaderSources.h"

namespace zs {

bool GlPostPass::Init() {
    program_ = GlProgram(shaders::kResolveVertex, shaders::kResolveFragment, "resolve");
    if (!program_.valid()) {
        error_ = program_.error();
        return false;
    }
    uScene_ = program_.Uniform("uScene");
    glGenVertexArrays(1, &vao_);
    return true;
}

void GlPostPass::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (resolved_) glDeleteTextures(1, &resolved_);
    fbo_ = resolveFbo_ = colour_ = depth_ = resolved_ = 0;
    // Zero size makes the next Begin with a real size rebuild the buffers instead of binding
    // framebuffer 0.
    width_ = height_ = 0;
}

void GlPostPass::Shutdown() {
    Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vao_ = 0;
    program_ = GlProgram();
}

bool GlPostPass::Begin(int width, int height, int samples) {
    if (broken_ || !program_.valid()) return false;
    // Storage is fixed to one size and sample count, so a change in any of the three rebuilds it
    // all: going from 1280x720 to 1920x1080 frees both framebuffers and their attachments first.
    if (width != width_ || height != height_ || samples != samples_) {
        Release();
        width_ = width;
        height_ = height;
        samples_ = samples;
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA16F, width, height);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glGenTextures(1, &resolved_);
        glBindTexture(GL_TEXTURE_2D, resolved_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
        SetClampedSampling(GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolved_, 0);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The refusal is remembered in broken_, so later calls return false at once instead of
        // retrying and logging every frame.
        if (!ok) {
            Release();
            broken_ = true;
            Log::Error("renderer: no floating-point scene buffer; tone mapping as each pixel is shaded");
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

void GlPostPass::End() {
    // A renderbuffer cannot be sampled as a texture, so the blit resolves it into resolved_; a
    // multisampled source needs both rectangles the same size.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resolved_);
    glUniform1i(uScene_, 0);
    glBindVertexArray(vao_);
    // The vertex shader builds the triangle from gl_VertexID, so vao_ holds no attributes; the
    // core profile still needs one bound.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace zs
