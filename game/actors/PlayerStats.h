// How racket points and profile levels become a player's match values, and the opponent's
// values by difficulty. Kept apart from Player so the numbers can be checked on their own.
#pragma once

#include <array>

namespace sk {

struct PlayerStats {
    float playerPower = 0.0f;
    float shotBoost = 1.0f;
    float serveBoost = 1.0f;
    float runSpeed = 0.8f;

    // Opponent values [stat row, difficulty]: rows playerPower, serveBoost, shotBoost, runSpeed.
    static constexpr std::array<std::array<float, 3>, 4> enemyStatPreset{{
        {0.7f, 1.0f, 1.1f},
        {0.7f, 1.0f, 1.1f},
        {0.7f, 1.0f, 1.1f},
        {0.8f, 1.0f, 1.0f},
    }};
    static constexpr float boostAdd = 0.5f;

    // The opponent at difficulty 0..2 (clamped).
    static PlayerStats Enemy(int difficulty);
    // The human from the racket's power and speed points and the profile's power and speed
    // levels; boosted applies the in-match boost formulas.
    static PlayerStats Human(int racketPower, int racketSpeed, int profilePower, int profileSpeed,
                             bool boosted = false, float boostAdd = 0.5f);
    // (racketPower / 6 + profilePower) x 0.035.
    static float HumanPower(int racketPower, int profilePower);
    // (racketSpeed / 6 + profileSpeed) x 0.024: the speed term above the base 0.8.
    static float HumanSpeedTerm(int racketSpeed, int profileSpeed);
    // Shop bar value of a stat: racket points + 6 x profile level + the stat's base.
    static int ShopBarValue(int stat, int racketPoints, int profileLevel);
    static constexpr std::array<int, 4> shopBarBase{3, 5, 2, 4};
    static constexpr int shopBarMax = 105;
};

}  // namespace sk
