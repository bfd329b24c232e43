// Shared pieces of the UI animations: the smooth-step curve every widget eases with, and
// starting a sequence that belongs to no component.
#pragma once

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Task.h"

namespace sk::Tween {

// Weight 3u² − 2u³ of u clamped to 0 … 1.
inline float SmoothWeight(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

// from + (to − from) × weight of elapsed / duration.
inline float SmoothStep(float from, float to, float elapsed, float duration) {
    float u = duration > 0.0f ? elapsed / duration : 1.0f;
    return from + (to - from) * SmoothWeight(u);
}

// Runs a sequence owned by the engine rather than by the widget: a fade goes on while its
// element is switched off (as a panel hides itself), so it always reaches its end value.
// The sequence must check its target through a Ref after every wait.
inline TaskHandle StartDetached(Engine& engine, Task task) {
    return engine.scheduler().Start(std::move(task), nullptr);
}

}  // namespace sk::Tween
