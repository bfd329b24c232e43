/*
 * Computes the ground disc's place, size and darkness from the object's transform on each call,
 * and keeps the component in the engine's shadow registry while it is enabled. Radius and opacity
 * share one height factor.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace sk {

// Falls from 1 at the ground to 0.5 at fadeHeight and stays there. Opacity uses its square, so a
// high object keeps half the radius (0.4 becomes 0.2) but a quarter of the darkness.
float BlobShadow::HeightFactor() const {
    if (fadeHeight <= 0.0f) return 1.0f;
    float h = transform().position().y - groundHeight;
    return 1.0f - 0.5f * std::clamp(h / fadeHeight, 0.0f, 1.0f);
}

glm::vec3 BlobShadow::center() const {
    glm::vec3 p = transform().position() + offset;
    return {p.x, groundHeight, p.z};
}

float BlobShadow::currentRadius() const {
    return radius * HeightFactor();
}
float BlobShadow::currentOpacity() const {
    float f = HeightFactor();
    return std::clamp(opacity, 0.0f, 1.0f) * f * f;
}

void BlobShadow::OnEnable() {
    RenderRegistry::Of(engine()).shadows.Add(this);
}
void BlobShadow::OnDisable() {
    RenderRegistry::Of(engine()).shadows.Remove(this);
}

}  // namespace sk
