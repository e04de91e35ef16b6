#pragma once
// Particles as camera-facing billboards: one instanced draw with premultiplied blending
// (additive and blended particles in the same draw), sorted back to front, depth-tested
// against the scene without writing depth.

#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/GlProgram.h"
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/RenderList.h"

namespace zs {

class GlParticlePass {
public:
    bool Init();
    void Shutdown();
    /// Returns the number of draw calls issued (0 or 1).
    /// `linear`: into the linear scene buffer (the colours are sRGB and are converted).
    int Draw(const std::vector<Billboard>& billboards, const Mat4& view,
             const Mat4& viewProjection, Vec3 cameraPosition, bool linear = false);
    const std::string& error() const { return error_; }

private:
    struct Instance {
        Vec4 positionSize;
        Vec4 colour;
        Vec2 rotationAdditive;
    };
    GlProgram program_;
    GLuint vao_ = 0, corners_ = 0;
    GlStreamBuffer instances_;
    std::vector<Instance> scratch_;
    std::vector<std::pair<float, std::uint32_t>> order_;
    GLint uViewProjection_ = -1, uRight_ = -1, uUp_ = -1, uLinear_ = -1;
    std::string error_;
};

}  // namespace zs
