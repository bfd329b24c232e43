// Colour ramp.
#include "game/match/ColorGradient.h"

namespace sk {

// Finds the first key at or after t and blends toward it from the one before.
glm::vec4 ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1.0f);
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (t > b.time) continue;
        const Key& a = keys[i - 1];
        const float span = b.time - a.time;
        // Between keys at 0.2 and 0.6, t = 0.3 gives u = 0.25.
        const float u = span > 0.0f ? (t - a.time) / span : 1.0f;
        return a.color + (b.color - a.color) * u;
    }
    return keys.back().color;
}

}  // namespace sk
