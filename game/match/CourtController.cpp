// Officials and speed boards of a court.
#include "game/match/CourtController.h"

namespace sk {

// not yet: every operation below is a placeholder.
void CourtController::Start() {}
void CourtController::SetServeSpeed(int) {}
void CourtController::SetLinesmanState(int, int) {}
void CourtController::SetLineCheckers(int _left, int _right) {
    LEFT_CHECK = _left;
    RIGHT_CHECK = _right;
}
void CourtController::HandleBallContact(CourtRect, glm::vec2, bool, BallType) {}
void CourtController::SwitchSides() {}
void CourtController::HeadsDown(bool) {}
CourtController::LineCall CourtController::JudgeContact(const CourtRect&, glm::vec2, BallType,
                                                        int, int) {
    return {};
}
bool CourtController::Inactive() const { return true; }

}  // namespace sk
