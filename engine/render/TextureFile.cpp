// Picture files into textures. Kept apart from Texture.cpp: only code that really reads
// files pulls in the image decoder.
#include <stb/stb_image.h>

#include <cstring>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"

namespace sk {

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file, std::string* error) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        if (error)
            *error = file + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(w, h);
    tex->name = file;
    // Files store the top row first; textures keep the bottom row first.
    auto& px = tex->pixels();
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&px[static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w)],
                    data + static_cast<std::size_t>(y) * row, row);
    stbi_image_free(data);
    return tex;
}

std::shared_ptr<Texture> Texture::Load(const Resources& resources, const std::string& path) {
    auto file = resources.Resolve(path);
    if (!file) {
        Log::Warn("texture not found: " + path);
        return nullptr;
    }
    std::string error;
    auto tex = LoadFile(*file, &error);
    if (!tex) {
        Log::Warn("texture unreadable: " + error);
        return nullptr;
    }
    tex->name = path;
    return tex;
}

}  // namespace sk
