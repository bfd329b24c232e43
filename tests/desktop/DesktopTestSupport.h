// Shared by the desktop tests: a window system that never needs a display, a hidden test
// window, and reading pictures back from a window or a PNG file.
#pragma once

#include <SDL2/SDL.h>
#include <stb/stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/desktop/DesktopWindow.h"

namespace glm {
// Pixels print as (r, g, b) in failure messages.
inline std::ostream& operator<<(std::ostream& o, const ivec3& v) {
    return o << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace sk::test {

// Pins the drivers unless the caller chose some (Xvfb runs set x11), so a test never
// looks for a display or a sound card.
inline void UseHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// A hidden window of the given size without vsync, what every picture test draws into.
inline WindowOptions TestWindow(int width, int height, bool gles = false) {
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.vsync = false;
    o.preferGles = gles;
    return o;
}

// RGB pixels, top row first, as read back from a window or a PNG file.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;

    // x from the left, y from the BOTTOM (the game's screen coordinates).
    glm::ivec3 At(int x, int y) const {
        int row = height - 1 - y;
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(row) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

// A PNG file as RGB pixels; empty when it cannot be read.
inline Picture LoadPng(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return p;
}

inline bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.z - b.z) <= tolerance;
}

inline glm::ivec3 Bytes(glm::vec3 c) {
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
            static_cast<int>(c.b * 255.0f + 0.5f)};
}

}  // namespace sk::test
