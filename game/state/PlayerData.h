// The profile of a player: the human player's own, and each computer opponent's of the roster.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sk {

class PlayerData {
public:
    static constexpr int STAT_ACCURACY = 0;
    static constexpr int STAT_POWER = 1;
    static constexpr int STAT_ENDURANCE = 2;
    static constexpr int STAT_SPEED = 3;

    static constexpr int RACE_CAUCASIAN = 0;
    static constexpr int RACE_CAUCASIAN2 = 1;
    static constexpr int RACE_ASIAN = 2;
    static constexpr int RACE_HISPANIC = 3;
    static constexpr int RACE_TAN = 4;
    static constexpr int RACE_BLACK = 5;

    PlayerData() = default;
    PlayerData(std::string forename, std::string surename, bool unique, int race, int points,
               std::vector<int> stats)
        : forename(std::move(forename)),
          surename(std::move(surename)),
          unique(unique),
          race(race),
          points(points),
          stats(std::move(stats)) {}

    std::string forename;
    // For roster opponents a three-letter upper-case code.
    std::string surename;
    bool unique = false;
    int race = RACE_CAUCASIAN;
    // Chosen at character creation; never stored, so 0 after a restart.
    int avatar = 0;
    int points = 0;
    // Skill levels 0..5 by stat index; empty for roster opponents, who have none.
    std::vector<int> stats;
    int grip = 0;
    int frame = 0;
    int strings = 0;
    int dampener = 0;
};

}  // namespace sk
