// The referee's arithmetic of a match, without the scene: points, games, sets, faults, the
// umpire's call for each score and the statistics each rally end adds. GameController is a
// MatchScore and turns the notifications below into messages, sounds and screens.
#pragma once

#include <array>
#include <map>
#include <string>

#include "game/actors/BallType.h"

namespace sk {

// Style of one scoreboard cell; UpdateScoreTxt maps it to the court's colours.
enum class ScoreCellStyle {
    None,            // keeps its colours
    SetActive,       // the set in play
    SetFinishedWin,  // a finished set, the row that won more games
    SetFinishedLos,  // a finished set, the other row
    Game,            // the points column
};

struct ScoreCell {
    std::string text;
    bool visible = false;
    ScoreCellStyle style = ScoreCellStyle::None;
};

// What the scoreboard shows: serve markers and cells [row 0 human, row 1 opponent][column 0..5]
// ("score_" + (row + 1) + "_" + (column + 1)).
struct Scoreboard {
    bool serving1 = false;
    bool serving2 = false;
    std::array<std::array<ScoreCell, 6>, 2> cells;
};

class MatchScore {
public:
    static constexpr int PLAYER = 0;
    static constexpr int AI = 1;
    static constexpr int LEFT = 0;
    static constexpr int RIGHT = 1;

    // Umpire clip indices above the score calls of dSnd.
    static constexpr int SND_GAME_OP = 17;
    static constexpr int SND_GAME_PL = 18;
    static constexpr int SND_GAME_SET_OP = 19;
    static constexpr int SND_GAME_SET_PL = 20;
    static constexpr int SND_GAME_SET_MATCH_OP = 21;
    static constexpr int SND_GAME_SET_MATCH_PL = 22;
    static constexpr int SND_OUT = 23;
    static constexpr int SND_FAULT = 24;

    // Kinds of rally end.
    static constexpr int INT_NET = 0;
    static constexpr int INT_OUT = 1;
    static constexpr int INT_MISS = 2;
    static constexpr int INT_FAULT = 3;

    virtual ~MatchScore() = default;

    std::array<int, 2> score{};                    // points of the current game per side
    std::array<std::array<int, 6>, 2> setScore{};  // games per side per set
    std::array<int, 2> setsWin{};                  // sets won per side
    int actualSet = 0;
    int faults = 0;         // 1 while a first fault is pending
    int servingPlayer = 1;  // 0 human, 1 opponent
    int servingSide = LEFT;
    std::array<std::string, 5> strScore{"0", "15", "30", "40", "AD"};
    // Indexed the other way round: [0] the opponent's name, [1] the human's.
    std::array<std::string, 2> playerName;
    bool matchEnded = false;
    // Score call key ("SND_30_15", the human's score first) to clip index.
    std::map<std::string, int> dSnd = RefereeCallTable();

    // Copied from the game state when the match values are set.
    int games = 1;  // games that win a set
    int sets = 1;   // sets that win the match
    int gameType = 1;

    // The name of side s (0 human, 1 opponent).
    const std::string& NameOf(int side) const { return playerName[1 - side]; }
    // "SND_0_15" ... "SND_AD_40" to 0 ... 16.
    static std::map<std::string, int> RefereeCallTable();
    // Prefix of the per-kind statistics: "CAREER_", "QUICKPLAY_", or "" (league, drills).
    static std::string StatPrefix(int gameType);

    // Score 0-0, no sets, no fault, the opponent serving from the left until the toss.
    void ResetScore();
    // Decides the rally's point and everything it ends (steps after the common ones):
    // playerShot tells who hit last, lastBallType whether it was a serve.
    void ScoreRally(int interruption, bool playerShot, BallType lastBallType);
    // The scoreboard for the current score.
    Scoreboard BuildScoreboard() const;

protected:
    // Notifications, in the order the rules produce them.
    virtual void OnScoreMessage(const std::string& msg) { (void)msg; }
    virtual void OnRefereeCall(int clip) { (void)clip; }
    virtual void OnStatistic(const std::string& key) { (void)key; }
    // show: the "DEUCE" banner appears; otherwise it is hidden.
    virtual void OnDeuceBanner(bool show) { (void)show; }
    virtual void OnShowResult(bool playerWin) { (void)playerWin; }
    virtual void OnEndMatch(bool playerWin) {
        matchEnded = true;
        (void)playerWin;
    }
    // A set ended and another begins: the change of ends.
    virtual void OnNewSet() {}

private:
    void Statistic(const std::string& suffix, bool perKind = true);
    void WinPoint(int w);
    void WinGame(int w);
};

}  // namespace sk
