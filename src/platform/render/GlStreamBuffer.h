#pragma once
// A vertex buffer refilled every frame. It grows by half again when too small and is
// orphaned before each fill, so the driver need not wait for last frame's draws.

#include <cstddef>

#include <epoxy/gl.h>

namespace zs {

/// Byte offset into a bound buffer, as GL's pointer arguments take it.
inline void* GlOffset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

/// A vertex array with a unit quad's corners (-0.5 .. 0.5, a triangle strip) at attribute 0,
/// for instanced squares (particles, decals).
inline void CreateCornerQuad(GLuint& vao, GLuint& corners) {
    const float c[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &corners);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(c), c, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
}

class GlStreamBuffer {
public:
    void Create() { glGenBuffers(1, &id_); }
    void Destroy() {
        if (id_) glDeleteBuffers(1, &id_);
        id_ = 0;
        capacity_ = 0;
    }
    GLuint id() const { return id_; }
    /// Binds it to GL_ARRAY_BUFFER and fills it with `bytes` of `data`.
    void Upload(const void* data, std::size_t bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, id_);
        if (bytes > capacity_) capacity_ = bytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }

private:
    GLuint id_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace zs
