#pragma once
// A linked GLSL program. A compile or link failure leaves it invalid with the driver's
// log in error().

#include <string>

#include <epoxy/gl.h>

namespace zs {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const char* vertexSource, const char* fragmentSource, const char* name);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return id_ != 0; }
    const std::string& error() const { return error_; }
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
    std::string error_;
};

}  // namespace zs
