// Player match values from racket points and profile levels.
#include "game/actors/PlayerStats.h"

#include <algorithm>

namespace sk {

// Out-of-range difficulties use the nearest column: -1 reads column 0 and 7 reads column 2. Rows
// are in the preset's order, with serveBoost before shotBoost.
PlayerStats PlayerStats::Enemy(int difficulty) {
    const auto d = static_cast<std::size_t>(std::clamp(difficulty, 0, 2));
    PlayerStats s;
    s.playerPower = enemyStatPreset[0][d];
    s.serveBoost = enemyStatPreset[1][d];
    s.shotBoost = enemyStatPreset[2][d];
    s.runSpeed = enemyStatPreset[3][d];
    return s;
}

// Six racket points weigh as much as one profile level, and the float division keeps fractions.
// With 12 points and level 3 the result is (2 + 3) * 0.035 = 0.175.
float PlayerStats::HumanPower(int racketPower, int profilePower) {
    return (static_cast<float>(racketPower) / 6.0f + static_cast<float>(profilePower)) * 0.035f;
}

float PlayerStats::HumanSpeedTerm(int racketSpeed, int profileSpeed) {
    return (static_cast<float>(racketSpeed) / 6.0f + static_cast<float>(profileSpeed)) * 0.024f;
}

PlayerStats PlayerStats::Human(int racketPower, int racketSpeed, int profilePower, int profileSpeed,
                               bool boosted, float boost) {
    PlayerStats s;
    const float p = HumanPower(racketPower, profilePower);
    const float speed = HumanSpeedTerm(racketSpeed, profileSpeed);
    s.playerPower = p;
    // With p = 0.175 and boost = 0.5 the shot rises from 1.175 to 1.675, but the serve only from
    // 1.0875 to 1.2125.
    if (boosted) {
        s.shotBoost = p + boost + 1.0f;
        s.serveBoost = 0.5f * (p + 0.5f * boost) + 1.0f;
        s.runSpeed = 0.8f + 0.5f * boost + speed;
    } else {
        s.shotBoost = p + 1.0f;
        s.serveBoost = 0.5f * p + 1.0f;
        s.runSpeed = 0.8f + speed;
    }
    return s;
}

int PlayerStats::ShopBarValue(int stat, int racketPoints, int profileLevel) {
    // An unknown stat gets base 0 instead of an index outside the array.
    const int base = stat >= 0 && stat < 4 ? shopBarBase[static_cast<std::size_t>(stat)] : 0;
    return racketPoints + 6 * profileLevel + base;
}

}  // namespace sk
