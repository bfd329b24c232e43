// Small helpers for GL programs: one shader source for desktop GL 3.3 core and GLES 3.0,
// compile and link with the log on failure.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace sk::gl {

// True when the current context is OpenGL ES.
bool IsEs();
// "#version 330 core" or "#version 300 es" with default precisions, then the body.
std::string WithVersion(const char* body);
// Returns the program, or 0 with the compiler's message in error.
GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, std::string& error);

}  // namespace sk::gl
