// The league run as the store keeps it across menus, matches and app starts, and the rules
// the league screen applies to it: counters kept in their ranges, the opponent draw and the
// difficulty by wins.
#pragma once

#include <array>

namespace sk {

class KeyValueStore;
class Random;

class ZorudaRun {
public:
    // Result of the last league match not yet shown on the league screen.
    static constexpr int LAST_MATCH_NONE = 0;
    static constexpr int LAST_MATCH_LOST = 1;
    static constexpr int LAST_MATCH_WON = 2;
    static constexpr int LAST_MATCH_UNFINISHED = 3;

    static constexpr int MAX_WINS = 10;
    static constexpr int MAX_LOSSES = 3;
    // Wins that reach reward tile k: 2, 4, 6, 8, 10.
    static constexpr int WinsForTile(int k) { return 2 * k + 2; }

    explicit ZorudaRun(KeyValueStore& store) : store_(store) {}

    // "ZorudaActivated": only a stored 1 is a bought run.
    bool Activated() const;
    void SetActivated(bool value);
    int RewardsSeed() const;  // -1 until a run is bought
    void SetRewardsSeed(int value);
    int CurrentRunVenueIndex() const;
    void SetCurrentRunVenueIndex(int value);
    int CurrentOpponent() const;  // -1 before the first draw
    void SetCurrentOpponent(int value);
    int Wins() const;
    void SetWins(int value);  // kept in 0 … 10
    int Losses() const;
    void SetLosses(int value);  // kept in 0 … 3
    int LastMatchStatus() const;
    void SetLastMatchStatus(int value);
    int Difficulty() const;
    void SetDifficulty(int value);

    // Difficulty of the opponent drawn at that many wins: easy for 0–1, medium for 2–5,
    // hard from 6.
    static int DifficultyForWins(int wins);
    // The next opponent from a draw: never the same as the previous one (a repeat moves
    // one up below 5, one down from 5).
    static int NextOpponent(int drawn, int previous);
    // Draws the next opponent from a roster of rosterSize (its last entry is never drawn).
    static int DrawOpponent(Random& random, int rosterSize, int previous);
    // Reward tiles reached with that many wins (0 … 5).
    static int ReachedTiles(int wins);

private:
    KeyValueStore& store_;
};

}  // namespace sk
