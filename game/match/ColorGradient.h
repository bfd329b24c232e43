// A colour ramp evaluated at 0 … 1 (the serve glow).
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace sk {

struct ColorGradient {
    struct Key {
        float time = 0.0f;
        glm::vec4 color{1.0f};
    };
    std::vector<Key> keys;  // sorted by time

    // Linear between neighbouring keys, clamped at the ends; white with no keys.
    glm::vec4 Evaluate(float t) const;
};

}  // namespace sk
