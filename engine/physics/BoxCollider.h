// A box that ray casts and point tests can hit: centre and size in the object's own space,
// turned, moved and scaled with its transform; its layer is the object's layer. A trigger
// box is still found by the queries unless they ask to skip triggers.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sk {

struct Ray;
struct RaycastHit;

// Axis-aligned box in world space.
struct ColliderBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return 0.5f * (min + max); }
    glm::vec3 size() const { return max - min; }
    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
};

class BoxCollider : public Component {
public:
    BoxCollider() = default;
    BoxCollider(const glm::vec3& center, const glm::vec3& size, bool isTrigger = false)
        : center(center), size(size), isTrigger(isTrigger) {}

    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool isTrigger = false;

    int layer() const;
    // World-space axis-aligned bounds of the turned box.
    ColliderBounds bounds() const;
    // The point lies inside the box or on its surface.
    bool ContainsPoint(const glm::vec3& worldPoint) const;
    // Nearest entry of the ray into this box within maxDistance. A ray starting inside the
    // box does not hit it.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sk
