#include "engine/render/TrailRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace sk {

void TrailRenderer::LateUpdate() {
    const double now = engine().time.time;
    while (!points_.empty() && now - points_.front().time > static_cast<double>(time))
        points_.pop_front();
    if (!emitting) return;
    glm::vec3 p = transform().position();
    // A trail at rest runs out and stays empty until its object moves again.
    const glm::vec3& from = points_.empty() ? lastSeen_ : points_.back().position;
    if ((points_.empty() && !seen_) || glm::distance(from, p) >= minVertexDistance)
        points_.push_back({p, now});
    lastSeen_ = p;
    seen_ = true;
    // Bounded even if time were huge: a ribbon of a few thousand points is plenty.
    while (points_.size() > 4096) points_.pop_front();
}

void TrailRenderer::OnEnable() {
    RenderRegistry::Of(engine()).trails.Add(this);
}
void TrailRenderer::OnDisable() {
    RenderRegistry::Of(engine()).trails.Remove(this);
}

}  // namespace sk
