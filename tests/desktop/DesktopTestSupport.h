// Shared by the desktop tests: a window system that never needs a display, and reading
// pictures back.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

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

inline bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

inline glm::ivec3 Bytes(glm::vec3 c) {
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
            static_cast<int>(c.b * 255.0f + 0.5f)};
}

}  // namespace sk::test
