/*
 * Turns the object about its z axis by a fractional phase, which Play sets and Update advances by
 * unscaled time.
 */
#include "game/state/BallSpinner.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace sk {

void BallSpinner::Play(const std::string& state, int layer, float normalizedTime) {
    (void)state;
    (void)layer;
    normalized_ = normalizedTime - std::floor(normalizedTime);
    Apply();
}

void BallSpinner::Update() {
    // A zero period would divide by zero below.
    if (period <= 0.0f) return;
    normalized_ += time().unscaledDeltaTime / period;
    normalized_ -= std::floor(normalized_);
    Apply();
}

void BallSpinner::Apply() {
    transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -360.0f * turnsPerLoop * normalized_));
}

}  // namespace sk
