// Points, games, sets and calls of a match.
#include "game/match/MatchScore.h"

namespace sk {

// not yet: placeholders.
std::map<std::string, int> MatchScore::RefereeCallTable() { return {}; }
std::string MatchScore::StatPrefix(int) { return {}; }
void MatchScore::ResetScore() {}
void MatchScore::ScoreRally(int, bool, BallType) {}
Scoreboard MatchScore::BuildScoreboard() const { return {}; }
void MatchScore::Statistic(const std::string&, bool) {}
void MatchScore::WinPoint(int) {}
void MatchScore::WinGame(int) {}

}  // namespace sk
