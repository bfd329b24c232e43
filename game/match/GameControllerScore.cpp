// Match root: scoring, scoreboard, umpire calls, game messages and the change of ends.
#include "game/match/GameController.h"

namespace sk {

// not yet: placeholders until the scoring side is written.
Task GameController::GameInterruption(float, int) { co_return; }
void GameController::AddScore(int) {}
void GameController::PlayRefereeSounds(int) {}
void GameController::SetGameMessage(std::string) {}
void GameController::UpdateGameMessage() {}
void GameController::InitScoreTable() {}
void GameController::UpdateScoreTxt() {}
Task GameController::ShowScoreTable() { co_return; }
Task GameController::ChangePlayerSides() { co_return; }
void GameController::OnScoreMessage(const std::string&) {}
void GameController::OnRefereeCall(int) {}
void GameController::OnStatistic(const std::string&) {}
void GameController::OnDeuceBanner(bool) {}
void GameController::OnShowResult(bool) {}
void GameController::OnEndMatch(bool) { matchEnded = true; }
void GameController::OnNewSet() {}

}  // namespace sk
