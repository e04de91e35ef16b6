/*
 * Compiles two shader stages, links them and owns the resulting GL program. The id is set only
 * after a successful link, so a failure at any stage leaves it 0 with the reason in the error
 * text. Ownership moves but never copies, and a GL context must be current wherever a non-empty
 * program is built, replaced or destroyed.
 */
#include "platform/render/GlProgram.h"

#include <utility>

#include <fmt/format.h>

namespace zs {
namespace {

// GL counts the closing NUL in the length and reports 0 for no log, hence the minimum of one byte;
// trailing NULs and newlines are then trimmed.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint Compile(GLenum stage, const char* source, std::string& error) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const char* name) {
    std::string why;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, why);
    if (!vs) {
        error_ = fmt::format("{} vertex shader does not compile: {}", name, why);
        return;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, why);
    if (!fs) {
        glDeleteShader(vs);
        error_ = fmt::format("{} fragment shader does not compile: {}", name, why);
        return;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error_ = fmt::format("{} program does not link: {}", name, InfoLog(p, true));
        glDeleteProgram(p);
        return;
    }
    id_ = p;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), error_(std::move(other.error_)) {}

// Assigning an empty GlProgram is how the passes free theirs in Shutdown.
GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
        error_ = std::move(other.error_);
    }
    return *this;
}

}  // namespace zs
