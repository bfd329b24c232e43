/*
 * Runs the pop on the timer t_: Play sets it to 0, LateUpdate advances it and -1 means idle.
 */
#include "game/ui/kit/PopIn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace sk {

void PopIn::OnEnable() {
    if (!watch) Play();
}

void PopIn::LateUpdate() {
    if (CanvasGroup* g = watch.get()) {
        const float a = CanvasGroup::EffectiveAlpha(g->gameObject());
        // lastAlpha_ starts at 0, so a group already visible at the first check pops too.
        if (lastAlpha_ <= 0.001f && a > 0.001f) Play();
        lastAlpha_ = a;
    }
    if (t_ < 0.0f) return;
    t_ += time().unscaledDeltaTime;
    const float u = std::clamp(t_ / std::max(duration, 1e-3f), 0.0f, 1.0f);
    // Ease out with a little overshoot, settling exactly on 1.
    const float c = 1.7f;
    // At u = 0 this is 1 - 2.7 + 1.7 = 0, so the scale is from; at u = 1 it is 1.
    const float k = 1.0f + (c + 1.0f) * std::pow(u - 1.0f, 3.0f) + c * std::pow(u - 1.0f, 2.0f);
    const float s = from + (1.0f - from) * k;
    transform().localScale = glm::vec3(s, s, 1.0f);
    if (u >= 1.0f) {
        transform().localScale = glm::vec3(1.0f);
        t_ = -1.0f;
    }
}

}  // namespace sk
