// Temporary ball after a rally end.
#include "game/match/TempBall.h"

namespace sk {

// not yet: motion, walls and the fade are placeholders.
void TempBall::Awake() {}
void TempBall::Update() {}
void TempBall::SetValues(glm::vec3 _velocityVector, glm::vec3 _shotDirection, float _shotSpeed) {
    velocityVector = _velocityVector;
    shotDirection = _shotDirection;
    shotSpeed = _shotSpeed;
}
glm::vec3 TempBall::Step(glm::vec3 position, float) {
    return position;
}
glm::vec3 TempBall::ApplyBounds(glm::vec3 position) {
    return position;
}
Task TempBall::FadeSequence() {
    co_return;
}

}  // namespace sk
