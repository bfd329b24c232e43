// GL objects and state the desktop renderers share: vertex arrays with their buffers,
// streamed buffer storage, plain textures and the blending they all draw with. Each works
// on desktop GL 3.3 core and GLES 3.0 alike and needs a current context.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/platform/desktop/Gl.h"

namespace sk {
class GlyphAtlas;
}

namespace sk::gl {

// A vertex array with its vertex buffer (and index buffer), all left bound.
void CreateVertexArray(GLuint& vao, GLuint& vbo);
void CreateVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo);
// Deletes what CreateVertexArray made and zeroes the names.
void DeleteVertexArray(GLuint& vao, GLuint& vbo);
void DeleteVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo);

struct VertexAttribute {
    GLuint location;
    GLint components;
    GLenum type;
    GLboolean normalized;
    std::size_t offset;  // bytes into a vertex
};
// Switches the attributes on in the bound vertex array, reading the bound vertex buffer
// stride bytes a vertex.
void SetVertexLayout(GLsizei stride, std::initializer_list<VertexAttribute> attributes);

// The whole of data into the bound buffer of target.
template <class T>
void BufferData(GLenum target, const std::vector<T>& data, GLenum usage) {
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), usage);
}
// bytes of data into fresh storage of the bound buffer, so the driver need not wait for the
// last frame's draw. The storage grows to twice what a frame needs, at least minimum, and
// never shrinks: capacity keeps its size between frames (0 before the first).
void StreamBuffer(GLenum target, std::size_t& capacity, std::size_t minimum, const void* data,
                  std::size_t bytes);

// A new texture, left bound to the active unit, sampled with filter both ways and wrap
// on both axes.
GLuint CreateTexture(GLint filter, GLint wrap);
// Single-channel rows are uploaded tightly packed; the unpack alignment found comes back
// when this goes out of scope.
class TightRows {
public:
    TightRows();
    ~TightRows();
    TightRows(const TightRows&) = delete;
    TightRows& operator=(const TightRows&) = delete;

private:
    GLint previous_ = 4;
};
// The atlas's changed rows (all of it after a resize) into texture, bound to the active
// unit and left so.
void UploadAtlas(GlyphAtlas& atlas, GLuint texture);

// Over what is there by the source's alpha; the destination's alpha gathers coverage.
void BlendOver();
// Depth tested, nearer or equal passing; write: whether the depth buffer takes the result.
void DepthTestLessEqual(bool write);

}  // namespace sk::gl
