#include "game/ui/CriticalAspectRatioScaler.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace sk {

void CriticalAspectRatioScaler::Awake() {
    Resize();
}

void CriticalAspectRatioScaler::Resize() {
    auto* rt = GetComponent<RectTransform>();
    if (rt && !hasBase_) {
        basePosition_ = rt->anchoredPosition;
        hasBase_ = true;
    }
    glm::vec3& scale = transform().localScale;
    scale = glm::vec3(1.0f);
    if (rt) rt->anchoredPosition = basePosition_;
    const Device& device = engine().device;
    if (device.screenHeight <= 0) return;
    float ratio = static_cast<float>(device.screenWidth) / static_cast<float>(device.screenHeight);
    if (ratio >= CRITICAL_RATIO) return;
    float k = static_cast<float>(device.screenHeight) / static_cast<float>(device.screenWidth);
    scale.x *= k;
    scale.y *= k;
    scale.z *= k;
    // Scaling happens about the pivot; moving the pivot to the centre for the scaling and
    // back afterwards amounts to shifting the box so its centre stays where it was.
    if (rt) {
        glm::vec2 size(rt->rect().width, rt->rect().height);
        rt->anchoredPosition = basePosition_ + (glm::vec2(0.5f) - rt->pivot) * size * (1.0f - k);
    }
}

}  // namespace sk
