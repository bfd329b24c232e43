// Scoring rules: points, deuce and advantage, games, sets without tie-break, match end,
// faults, aces, the umpire's calls and which statistics each match kind adds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/match/MatchScore.h"

namespace sk {
namespace {

// Drives MatchScore through its public scoring entry point, one rally at a time, and checks both
// the state it leaves and the notifications it sends. Recorder overrides the notification hooks
// and appends each one to a single log, so a test can check order across kinds as well as content.
// Tests usually play up to a situation, clear the log, play the deciding rally and compare what
// remains. The two constants index the score arrays, with the human at 0 and the opponent at 1.
constexpr int H = MatchScore::PLAYER;
constexpr int O = MatchScore::AI;

// Records every notification in order, as "msg:..", "call:N", "stat:..", "deuce:0/1",
// "result:0/1", "end:0/1", "newset".
struct Recorder : MatchScore {
    std::vector<std::string> log;

    // g games win a set and s sets win the match. The default kind, 1, adds the QUICKPLAY
    // statistics.
    Recorder(int g, int s, int kind = 1) {
        games = g;
        sets = s;
        gameType = kind;
        // Names sit in the opposite order to the scores: the human is index 0 in score and
        // setsWin, yet his name is entry 1 here. Swapping them would turn the expected "GAME HUM"
        // into "GAME OPP".
        playerName = {"OPP", "HUM"};
        ResetScore();
    }
    // A rally the winner wins: the loser's shot goes out.
    void Point(int winner) { ScoreRally(INT_OUT, winner == O, BallType::FOREHAND); }
    void Points(std::initializer_list<int> winners) {
        for (int w : winners) Point(w);
    }
    // Four straight points win a game only from 0-0 or when the other side has at most two; from
    // 0-40 down they reach advantage, not game.
    void Game(int winner) {
        for (int i = 0; i < 4; ++i) Point(winner);
    }
    // The flag names the hitter, who is the server here, so a second fault in a row gives the
    // point to the other side.
    void Fault(bool humanServes) { ScoreRally(INT_FAULT, humanServes, BallType::SERVE); }

