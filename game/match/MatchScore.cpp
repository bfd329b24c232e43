// Points, games, sets and the umpire's calls. No tie-break and no two-game margin: a set ends
// the moment a side reaches `games`, the match the moment a side reaches `sets`.
#include "game/match/MatchScore.h"

namespace sk {

// The keys are spelled from the strScore texts, so ScoreRally can build one from the current
// score. 0-0 has no entry, and the numbers stop just below SND_GAME_OP.
std::map<std::string, int> MatchScore::RefereeCallTable() {
    return {{"SND_0_15", 0},   {"SND_0_30", 1},   {"SND_0_40", 2},   {"SND_15_0", 3},
            {"SND_15_15", 4},  {"SND_15_30", 5},  {"SND_15_40", 6},  {"SND_30_0", 7},
            {"SND_30_15", 8},  {"SND_30_30", 9},  {"SND_30_40", 10}, {"SND_40_0", 11},
            {"SND_40_15", 12}, {"SND_40_30", 13}, {"SND_40_40", 14}, {"SND_40_AD", 15},
            {"SND_AD_40", 16}};
}

// Other kinds get an empty prefix, which Statistic takes to mean that only the total is counted.
std::string MatchScore::StatPrefix(int kind) {
    // Game kinds as the game state numbers them: career 0, quick match 1.
    if (kind == 0) return "CAREER_";
    if (kind == 1) return "QUICKPLAY_";
    return {};
}

void MatchScore::ResetScore() {
    faults = 0;
    actualSet = 0;
    score = {0, 0};
    setScore = {};
    setsWin = {0, 0};
    servingPlayer = AI;
    servingSide = LEFT;
}

// Raises one or two notifications: "ACES" in a quick match gives TOTAL_ACES, then QUICKPLAY_ACES.
void MatchScore::Statistic(const std::string& suffix, bool perKind) {
    OnStatistic("TOTAL_" + suffix);
    if (!perKind) return;
    const std::string prefix = StatPrefix(gameType);
    if (!prefix.empty()) OnStatistic(prefix + suffix);
}

// Points are stored as indices into strScore, so 3 means 40. A side can briefly hold 5 here, past
// the end of strScore, until ScoreRally settles the game.
void MatchScore::WinPoint(int w) {
    OnScoreMessage("POINT " + NameOf(w));
    score[static_cast<std::size_t>(w)] += 1;
    faults = 0;
}

void MatchScore::ScoreRally(int interruption, bool playerShot, BallType lastBallType) {
    const int h = playerShot ? PLAYER : AI;
    const int o = 1 - h;
    int w = -1;
    switch (interruption) {
        case INT_NET:
        case INT_OUT:
            w = o;
            break;
        case INT_MISS:
            w = h;
            if (h == PLAYER && lastBallType == BallType::SERVE) Statistic("ACES");
            break;
        case INT_FAULT:
            // A first fault gives no point, so w stays -1; a second gives it to the other side,
            // and WinPoint clears the count.
            if (faults == 0) {
                OnScoreMessage("FAULT");
                faults = 1;
            } else {
                w = o;
            }
            break;
        default:
            break;
    }
    if (w >= 0) WinPoint(w);

    bool deuceCalled = false;
    if (score[0] == 3 && score[1] == 3) {
        OnDeuceBanner(true);
        OnRefereeCall(dSnd["SND_40_40"]);
        deuceCalled = true;
    } else if (!(score[0] == 4 && score[1] == 4)) {
        OnDeuceBanner(false);  // (at 4-4 the banner stays: the advantage was just lost)
    }

    if (score[0] == 4 && score[1] == 4) {
        // The advantage is lost: back to deuce.
        OnDeuceBanner(true);
        // From 4-3, a point for the other side makes 4-4, stored as 3-3 again, so points don't
        // climb through a long deuce. A level score can't win a game, hence the early return.
        score = {3, 3};
        OnRefereeCall(dSnd["SND_40_40"]);
        return;
    }

    if (w >= 0) {
        const auto ws = static_cast<std::size_t>(w);
        // From 3-1 a point gives 4-1 and the game; from 3-3 it gives 4-3, only an advantage, and
        // 5-3 then wins.
        if (score[ws] >= 4 && score[ws] - score[1 - ws] >= 2) {
            WinGame(w);
            // The serve changes after WinGame, so its notifications still see the old server.
            servingPlayer = 1 - servingPlayer;
            return;
        }
    }

    // A first fault leaves the score as it was, and deuce has already been called above.
    if (faults == 1 || deuceCalled) return;
    auto it = dSnd.find("SND_" + strScore[static_cast<std::size_t>(score[0])] + "_" +
                        strScore[static_cast<std::size_t>(score[1])]);
    if (it != dSnd.end()) OnRefereeCall(it->second);
}

void MatchScore::WinGame(int w) {
    const auto ws = static_cast<std::size_t>(w);
    const bool human = w == PLAYER;
    Statistic("GAMES_PLAYED");
    if (human) Statistic("GAMES_WON");
    OnScoreMessage("GAME " + NameOf(w));
    // actualSet must stay below 6, the number of columns. With sets = 3 a match takes at most five
    // sets, indices 0 to 4.
    setScore[ws][static_cast<std::size_t>(actualSet)] += 1;
    score = {0, 0};

    if (setScore[ws][static_cast<std::size_t>(actualSet)] < games) {
        OnRefereeCall(human ? SND_GAME_PL : SND_GAME_OP);
        return;
    }

    Statistic("SETS_PLAYED");
    if (human) Statistic("SETS_WON");
    OnScoreMessage("SET " + NameOf(w));
    setsWin[ws] += 1;
    if (setsWin[PLAYER] >= sets) {
        OnShowResult(true);
        OnRefereeCall(SND_GAME_SET_MATCH_PL);
        OnEndMatch(true);
    } else if (setsWin[AI] >= sets) {
        OnShowResult(false);
        OnRefereeCall(SND_GAME_SET_MATCH_OP);
        OnEndMatch(false);
    } else {
        // Advances only when the match goes on, so after the last set actualSet still names that
        // set. OnNewSet already sees the new one.
        actualSet += 1;
        OnNewSet();
        OnRefereeCall(human ? SND_GAME_SET_PL : SND_GAME_SET_OP);
    }
}

Scoreboard MatchScore::BuildScoreboard() const {
    Scoreboard b;
    b.serving1 = servingPlayer == PLAYER && !matchEnded;
    b.serving2 = servingPlayer == AI && !matchEnded;
    const int a = actualSet;
    for (int k = 0; k < 6; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        ScoreCell& c1 = b.cells[0][ks];
        ScoreCell& c2 = b.cells[1][ks];
        // Sets fill columns 0 to a and the points take a + 1: in the second set a is 1, so column
        // 2 holds the points and 3 to 5 are hidden.
        const bool shown = k <= a + 1;
        c1.visible = c2.visible = shown;
        if (!shown) continue;
        c1.text = std::to_string(setScore[0][ks]);
        c2.text = std::to_string(setScore[1][ks]);
        if (k == a && !matchEnded) {
            c1.style = c2.style = ScoreCellStyle::SetActive;
        } else if (k < a || matchEnded) {
            c1.style = setScore[0][ks] > setScore[1][ks] ? ScoreCellStyle::SetFinishedWin
                                                         : ScoreCellStyle::SetFinishedLos;
            c2.style = setScore[1][ks] > setScore[0][ks] ? ScoreCellStyle::SetFinishedWin
                                                         : ScoreCellStyle::SetFinishedLos;
        }
    }
    const int points = a + 1;  // column a + 2, counted from 1
    // Replaces the games text the loop put in this column; at a = 5 no column is left for points.
    if (points >= 0 && points < 6) {
        const auto ps = static_cast<std::size_t>(points);
        for (int r = 0; r < 2; ++r) {
            ScoreCell& c = b.cells[static_cast<std::size_t>(r)][ps];
            c.style = ScoreCellStyle::Game;
            c.text = strScore[static_cast<std::size_t>(score[static_cast<std::size_t>(r)])];
            if (matchEnded) c.visible = false;
        }
    }
    return b;
}

}  // namespace sk
