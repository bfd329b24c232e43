// The short-lived ball that carries on the visible motion after a rally ends: flies on
// under gravity, bounces, rebounds weakly off the arena walls and fades away.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/match/CourtRect.h"

namespace sk {

class MeshRenderer;

class TempBall : public Component {
public:
    glm::vec3 velocityVector{0.0f};
    glm::vec3 shotDirection{0.0f};
    float shotSpeed = 0.0f;
    float gravity = 5.0f;
    Ref<MeshRenderer> meshRenderer;
    glm::vec3 newPos{0.0f};
    glm::vec3 lastPos{0.0f};
    CourtRect courtBounds;  // arena walls (x, z)
    float fade = 1.0f;      // alpha of the fade-out

    void Awake() override;   // gravity 5, courtBounds, starts the fade
    void Update() override;  // motion, bounce, walls

    void SetValues(glm::vec3 _velocityVector, glm::vec3 _shotDirection, float _shotSpeed);
    // One motion step of dt seconds from position (pure; returns the new position).
    glm::vec3 Step(glm::vec3 position, float dt);
    // Keeps the ball inside the walls: rebounds at 20 % and returns the position to use.
    glm::vec3 ApplyBounds(glm::vec3 position);

private:
    Task FadeSequence();
};

}  // namespace sk
