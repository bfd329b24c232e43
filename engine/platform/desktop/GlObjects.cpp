/*
 * Small helpers for OpenGL objects and state that renderers share: vertex arrays, streamed
 * buffers, textures, glyph atlas uploads, blending and depth. They work on the context's current
 * bindings and mostly leave their objects bound, so a create call can be followed directly by
 * layout or upload calls.
 */
#include "engine/platform/desktop/GlObjects.h"

#include <algorithm>

#include "engine/platform/desktop/ui/GlyphAtlas.h"

namespace sk::gl {

void CreateVertexArray(GLuint& vao, GLuint& vbo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
}

void CreateVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The index buffer binding is stored in the bound vertex array, so the array must be bound
    // first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
}

void DeleteVertexArray(GLuint& vao, GLuint& vbo) {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    // Zeroed names make a repeated delete harmless, since GL ignores 0.
    vao = vbo = 0;
}

void DeleteVertexArray(GLuint& vao, GLuint& vbo, GLuint& ibo) {
    DeleteVertexArray(vao, vbo);
    glDeleteBuffers(1, &ibo);
    ibo = 0;
}

void SetVertexLayout(GLsizei stride, std::initializer_list<VertexAttribute> attributes) {
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        // Records the buffer bound to GL_ARRAY_BUFFER at this moment, so the right one must be
        // bound before the call.
        glVertexAttribPointer(a.location, a.components, a.type, a.normalized, stride,
                              reinterpret_cast<const void*>(a.offset));
    }
}

void StreamBuffer(GLenum target, std::size_t& capacity, std::size_t minimum, const void* data,
                  std::size_t bytes) {
    // Doubling leaves room to grow: with a minimum of 4096, 1000 bytes reserve 4096 and 3000
    // reserve 6000. Keep one capacity per buffer.
    if (bytes > capacity) capacity = std::max(bytes * 2, minimum);
    // Fresh storage each time lets the driver avoid waiting for draws still reading the old
    // contents.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

GLuint CreateTexture(GLint filter, GLint wrap) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps, without which the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}

TightRows::TightRows() {
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previous_);
    // With GL's default alignment of 4, rows of 5 one-byte pixels would be read as 8 bytes apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

TightRows::~TightRows() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, previous_);
}

void UploadAtlas(GlyphAtlas& atlas, GLuint texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    const TightRows tight;
    if (atlas.resized()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.size(), atlas.size(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, atlas.pixels());
    } else if (atlas.dirtyBottom() > atlas.dirtyTop()) {
        // Sends full-width rows: dirty rows 10 to 14 of a 512-wide atlas are 4 rows starting at
        // byte 5120.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, atlas.dirtyTop(), atlas.size(),
                        atlas.dirtyBottom() - atlas.dirtyTop(), GL_RED, GL_UNSIGNED_BYTE,
                        atlas.pixels() + static_cast<std::size_t>(atlas.dirtyTop()) * atlas.size());
    }
    atlas.MarkUploaded();
}

void BlendOver() {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so coverage accumulates: 0.5 over 0.5 gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void DepthTestLessEqual(bool write) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The mask also governs glClear, so after a call with write false, depth clears do nothing
    // until it is turned on again.
    glDepthMask(write ? GL_TRUE : GL_FALSE);
}

}  // namespace sk::gl
