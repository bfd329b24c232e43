#include "engine/platform/desktop/GlShader.h"

#include <vector>

namespace sk::gl {

bool IsEs() { return !epoxy_is_desktop_gl(); }

std::string WithVersion(const char* body) {
    std::string s = IsEs() ? "#version 300 es\nprecision highp float;\nprecision mediump int;\n"
                           : "#version 330 core\n";
    return s + body;
}

namespace {
GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint sh = glCreateShader(kind);
    const char* src = source.c_str();
    glShaderSource(sh, 1, &src, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(sh, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
        glGetShaderInfoLog(sh, len, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}
}  // namespace

GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, WithVersion(vertexBody), error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, WithVersion(fragmentBody), error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(prog, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
        glGetProgramInfoLog(prog, len, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(prog);
        return 0;
    }
    return prog;
}

}  // namespace sk::gl
