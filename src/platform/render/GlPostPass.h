#pragma once
// The high-quality frame's target: the scene drawn linear into a floating-point buffer
// (multisampled when asked, resolved before use), then tone-mapped and sRGB-encoded into
// the window's buffer in one full-screen pass. The UI is drawn after that, in sRGB as
// authored: nothing is converted twice.

#include <string>

#include <epoxy/gl.h>

#include "platform/render/GlProgram.h"

namespace zs {

class GlPostPass {
public:
    bool Init();
    void Shutdown();
    /// Binds the scene buffer, made or remade for this size; false when the driver refuses
    /// it (the caller draws straight into the window then).
    bool Begin(int width, int height, int samples);
    /// Resolves the scene into the bound window buffer.
    void End();
    const std::string& error() const { return error_; }

private:
    void Release();
    GlProgram program_;
    GLint uScene_ = -1;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;   // drawn into (renderbuffers)
    GLuint resolveFbo_ = 0, resolved_ = 0;      // sampled (texture)
    GLuint vao_ = 0;
    int width_ = 0, height_ = 0, samples_ = -1;
    bool broken_ = false;
    std::string error_;
};

}  // namespace zs
