// A ribbon through the recent positions of its object (the ball's streak). Points older
// than `time` game seconds fall off the tail; the head always sits on the object.
#pragma once

#include <deque>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace sk {

class TrailRenderer : public Component {
public:
    struct Point {
        glm::vec3 position;
        double time;  // game time it was laid
    };

    float time = 0.4f;
    float startWidth = 0.1f;  // at the head
    float endWidth = 0.0f;    // at the tail
    glm::vec4 startColor{1.0f, 1.0f, 1.0f, 0.8f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.05f;
    bool emitting = true;
    std::shared_ptr<Material> material;  // null: unlit vertex colours

    const std::deque<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Forgets every point, so the next one starts a fresh ribbon.
    void Clear() {
        points_.clear();
        seen_ = false;
    }

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::deque<Point> points_;
    glm::vec3 lastSeen_{0.0f};
    bool seen_ = false;
};

}  // namespace sk
