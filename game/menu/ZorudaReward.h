// The rewards of one league run: five tiles of money and big bottles, drawn from the
// league's remote settings with the run's seed, so a stored seed always gives the same five.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sk {

struct ZorudaReward {
    int money = 0;
    int bottles = 0;
    bool operator==(const ZorudaReward&) const = default;
};

using ZorudaRewards = std::array<ZorudaReward, 5>;

// The settings the draw reads: "ZorudaBaseValue", "ZorudaCoinsString" (LOW-HIGH per tile),
// "ZorudaMultiplierString" (COINS-BOTTLES pairs, one drawn per run) and
// "ZorudaBottlesString" (bottle base per tile).
struct ZorudaRewardSettings {
    int baseValue = 0;
    std::vector<std::pair<int, int>> coins;
    std::vector<std::pair<int, double>> multipliers;
    std::vector<double> bottles;

    // nullopt (and the fault in error) when a value does not parse or a list is too short.
    static std::optional<ZorudaRewardSettings> Parse(const std::string& baseValue,
                                                     const std::string& coins,
                                                     const std::string& multipliers,
                                                     const std::string& bottles,
                                                     std::string& error);
    // From the game's remote settings; nullopt (logged) when they cannot produce rewards.
    static std::optional<ZorudaRewardSettings> FromRemoteSettings();
};

// The five rewards for a seed, with wonCups cups completed (each raises the coins by a
// twentieth of the base factor 5).
ZorudaRewards GenerateZorudaRewards(int seed, int wonCups, const ZorudaRewardSettings& settings);

}  // namespace sk
