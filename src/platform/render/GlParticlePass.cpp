/*
 * Draws camera-facing particles as instances of one quad, farthest first. Init sets up the program
 * and the per-instance attributes; each Draw sorts indices by distance, packs the billboards in
 * that order into scratch_, uploads them and issues one call. order_ and scratch_ are members so
 * that their storage is reused between frames. Blending and depth writes are restored at the end,
 * while face culling stays off.
 */
#include "platform/render/GlParticlePass.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/GlShaderSources.h"

namespace zs {
bool GlParticlePass::Init() {
    program_ = GlProgram(shaders::kParticleVertex, shaders::kParticleFragment, "particle");
    if (!program_.valid()) {
        error_ = program_.error();
        return false;
    }
    uViewProjection_ = program_.Uniform("uViewProjection");
    uRight_ = program_.Uniform("uRight");
    uUp_ = program_.Uniform("uUp");
    uLinear_ = program_.Uniform("uLinear");
    instances_.Create();
    CreateCornerQuad(vao_, corners_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          GlOffset(offsetof(Instance, positionSize)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), GlOffset(offsetof(Instance, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          GlOffset(offsetof(Instance, rotationAdditive)));
    // One step per particle for attributes 1 to 3; the quad's corners still advance per vertex.
    for (GLuint a = 1; a < 4; ++a) glVertexAttribDivisor(a, 1);
    glBindVertexArray(0);
    return true;
}

void GlParticlePass::Shutdown() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (corners_) glDeleteBuffers(1, &corners_);
    instances_.Destroy();
    vao_ = corners_ = 0;
    program_ = GlProgram();
}

int GlParticlePass::Draw(const std::vector<Billboard>& billboards, const Mat4& view,
                         const Mat4& viewProjection, Vec3 cameraPosition, bool linear) {
    if (billboards.empty() || !program_.valid()) return 0;
    order_.clear();
    for (std::uint32_t i = 0; i < billboards.size(); ++i) {
        const Vec3 d = billboards[i].position - cameraPosition;
        // Squared distance sorts the same as distance and saves the root: 3 and 5 units away
        // compare as 9 and 25.
        order_.push_back({glm::dot(d, d), i});
    }
    // Far to near, because blending a near particle before one behind it would layer them wrongly.
    // Particles at equal distance may come out in either order.
    std::sort(order_.begin(), order_.end(), [](auto& a, auto& b) { return a.first > b.first; });
    scratch_.clear();
    for (const auto& [depth, i] : order_) {
        const Billboard& b = billboards[i];
        scratch_.push_back({Vec4(b.position, b.size), b.colour,
                            Vec2(glm::radians(b.rotation), b.additive ? 1.0f : 0.0f)});
    }
    glUseProgram(program_.id());
    // The camera's right and up in the world: the first two rows of the view matrix.
    const Vec3 right(view[0][0], view[1][0], view[2][0]);
    const Vec3 up(view[0][1], view[1][1], view[2][1]);
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(uRight_, 1, &right[0]);
    glUniform3fv(uUp_, 1, &up[0]);
    glUniform1i(uLinear_, linear ? 1 : 0);
    instances_.Upload(scratch_.data(), scratch_.size() * sizeof(Instance));
    glEnable(GL_DEPTH_TEST);
    // Particles stay hidden behind solid surfaces but do not cut each other out.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Expects colour already multiplied by alpha: an output alpha of 0 purely adds light, while 1
    // replaces what is behind.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(scratch_.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace zs
