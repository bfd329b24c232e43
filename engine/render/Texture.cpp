/*
 * Stores a picture as one flat array of byte colours and converts to and from float colours.
 * Single-pixel access is bounds-checked and does nothing useful once the pixels are released; Fill
 * or SetPixels32 brings the array back. None of these writes moves the version, so Apply must
 * follow them.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace sk {

namespace {
std::atomic<std::uint64_t> gNextTextureId{1};

std::uint8_t ToByte(float v) {
    // Rounds to the nearest byte, so 0.5 becomes 127.5 and then 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Color32 ToColor32(const glm::vec4& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

glm::vec4 ToColor(Color32 c) {
    return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
}

// Sizes below 1 become 1. The pixel count uses the clamped members, so width_ and height_ must
// stay declared before pixels_.
Texture::Texture(int width, int height, Color32 fill)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill),
      id_(gNextTextureId++) {}

Color32 Texture::GetPixel32(int x, int y) const {
    if (released_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void Texture::SetPixel32(int x, int y, Color32 c) {
    if (released_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = c;
}

bool Texture::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
        return false;
    pixels_ = pixels;
    released_ = false;
    return true;
}

void Texture::Fill(Color32 c) {
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), c);
    released_ = false;
}

void Texture::ReleasePixels() {
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<Color32>().swap(pixels_);
    released_ = true;
}

}  // namespace sk
