// A rectangle on the court floor: corner (x, y) and size, where the rectangle's y is world z.
// Lower edges are inside, upper edges outside; a negative size is read as a reversed rectangle.
#pragma once

#include <algorithm>
#include <glm/glm.hpp>

namespace sk {

struct CourtRect {
    float x = 0.0f;
    float y = 0.0f;  // world z of the corner
    float width = 0.0f;
    float height = 0.0f;  // extent along world z

    constexpr CourtRect() = default;
    constexpr CourtRect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    float xMin() const { return std::min(x, x + width); }
    float xMax() const { return std::max(x, x + width); }
    float yMin() const { return std::min(y, y + height); }
    float yMax() const { return std::max(y, y + height); }

    // p is (world x, world z).
    bool Contains(glm::vec2 p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    bool Contains(const glm::vec3& world) const { return Contains(glm::vec2(world.x, world.z)); }

    friend bool operator==(const CourtRect&, const CourtRect&) = default;
};

}  // namespace sk
