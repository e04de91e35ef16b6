#pragma once
// Decals and blob shadows: one instanced draw of squares laid on the surfaces, after the
// opaque meshes. Each multiplies the colour under it (so it keeps that surface's light and
// fog), depth-tested without writing depth, pulled towards the camera a little so the
// surface it lies on does not hide it.

#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/GlProgram.h"
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/RenderList.h"

namespace zs {

class GlDecalPass {
public:
    bool Init();
    void Shutdown();
    /// Returns the number of draw calls issued (0 or 1).
    int Draw(const std::vector<DecalData>& decals, const Mat4& viewProjection);
    const std::string& error() const { return error_; }

private:
    struct Instance {
        Vec4 positionSize;
        Vec4 normalRotation;
        Vec2 kindOpacity;
    };
    GlProgram program_;
    GLuint vao_ = 0, corners_ = 0;
    GlStreamBuffer instances_;
    std::vector<Instance> scratch_;
    GLint uViewProjection_ = -1;
    std::string error_;
};

}  // namespace zs
