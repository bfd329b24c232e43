/*
 * Turns a shader body without a version line into a linked program for desktop GL or GLES. The
 * current context decides which header goes in front, each stage is compiled by itself, and the
 * first failure ends the build with 0 and a message. Whatever was made before the failure is
 * deleted, so a caller owns nothing but the program it gets back.
 */
#include "engine/platform/desktop/GlShader.h"

#include <algorithm>
#include <vector>

namespace sk::gl {

bool IsEs() {
#ifdef __EMSCRIPTEN__
    return true;  // WebGL 2 is GLES 3.0
#else
    return !epoxy_is_desktop_gl();
#endif
}

std::string WithVersion(const char* body) {
    // GLES gives floats in a fragment shader no default precision, so its header has to set one.
    // The version line must come first, so a caller's defines belong in the body.
    std::string s = IsEs() ? "#version 300 es\nprecision highp float;\nprecision mediump int;\n"
                           : "#version 330 core\n";
    return s + body;
}

namespace {
// Shaders and programs keep their logs alike, behind different entry points.
std::string InfoLog(GLuint object, PFNGLGETSHADERIVPROC getLength,
                    PFNGLGETSHADERINFOLOGPROC getLog) {
    // The reported length counts the closing zero and is 0 without a log; one zeroed byte at least
    // keeps the result a valid string.
    GLint len = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
    getLog(object, len, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint sh = glCreateShader(kind);
    const char* src = source.c_str();
    glShaderSource(sh, 1, &src, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + InfoLog(sh, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}
}  // namespace

GLuint LinkProgram(const std::string& vertexSource, const std::string& fragmentSource,
                   std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    // Attached shaders are only marked here and go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + InfoLog(prog, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(prog);
        return 0;
    }
    return prog;
}

GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, std::string& error) {
    return LinkProgram(WithVersion(vertexBody), WithVersion(fragmentBody), error);
}

}  // namespace sk::gl
