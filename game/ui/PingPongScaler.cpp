/*
 * Eases the scale towards a triangle wave running between startScale and endScale.
 */
#include "game/ui/PingPongScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace sk {

float PingPongScaler::PingPong(float t, float length) {
    // A zero length would make fmod return NaN.
    if (length <= 0.0f) return 0.0f;
    float r = std::fmod(t, 2.0f * length);
    if (r < 0.0f) r += 2.0f * length;
    // With length 0.1 and t = 0.15, r is 0.15 and the result 0.05, on the way down.
    return length - std::fabs(r - length);
}

void PingPongScaler::Start() {
    startTime_ = time().time;
}

void PingPongScaler::Update() {
    float since = static_cast<float>(time().time - startTime_);
    float target = startScale + PingPong(since * speed + delaySecs, endScale - startScale);
    float current = transform().localScale.x;
    // The cap at 1 stops frames longer than 0.2 s from overshooting the target.
    float s = target + (current - target) * std::min(1.0f, 5.0f * time().deltaTime);
    transform().localScale = glm::vec3(s);
}

}  // namespace sk
