// Small helpers for GL programs: one shader source for desktop GL 3.3 core and GLES 3.0,
// compile and link with the log on failure.
#pragma once

#include <string>

#include "engine/platform/desktop/Gl.h"

namespace sk::gl {

// True when the current context is OpenGL ES.
bool IsEs();
// "#version 330 core" or "#version 300 es" with default precisions, then the body.
std::string WithVersion(const char* body);
// Compiles both stages from complete sources (version line included) and links them.
// Returns the program, or 0 with what failed and the driver's log in error:
// "vertex shader: ...", "fragment shader: ..." or "link: ...".
GLuint LinkProgram(const std::string& vertexSource, const std::string& fragmentSource,
                   std::string& error);
// LinkProgram on the bodies with WithVersion's header in front.
GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, std::string& error);

}  // namespace sk::gl
