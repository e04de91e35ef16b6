/*
 * Draws a list of marks as instanced copies of one corner quad. Init builds the program and ties
 * the instance buffer to the vertex array; each Draw then repacks the marks into scratch_, uploads
 * them and issues a single call. Draw puts blending, polygon offset and depth writes back
 * afterwards, but leaves face culling off.
 */
#include "platform/render/GlDecalPass.h"

#include <cstddef>

#include "platform/render/GlShaderSources.h"

namespace zs {

bool GlDecalPass::Init() {
    program_ = GlProgram(shaders::kDecalVertex, shaders::kDecalFragment, "decal");
    if (!program_.valid()) {
        error_ = program_.error();
        return false;
    }
    uViewProjection_ = program_.Uniform("uViewProjection");
    instances_.Create();
    CreateCornerQuad(vao_, corners_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the instance
    // buffer has to be bound before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), GlOffset(offsetof(Instance, positionSize)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), GlOffset(offsetof(Instance, normalRotation)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Instance), GlOffset(offsetof(Instance, kindOpacity)));
    // Attributes 1 to 3 advance once per mark, not once per corner.
    for (GLuint a = 1; a < 4; ++a) glVertexAttribDivisor(a, 1);
    glBindVertexArray(0);
    scratch_.reserve(512);
    return true;
}

void GlDecalPass::Shutdown() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (corners_) glDeleteBuffers(1, &corners_);
    instances_.Destroy();
    // Zeroed names make a second Shutdown skip the deletes.
    vao_ = corners_ = 0;
    program_ = GlProgram();
}

int GlDecalPass::Draw(const std::vector<DecalData>& decals, const Mat4& viewProjection) {
    if (decals.empty() || !program_.valid()) return 0;
    scratch_.clear();
    for (const DecalData& d : decals)
        scratch_.push_back({Vec4(d.position, d.size), Vec4(d.normal, d.rotation),
                            Vec2(static_cast<float>(d.kind), d.opacity)});
    glUseProgram(program_.id());
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    instances_.Upload(scratch_.data(), scratch_.size() * sizeof(Instance));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -4.0f);
    glEnable(GL_BLEND);
    // The result is source times destination: an output of 0.5 halves the colour below and white
    // leaves it unchanged. Overlapping marks therefore need no sorting.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(scratch_.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace zs