    // Returns the matching entries in log order with the prefix cut off. An entry equal to the
    // prefix, such as "newset", comes back as an empty string, so those results are useful only
    // for counting.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : log)
            if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
        return out;
    }
    // Gives an empty string when nothing was called, so a comparison with an expected call fails
    // instead of reading past an empty list.
    std::string LastCall() const {
        auto calls = Only("call:");
        return calls.empty() ? "" : calls.back();
    }
    // Empties the log only; score, faults and sets carry on from where they were.
    void Clear() { log.clear(); }

protected:
    void OnScoreMessage(const std::string& m) override { log.push_back("msg:" + m); }
    void OnRefereeCall(int c) override { log.push_back("call:" + std::to_string(c)); }
    void OnStatistic(const std::string& k) override { log.push_back("stat:" + k); }
    void OnDeuceBanner(bool s) override { log.push_back(std::string("deuce:") + (s ? "1" : "0")); }
    void OnShowResult(bool w) override { log.push_back(std::string("result:") + (w ? "1" : "0")); }
    // The one hook here that also runs the base version, and it does so before logging, so the
    // base handling of the match end still takes place.
    void OnEndMatch(bool w) override {
        MatchScore::OnEndMatch(w);
        log.push_back(std::string("end:") + (w ? "1" : "0"));
    }
    void OnNewSet() override { log.push_back("newset"); }
};

// Turns a sound key into the same decimal text that OnRefereeCall logs, so the two compare as
// strings.
std::string Call(const char* key) {
    return std::to_string(MatchScore::RefereeCallTable().at(key));
}

TEST(MatchScoreTest, EachScoreIsCalledWithTheHumanFirst) {
    struct Case {
        std::vector<int> points;
        const char* call;
    } cases[] = {
        {{H}, "SND_15_0"},        {{O}, "SND_0_15"},       {{H, O}, "SND_15_15"},
        {{H, H, O}, "SND_30_15"}, {{O, O, O}, "SND_0_40"}, {{H, H, H, O, O}, "SND_40_30"},
    };
    for (const auto& c : cases) {
        Recorder r(3, 1);
        for (int w : c.points) r.Point(w);
        EXPECT_EQ(r.LastCall(), Call(c.call)) << c.call;
    }
}

TEST(MatchScoreTest, DeuceAndAdvantageBothWays) {
    Recorder r(3, 1);
    // Three points to two, 40-30, so the next point to the opponent makes deuce.
    r.Points({H, H, H, O, O});
    r.Clear();
    r.Point(O);  // 40-40
    EXPECT_EQ(r.score, (std::array<int, 2>{3, 3}));
    EXPECT_EQ(r.Only("call:"), std::vector<std::string>{Call("SND_40_40")});  // called once
    EXPECT_EQ(r.Only("deuce:"), std::vector<std::string>{"1"});

    r.Clear();
    r.Point(H);  // advantage human
    EXPECT_EQ(r.Only("call:"), std::vector<std::string>{Call("SND_AD_40")});
    // Leaving deuce sends a 0 to the banner, and coming back to deuce sends a fresh 1.
    EXPECT_EQ(r.Only("deuce:"), std::vector<std::string>{"0"});

    r.Clear();
    r.Point(O);  // advantage lost: deuce again
    // A lost advantage goes back to 3-3 instead of climbing to 4-4, so the points never need a
    // value above the advantage.
    EXPECT_EQ(r.score, (std::array<int, 2>{3, 3}));
    EXPECT_EQ(r.Only("call:"), std::vector<std::string>{Call("SND_40_40")});
    EXPECT_EQ(r.Only("deuce:"), std::vector<std::string>{"1"});

    r.Clear();
    r.Point(O);  // advantage opponent
    EXPECT_EQ(r.Only("call:"), std::vector<std::string>{Call("SND_40_AD")});

    r.Clear();
    // Second point in a row after deuce: the game is counted in set 0 and both point scores return
    // to zero.
    r.Point(O);  // game opponent
    EXPECT_EQ(r.setScore[O][0], 1);
    EXPECT_EQ(r.score, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(r.LastCall(), std::to_string(MatchScore::SND_GAME_OP));
}

TEST(MatchScoreTest, FourPointsToNilIsAGame) {
    Recorder r(3, 1);
    r.Points({H, H, H});
    r.Clear();
    r.Point(H);
    EXPECT_EQ(r.setScore[H][0], 1);
    EXPECT_EQ(r.score, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(r.Only("msg:"), (std::vector<std::string>{"POINT HUM", "GAME HUM"}));
    // The winning point sends two messages but only one call, because the game call takes the
    // place of a score call.
    EXPECT_EQ(r.Only("call:"), std::vector<std::string>{std::to_string(MatchScore::SND_GAME_PL)});
}

TEST(MatchScoreTest, ServerChangesAfterEveryGameIncludingTheLast) {
    // Two games win the only set, so the second game also ends the match.
    Recorder r(2, 1);
    r.servingPlayer = H;
    r.Game(O);
    EXPECT_EQ(r.servingPlayer, O);
    r.Game(O);  // ends the match
    EXPECT_TRUE(r.matchEnded);
    EXPECT_EQ(r.servingPlayer, H);
}

TEST(MatchScoreTest, SetEndsAtTheGameCountWithoutTieBreak) {
    Recorder r(3, 2);
    for (int w : {O, H, O, H}) r.Game(w);  // 2-2
    r.Clear();
    r.Game(H);  // 3-2 ends the set, there is no 4-3
    EXPECT_EQ(r.setScore[H][0], 3);
    EXPECT_EQ(r.setScore[O][0], 2);
    EXPECT_EQ(r.setsWin, (std::array<int, 2>{1, 0}));
    // The set index is zero-based and has already moved to the second set, while column 0 of
    // setScore keeps the finished 3-2.
    EXPECT_EQ(r.actualSet, 1);
    EXPECT_FALSE(r.matchEnded);
    const auto& log = r.log;
    // Position of an entry's first occurrence, or the log's size when absent, so a missing entry
    // on the left of EXPECT_LT fails the check.
    auto at = [&](const std::string& e) {
        return std::find(log.begin(), log.end(), e) - log.begin();
    };
    EXPECT_LT(at("msg:GAME HUM"), at("msg:SET HUM"));
    EXPECT_LT(at("newset"), at("call:" + std::to_string(MatchScore::SND_GAME_SET_PL)));
    EXPECT_EQ(r.LastCall(), std::to_string(MatchScore::SND_GAME_SET_PL));
}

TEST(MatchScoreTest, MatchEndsWhenASideHasTheSets) {
    struct Case {
        // Both are counts needed to win, not totals: with sets = 2 a match can run to three sets.
        // The fourth case goes 3-0, 0-3, 3-1 and ends 2-1.
        int games, sets;
        std::vector<int> gameWinners;
        bool humanWins;
        std::array<int, 2> setsWin;
    } cases[] = {
        {1, 1, {H}, true, {1, 0}},
        {1, 1, {O}, false, {0, 1}},
        {3, 1, {O, H, O, O}, false, {0, 1}},
        {3, 2, {H, H, H, O, O, O, H, O, H, H}, true, {2, 1}},
        {3, 2, {O, O, O, O, O, H, O}, false, {0, 2}},
    };
    for (const auto& c : cases) {
        Recorder r(c.games, c.sets);
        for (int w : c.gameWinners) {
            // Stops the case if the match ends before its last listed game.
            ASSERT_FALSE(r.matchEnded);
            r.Game(w);
        }
        EXPECT_TRUE(r.matchEnded);
        EXPECT_EQ(r.setsWin, c.setsWin);
        const std::string w = c.humanWins ? "1" : "0";
        const int matchCall =
            c.humanWins ? MatchScore::SND_GAME_SET_MATCH_PL : MatchScore::SND_GAME_SET_MATCH_OP;
        // Result screen, then the call, then the freeze.
        const std::vector<std::string> tail(r.log.end() - 3, r.log.end());
        EXPECT_EQ(tail, (std::vector<std::string>{
                            "result:" + w, "call:" + std::to_string(matchCall), "end:" + w}));
        // A new set is announced after each set but the deciding one: 2-1 in sets gives 2 + 1 - 1
        // = 2 announcements.
        EXPECT_EQ(r.Only("newset").size(),
                  static_cast<std::size_t>(c.setsWin[0] + c.setsWin[1] - 1));
    }
}

TEST(MatchScoreTest, FirstFaultIsNotCalledSecondGivesTheReceiverThePoint) {
    Recorder r(3, 1);
    r.Fault(true);
    EXPECT_EQ(r.faults, 1);
    EXPECT_EQ(r.score, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(r.Only("msg:"), std::vector<std::string>{"FAULT"});
    EXPECT_TRUE(r.Only("call:").empty());

    r.Clear();
    r.Fault(true);
    // The second fault clears the counter, so the next serve starts afresh, and its message is the
    // point, not another "FAULT".
    EXPECT_EQ(r.faults, 0);
    EXPECT_EQ(r.score, (std::array<int, 2>{0, 1}));
    EXPECT_EQ(r.Only("msg:"), std::vector<std::string>{"POINT OPP"});
    EXPECT_EQ(r.LastCall(), Call("SND_0_15"));
}

TEST(MatchScoreTest, FaultAtDeuceCallsDeuceAgain) {
    Recorder r(3, 1);
    r.Points({H, H, H, O, O, O});
    r.Clear();
    // A first fault leaves the points at 3-3 and still repeats the deuce call, unlike the silent
    // first fault at 0-0.
    r.Fault(false);
    EXPECT_EQ(r.Only("call:"), std::vector<std::string>{Call("SND_40_40")});
}

TEST(MatchScoreTest, DoubleFaultThatEndsTheSetNamesTheReceiver) {
    // One game wins a set, so from 0-40 a double fault wins point, game and set together. Two sets
    // are needed, so the match goes on.
    Recorder r(1, 2);
    r.Points({O, O, O});
    r.Clear();
    r.Fault(true);
    r.Fault(true);
    EXPECT_EQ(r.Only("msg:"),
              (std::vector<std::string>{"FAULT", "POINT OPP", "GAME OPP", "SET OPP"}));
    EXPECT_EQ(r.setsWin, (std::array<int, 2>{0, 1}));
}

TEST(MatchScoreTest, OnlyTheHumansUnreturnedServesAreAces) {
    struct Case {
        bool humanHit;
        BallType type;
        bool ace;
    } cases[] = {
        {true, BallType::SERVE, true},
        {false, BallType::SERVE, false},    // the opponent's ace
        {true, BallType::FOREHAND, false},  // an unreturned rally shot
    };
    for (const auto& c : cases) {
        Recorder r(3, 1, 1);
        // INT_MISS means the receiver failed to return the ball, so the hitter wins the point, the
        // reverse of INT_OUT.
        r.ScoreRally(MatchScore::INT_MISS, c.humanHit, c.type);
        const auto stats = r.Only("stat:");
        const std::vector<std::string> aces{"TOTAL_ACES", "QUICKPLAY_ACES"};
        // The exact comparison also fixes the order, total before match kind. One point cannot
        // finish a game, so no game or set statistics mix in.
        EXPECT_EQ(stats, c.ace ? aces : std::vector<std::string>{});
        EXPECT_EQ(r.score[c.humanHit ? H : O], 1);  // the hitter wins the point
    }
}

TEST(MatchScoreTest, StatisticsByMatchKind) {
    struct Case {
        int kind;
        std::vector<std::string> expected;
    } cases[] = {
        {0,
         {"TOTAL_GAMES_PLAYED", "CAREER_GAMES_PLAYED", "TOTAL_GAMES_WON", "CAREER_GAMES_WON",
          "TOTAL_SETS_PLAYED", "CAREER_SETS_PLAYED", "TOTAL_SETS_WON", "CAREER_SETS_WON"}},
        {1,
         {"TOTAL_GAMES_PLAYED", "QUICKPLAY_GAMES_PLAYED", "TOTAL_GAMES_WON", "QUICKPLAY_GAMES_WON",
          "TOTAL_SETS_PLAYED", "QUICKPLAY_SETS_PLAYED", "TOTAL_SETS_WON", "QUICKPLAY_SETS_WON"}},
        {3, {"TOTAL_GAMES_PLAYED", "TOTAL_GAMES_WON", "TOTAL_SETS_PLAYED", "TOTAL_SETS_WON"}},
    };
    for (const auto& c : cases) {
        // One game is a whole set but only half of the two sets needed, so game and set statistics
        // appear while the match continues. Kind 3 gets the totals alone.
        Recorder r(1, 2, c.kind);
        r.Game(H);
        EXPECT_EQ(r.Only("stat:"), c.expected) << c.kind;
        r.Clear();
        r.Game(O);  // a lost game and set count as played only
        const auto lost = r.Only("stat:");
        EXPECT_EQ(
            std::count_if(lost.begin(), lost.end(),
                          [](const std::string& k) { return k.find("_WON") != std::string::npos; }),
            0);
    }
}

TEST(MatchScoreTest, ScoreboardShowsFinishedSetsTheCurrentSetAndThePoints) {
    Recorder r(3, 2);
    for (int w : {H, H, O, H}) r.Game(w);  // set 0 to the human 3-1
    r.Game(O);
    r.Point(H);  // set 1: 0-1, points 15-0
    Scoreboard b = r.BuildScoreboard();
    // Row 1 belongs to the human and row 2 to the opponent, and the serve mark is on exactly one
    // of them during play.
    EXPECT_EQ(b.serving1, r.servingPlayer == H);
    EXPECT_NE(b.serving1, b.serving2);
    const auto& row1 = b.cells[0];
    const auto& row2 = b.cells[1];
    EXPECT_EQ(row1[0].text, "3");
    EXPECT_EQ(row2[0].text, "1");
    EXPECT_EQ(row1[0].style, ScoreCellStyle::SetFinishedWin);
    EXPECT_EQ(row2[0].style, ScoreCellStyle::SetFinishedLos);
    EXPECT_EQ(row1[1].style, ScoreCellStyle::SetActive);
    EXPECT_EQ(row2[1].text, "1");
    // The points column follows the current set's column, so its position moves right as sets are
    // finished; here two sets put it at index 2.
    EXPECT_EQ(row1[2].style, ScoreCellStyle::Game);
    EXPECT_EQ(row1[2].text, "15");
    EXPECT_EQ(row2[2].text, "0");
    EXPECT_TRUE(row1[2].visible);
    EXPECT_FALSE(row1[3].visible);

    // The flag is set by hand in the middle of set 1. At 0-1 that set is then drawn as finished
    // and won by the opponent, though one game is short of the three needed.
    r.matchEnded = true;
    b = r.BuildScoreboard();
    EXPECT_FALSE(b.serving1 || b.serving2);
    EXPECT_FALSE(b.cells[0][2].visible);  // no points column after the end
    EXPECT_EQ(b.cells[1][1].style, ScoreCellStyle::SetFinishedWin);
}

}  // namespace
}  // namespace sk
