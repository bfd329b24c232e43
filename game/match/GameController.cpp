// Match root: creation, intro, per-frame work, pause, forfeit, leaving; point flow; drills.
#include "game/match/GameController.h"

#include "engine/core/Engine.h"

namespace sk {

// not yet: everything in this file is a placeholder (scoring lives in GameControllerScore.cpp).
void GameController::Awake() {}
void GameController::Start() {}
void GameController::Update() {}
void GameController::LateUpdate() {}
void GameController::SetMatchValues() {}
void GameController::Init() {}
void GameController::LoadCourt(int) {}
void GameController::InitIntro() {}
void GameController::GoToss() {}
void GameController::StartNewMatch() { ResetScore(); }
Task GameController::IntroCameras() { co_return; }
Task GameController::SkipIntro() { co_return; }
void GameController::UpdateInput() {}
void GameController::Pause() {}
void GameController::Resume() {}
void GameController::OnApplicationPause() {}
void GameController::Forfeit() {}
void GameController::Forfeit_Yes() {}
void GameController::Forfeit_No() {}
void GameController::Retry() {}
Task GameController::LoadMenu() { co_return; }
Task GameController::RetryGame() { co_return; }
void GameController::EndMatch(bool) { matchEnded = true; }
void GameController::StopSounds() {}
void GameController::TestWin() {}
void GameController::TestLost() {}
void GameController::TestWinFull() {}
void GameController::ReadCourtGeometry() {}
std::array<CourtRect, 7> GameController::BuildCourtRects(glm::vec3, glm::vec3, glm::vec3,
                                                         glm::vec3, glm::vec3, glm::vec3,
                                                         glm::vec3) {
    return {};
}

void GameController::PreparePlayersForServe() {}
void GameController::MovePlayersToTargetPositions() {}
void GameController::PrepareForNextBall() {}
void GameController::SetTimeScale(float, float) {}
void GameController::UpdateTimeScale() {}
void GameController::InitBoost() {}
void GameController::ApplyBoost() {}
void GameController::UpdateBoost() {}
void GameController::DeactivateBoost() {}
void GameController::ShowVignette(bool) {}
void GameController::UpdateBallGlow() {}
void GameController::AddTempBall(Ball*) {}
void GameController::LinesmenRelax() {}
void GameController::LinesmenReady() {}
void GameController::SetCrowdVolume(float value) { crowdVolume = value; }
GameController::ServeSpots GameController::GetServeSpots(int, int, glm::vec3, glm::vec3, bool) {
    return {};
}

void GameController::StartTraining() {}
void GameController::SetTrainingTarget(int, int) {}
void GameController::SetTrainingAccuracyTarget(int, int) {}
void GameController::SetTrainingPowerTarget(int, int) {}
void GameController::SetTrainingSpeedTarget(int, int) {}
Task GameController::SetNextTrainingTarget() { co_return; }
Task GameController::RetryTrainingTarget() { co_return; }
void GameController::UpdateTrainingAnim() {}
void GameController::FinishTraining() {}

int GameController::TutorialStep() const { return -1; }
bool GameController::InMachineDrill() const { return false; }

}  // namespace sk
