// The loading screen's ball: a looping spin with a normalised time, so the ball of the main
// scene's overlay can carry on where the loading scene's ball stopped. Stands in for an
// animator with the single looping state "New Animation".
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace sk {

class BallSpinner : public Component {
public:
    float period = 1.2f;  // real seconds of one loop
    float turnsPerLoop = 1.0f;

    // Plays a state from a normalised time (only "New Animation" exists).
    void Play(const std::string& state, int layer, float normalizedTime);
    // Normalised time of the current state, 0 … 1 within one loop.
    float normalizedTime() const { return normalized_; }
    void Update() override;

private:
    void Apply();
    float normalized_ = 0.0f;
};

}  // namespace sk
