// The match ball in the scene.
#include "game/actors/Ball.h"

namespace sk {

// not yet: placeholders.
void Ball::Awake() {}
void Ball::Start() {}
void Ball::Update() {}
void Ball::SetTarget(glm::vec3, glm::vec3, float, BallType, CourtRect, float) {}
void Ball::ResetBall() {}
void Ball::PlaceBall(GameObject*) {}
void Ball::Interrupt() { interrupted = true; }
void Ball::ResetTrail() {}
bool Ball::IsBallInRect(const CourtRect&) const { return false; }
float Ball::DistanceToPoint(const glm::vec3&) const { return 0.0f; }
glm::vec3 Ball::IntersectionOnLineZ(float) const { return {}; }
void Ball::UpdateBall() {}
void Ball::HandleContact() {}
void Ball::BallBounce() {}
void Ball::BallNetHit(glm::vec3) {}
void Ball::UpdateTutorial() {}
void Ball::DrawTrajectory(bool) {}
void Ball::UpdateShadow() {}
void Ball::UpdateMarker() {}
void Ball::CheckLeftCourt() {}
bool Ball::InTraining() const { return false; }
bool Ball::InMachineDrill() const { return false; }
bool Ball::Interrupted() const { return false; }

}  // namespace sk
