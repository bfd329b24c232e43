// Textures of the interface's pictures, loaded from PNG files once and kept until shutdown.
// Needs a current OpenGL context.
#pragma once

#include <string>
#include <unordered_map>

namespace sk {

class SpriteTextures {
public:
    struct Texture {
        unsigned id = 0;  // 0: the file could not be loaded
        int width = 0, height = 0;
    };

    // The texture of a PNG file, loaded on first use (bottom row first, as v grows upwards).
    const Texture& Get(const std::string& file);
    // Deletes every texture.
    void Clear();
    int count() const { return static_cast<int>(textures_.size()); }

private:
    std::unordered_map<std::string, Texture> textures_;
};

}  // namespace sk
