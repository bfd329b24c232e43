// Match root: creation, intro, per-frame work, pause, forfeit, leaving; point flow; drills.
#include "game/match/GameController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/actors/Ball.h"
#include "game/match/TempBall.h"
#include "game/match/Tutorial.h"
#include "game/state/CommonScript.h"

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
void GameController::StartNewMatch() {
    ResetScore();
}
Task GameController::IntroCameras() {
    co_return;
}
Task GameController::SkipIntro() {
    co_return;
}
void GameController::UpdateInput() {}
void GameController::Pause() {}
void GameController::Resume() {}
void GameController::OnApplicationPause() {}
void GameController::Forfeit() {}
void GameController::Forfeit_Yes() {}
void GameController::Forfeit_No() {}
void GameController::Retry() {}
Task GameController::LoadMenu() {
    co_return;
}
Task GameController::RetryGame() {
    co_return;
}
void GameController::EndMatch(bool) {
    matchEnded = true;
}
void GameController::StopSounds() {}
void GameController::TestWin() {}
void GameController::TestLost() {}
void GameController::TestWinFull() {}
void GameController::ReadCourtGeometry() {}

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
void GameController::LinesmenRelax() {}
void GameController::LinesmenReady() {}
void GameController::SetCrowdVolume(float value) {
    crowdVolume = value;
}

void GameController::StartTraining() {}
void GameController::SetTrainingTarget(int, int) {}
void GameController::SetTrainingAccuracyTarget(int, int) {}
void GameController::SetTrainingPowerTarget(int, int) {}
void GameController::SetTrainingSpeedTarget(int, int) {}
Task GameController::SetNextTrainingTarget() {
    co_return;
}
Task GameController::RetryTrainingTarget() {
    co_return;
}
void GameController::UpdateTrainingAnim() {}
void GameController::FinishTraining() {}

// Done: the pieces below are complete.

int GameController::TutorialStep() const {
    Tutorial* t = tutorial.get();
    return tutorialActive && t ? t->step : -1;
}

bool GameController::InMachineDrill() const {
    return training && trainingType != CommonScript::TRAINING_POWER;
}

std::array<CourtRect, 7> GameController::BuildCourtRects(
    glm::vec3 baseLine1, glm::vec3 baseLine2, glm::vec3 serviceLine1, glm::vec3 serviceLine2,
    glm::vec3 leftSideLine, glm::vec3 rightSideLine, glm::vec3 rightCenterLine) {
    const float width = std::abs(rightSideLine.x - leftSideLine.x);
    const float boxWidth = std::abs(rightCenterLine.x - leftSideLine.x);
    std::array<CourtRect, 7> r{};
    r[RECT_PLAYER] = {leftSideLine.x, 0.0f, width, std::abs(baseLine2.z)};
    r[RECT_AI] = {leftSideLine.x, baseLine1.z, width, std::abs(baseLine1.z)};
    r[RECT_PLAYER_SERVE_LEFT] = {leftSideLine.x, 0.0f, boxWidth, std::abs(serviceLine2.z)};
    r[RECT_PLAYER_SERVE_RIGHT] = {0.0f, 0.0f, std::abs(rightSideLine.x), std::abs(serviceLine2.z)};
    r[RECT_AI_SERVE_LEFT] = {leftSideLine.x, serviceLine1.z, boxWidth, std::abs(serviceLine1.z)};
    r[RECT_AI_SERVE_RIGHT] = {0.0f, serviceLine1.z, std::abs(rightSideLine.x),
                              std::abs(serviceLine1.z)};
    r[RECT_ACTIVE_COURT] = {-12.0f, -20.0f, 24.0f, 40.0f};
    return r;
}

GameController::ServeSpots GameController::GetServeSpots(int servingPlayer, int servingSide,
                                                         glm::vec3 baseLine1, glm::vec3 baseLine2,
                                                         bool tutorialStep0) {
    // Server 0.3 behind its baseline and 2 to one side; receiver 1 behind and 3 to the other,
    // so every serve crosses the court.
    ServeSpots s;
    if (servingPlayer == PLAYER) {
        if (servingSide == LEFT) {
            s.server = baseLine1 + glm::vec3(2.0f, 0.0f, -0.3f);
            s.receiver = baseLine2 + (tutorialStep0 ? glm::vec3(-1.5f, 0.0f, 1.0f)
                                                    : glm::vec3(-3.0f, 0.0f, 1.0f));
        } else {
            s.server = baseLine1 + glm::vec3(-2.0f, 0.0f, -0.3f);
            s.receiver = baseLine2 + glm::vec3(3.0f, 0.0f, 1.0f);
        }
    } else {
        if (servingSide == LEFT) {
            s.server = baseLine2 + glm::vec3(2.0f, 0.0f, 0.3f);
            s.receiver = baseLine1 + glm::vec3(-3.0f, 0.0f, -1.0f);
        } else {
            s.server = baseLine2 + glm::vec3(-2.0f, 0.0f, 0.3f);
            s.receiver = baseLine1 + glm::vec3(3.0f, 0.0f, -1.0f);
        }
    }
    return s;
}

void GameController::AddTempBall(Ball* ballScript) {
    if (!ballScript) return;
    if (tempBall) {
        const Transform& bt = ballScript->transform();
        if (GameObject* copy = engine().Instantiate(*tempBall, &gameObject())) {
            copy->transform().SetPosition(bt.position());
            copy->transform().SetRotation(bt.rotation());
            _tmpBall = copy;
            if (auto* tb = copy->GetComponent<TempBall>())
                tb->SetValues(glm::vec3(0.0f, 3.0f * ballScript->sinMax, 0.0f),
                              ballScript->shotDirection, ballScript->shotSpeed);
        }
    }
    ballScript->Interrupt();
}

}  // namespace sk
