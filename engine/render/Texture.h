// Pixels kept on the CPU (RGBA, 8 bits a channel), readable and writable at run time; the
// renderer uploads them again after Apply(). Row 0 is the bottom row, as texture
// coordinates count from the bottom.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace sk {

class Resources;

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

// 0..1 floats to bytes (rounded, clamped) and back.
Color32 ToColor32(const glm::vec4& c);
glm::vec4 ToColor(Color32 c);

class Texture {
public:
    enum class Filter { Point, Bilinear };
    enum class Wrap { Repeat, Clamp };

    Texture(int width, int height, Color32 fill = {255, 255, 255, 255});

    std::string name;
    Filter filter = Filter::Bilinear;
    Wrap wrap = Wrap::Repeat;
    bool mipmaps = true;
    // False lets the desktop renderer free the pixels once they are on the GPU: for pictures
    // nothing reads again (the court, the net). Reads then give transparent black until the
    // pixels are set again.
    bool keepPixels = true;

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t id() const { return id_; }
    // Moves on every Apply(); the renderer re-uploads when it changed.
    std::uint64_t version() const { return version_; }

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 c);
    glm::vec4 GetPixel(int x, int y) const { return ToColor(GetPixel32(x, y)); }
    void SetPixel(int x, int y, const glm::vec4& c) { SetPixel32(x, y, ToColor32(c)); }
    // All pixels, row by row from the bottom.
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    std::vector<Color32>& pixels() { return pixels_; }
    // Replaces all pixels; a list of the wrong size is refused (returns false).
    bool SetPixels32(const std::vector<Color32>& pixels);
    void Fill(Color32 c);
    // Marks the pixels for upload; call after changing them.
    void Apply() { ++version_; }
    // Frees the CPU copy; only the GPU keeps the picture.
    void ReleasePixels();
    bool pixelsReleased() const { return released_; }

    // Reads a PNG (or JPEG/BMP/TGA) file; null with a message in error when it can't.
    static std::shared_ptr<Texture> LoadFile(const std::string& file, std::string* error = nullptr);
    // A picture from the resources folder by path ("textures/court_clay").
    static std::shared_ptr<Texture> Load(const Resources& resources, const std::string& path);

private:
    int width_, height_;
    std::vector<Color32> pixels_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    bool released_ = false;
};

}  // namespace sk
