// A gentle breathing scale between two sizes (pulsing buttons and icons), in game time.
#pragma once

#include "engine/core/Component.h"

namespace sk {

class PingPongScaler : public Component {
public:
    float startScale = 0.95f;
    float endScale = 1.05f;
    float speed = 0.1f;
    float delaySecs = 0.0f;

    void Start() override;
    void Update() override;

    // Triangle wave: 0 at t = 0, length at t = length, 0 again at 2 × length.
    static float PingPong(float t, float length);

private:
    double startTime_ = 0.0;
};

}  // namespace sk
