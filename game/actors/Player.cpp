// Player: movement, shot prediction and hitting, serving, touch aiming.
#include "game/actors/Player.h"

namespace sk {

// not yet: every operation below is a placeholder that does nothing or returns a default.
void Player::Start() {}
void Player::Update() {}
void Player::LateUpdate() {}
void Player::InitPlayer() {}
void Player::InitAnimator() {}
void Player::SetPlayerTargets() {}
void Player::SetPlayerTarget(glm::vec3 pos, float nSpeed) { SetPlayerTarget(pos, nSpeed, 0.3f); }
void Player::SetPlayerTarget(glm::vec3 pos, float, float) { playerTarget = pos; }
void Player::MoveToTarget(glm::vec3) {}
void Player::SetFocusWeight(float, GameObject*) {}
void Player::ActivateBoost(bool) {}
void Player::UpdateStrafePriority() {}
void Player::UpdateFocus() {}
void Player::UpdateShadow() {}
void Player::ReceiveBall(glm::vec3, glm::vec3, float) {}
int Player::GetPossibleAnimationID(BallType) { return -1; }
void Player::UpdateShotAnimationStart() {}
void Player::UpdateShot() {}
void Player::PredictShot() {}
void Player::BallHit(int) {}
bool Player::CanRecalculatePredict() const { return false; }
void Player::HandleServing() {}
void Player::PreparePlayerForServe() {}
void Player::CalculateServingAngles() {}
void Player::StartPlayerServe() {}
void Player::BallThrow(float) {}
void Player::BallServe() {}
void Player::TutorialServeInput() {}
void Player::UpdateInput() {}
void Player::UpdatePlayerControl() {}
glm::vec2 Player::GetInputGesture() const { return {0.0f, 0.0f}; }
void Player::CropGesture() {}
void Player::ResetGesture() {
    lastGesture = {0.0f, 0.0f};
    aimX = 0.0f;
    aimY = 0.0f;
}
void Player::UpdateTutorialStep() {}
void Player::NextTutorialStep() {}
void Player::TutorialBallHit(CourtRect, BallType) {}
bool Player::InTraining() const { return false; }

}  // namespace sk
