// Ball flight model.
#include "game/actors/BallFlight.h"

namespace sk {

// not yet: placeholders.
float BallFlight::GetFreeFallDuration(float) const { return 0.0f; }
void BallFlight::SetupShot(const glm::vec3&, const glm::vec3&, float, BallType, const CourtRect&,
                           float) {}
void BallFlight::SetupThrow(float) {}
int BallFlight::ServeSpeedDisplay(int) const { return 0; }
int BallFlight::ServeSpeedDisplay(float, int) { return 0; }
bool BallFlight::LandingDue() const { return false; }
glm::vec3 BallFlight::SimulateNewPos(const glm::vec3& current, float) { return current; }
void BallFlight::Bounce() {}
glm::vec3 BallFlight::IntersectionOnLineZ(const glm::vec3& ballPos, float) const { return ballPos; }
int BallFlight::PreviewStart() const { return 100; }

}  // namespace sk
