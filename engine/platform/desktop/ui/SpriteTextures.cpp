/*
 * Loads picture files into mipmapped OpenGL textures and keeps them by file name. Get returns the
 * stored entry or decodes the file, turns its rows upside down and uploads it, leaving the
 * caller's texture binding and unpack alignment as they were. Clear deletes the textures and
 * empties the map, so it needs the context current just as Get does.
 */
#include "engine/platform/desktop/ui/SpriteTextures.h"

#include <stb/stb_image.h>

#include <cstring>
#include <vector>

#include "engine/platform/desktop/Gl.h"
#include "engine/services/Log.h"

namespace sk {

const SpriteTextures::Texture& SpriteTextures::Get(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;

    Texture tex;
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which is why a row is w *
    // 4 bytes below.
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels || w <= 0 || h <= 0) {
        Log::Warn("ui: picture could not be loaded: " + file);
    } else {
        // PNG rows run top down; the interface's texture coordinates grow upwards.
        const std::size_t row = static_cast<std::size_t>(w) * 4;
        std::vector<unsigned char> tmp(row);
        // Swaps rows from the outside in. With h = 5, rows 0 and 4 and then 1 and 3 change places,
        // and row 2 stays.
        for (int y = 0; y < h / 2; ++y) {
            unsigned char* a = pixels + static_cast<std::size_t>(y) * row;
            unsigned char* b = pixels + static_cast<std::size_t>(h - 1 - y) * row;
            std::memcpy(tmp.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, tmp.data(), row);
        }
        GLint previous = 0, alignment = 4;
        // Loading may happen in the middle of drawing, so the state changed here is saved first
        // and put back after the upload.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        // Icons are often drawn much smaller than their files.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
        tex.id = id;
        tex.width = w;
        tex.height = h;
    }
    if (pixels) stbi_image_free(pixels);
    // A failed load is stored as well, with id 0, so a bad file is read and reported once rather
    // than on each request.
    return textures_.emplace(file, tex).first->second;
}

void SpriteTextures::Clear() {
    for (auto& [file, tex] : textures_)
        if (tex.id) glDeleteTextures(1, &tex.id);
    // References returned by Get end here; asking for a file again loads it anew.
    textures_.clear();
}

}  // namespace sk
