// The OpenGL entry points: libepoxy on the desktop (3.3 core or GLES 3.0, whichever the
// driver gives), the GLES 3.0 headers in the browser (WebGL 2).
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// Desktop-only switches the code names behind IsEs(): always on, or absent, in GLES.
#define GL_PROGRAM_POINT_SIZE 0x8642
#else
#include <epoxy/gl.h>
#endif
