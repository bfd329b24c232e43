/*
 * Turns four setting strings into checked numbers and draws a run's five rewards from them. Parse
 * gives up at the first fault and describes it, and FromRemoteSettings passes it the configured
 * strings and logs that description. GenerateZorudaRewards takes one random number for the
 * multiplier pair and then one per tile for the money. The order and number of these draws fix the
 * result, so adding or moving one would change the rewards of seeds already stored.
 */
#include "game/menu/ZorudaReward.h"

#include <cmath>

#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "game/state/ConfigManager.h"
#include "game/state/SettingsTable.h"

namespace sk {

namespace {

// Uniform in [0, 1): 24 random bits, so the top end is never reached.
double Unit(Random& random) {
    return static_cast<double>(random.NextU32() >> 8) / 16777216.0;
}

}  // namespace

std::optional<ZorudaRewardSettings> ZorudaRewardSettings::Parse(const std::string& baseValue,
                                                                const std::string& coins,
                                                                const std::string& multipliers,
                                                                const std::string& bottles,
                                                                std::string& error) {
    ZorudaRewardSettings s;
    auto base = ParseSettingInt(baseValue);
    if (!base) {
        error = "ZorudaBaseValue \"" + baseValue + "\" is not a whole number";
        return std::nullopt;
    }
    s.baseValue = *base;
    for (const std::string& entry : SplitSetting(coins)) {
        auto range = SplitSetting(entry, '-');
        // An entry that does not split into exactly two parts leaves both ends empty, so the one
        // test below catches a wrong shape as well as a wrong number.
        auto lo = range.size() == 2 ? ParseSettingInt(range[0]) : std::nullopt;
        auto hi = range.size() == 2 ? ParseSettingInt(range[1]) : std::nullopt;
        if (!lo || !hi) {
            error = "ZorudaCoinsString entry \"" + entry + "\" is not LOW-HIGH";
            return std::nullopt;
        }
        s.coins.emplace_back(*lo, *hi);
    }
    for (const std::string& entry : SplitSetting(multipliers)) {
        auto pair = SplitSetting(entry, '-');
        auto m = pair.size() == 2 ? ParseSettingInt(pair[0]) : std::nullopt;
        // The bottle factor may have a fraction, unlike the coin factor; the product is rounded
        // down when the rewards are made.
        auto b = pair.size() == 2 ? ParseSettingDecimal(pair[1]) : std::nullopt;
        if (!m || !b) {
            error = "ZorudaMultiplierString entry \"" + entry + "\" is not COINS-BOTTLES";
            return std::nullopt;
        }
        s.multipliers.emplace_back(*m, *b);
    }
    for (const std::string& entry : SplitSetting(bottles)) {
        auto b = ParseSettingDecimal(entry);
        if (!b) {
            error = "ZorudaBottlesString entry \"" + entry + "\" is not a number";
            return std::nullopt;
        }
        s.bottles.push_back(*b);
    }
    // Longer lists are accepted, but the draw reads only the first five ranges and bases. The
    // multiplier list may have any length from one.
    if (s.coins.size() < 5 || s.bottles.size() < 5 || s.multipliers.empty()) {
        error = "the league needs five coin ranges, five bottle bases and a multiplier pair";
        return std::nullopt;
    }
    return s;
}

std::optional<ZorudaRewardSettings> ZorudaRewardSettings::FromRemoteSettings() {
    const auto& config = PartnerVersion::ConfigManager::appConfig();
    std::string error;
    auto s = Parse(config.GetString("ZorudaBaseValue"), config.GetString("ZorudaCoinsString"),
                   config.GetString("ZorudaMultiplierString"),
                   config.GetString("ZorudaBottlesString"), error);
    if (!s) Log::Error("league rewards: " + error);
    return s;
}

ZorudaRewards GenerateZorudaRewards(int seed, int wonCups, const ZorudaRewardSettings& settings) {
    ZorudaRewards rewards{};
    // The struct can also be filled without Parse, so the sizes are checked again before indexing;
    // settings that are too short give five zero rewards.
    if (settings.coins.size() < 5 || settings.bottles.size() < 5 || settings.multipliers.empty())
        return rewards;
    // The seed's bits as they stand: -1 (no run bought yet) is a seed like any other.
    Random random(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)));
    // Four cups give 5 + 0.25 * 4 = 6.
    const double f = 5.0 + 0.25 * wonCups;
    const std::size_t pairs = settings.multipliers.size();
    // Each pair has the same share of [0, 1): with three pairs a draw of 0.5 gives 1.5 and so
    // index 1. The check below keeps the index inside the list whatever the rounding.
    std::size_t pick = static_cast<std::size_t>(Unit(random) * static_cast<double>(pairs));
    if (pick >= pairs) pick = pairs - 1;
    const auto [m, b] = settings.multipliers[pick];
    for (std::size_t k = 0; k < rewards.size(); ++k) {
        const auto [low, high] = settings.coins[k];
        // The range is scaled first and the draw made inside it. With f = 6, m = 2 and a range of
        // 10 to 20, lo is 120 and hi is 240; r = 0.25 then gives 150, and a base value of 10 makes
        // it 1500.
        const double lo = std::floor(f * static_cast<double>(low * m));
        const double hi = std::floor(f * static_cast<double>(high * m));
        const double r = Unit(random);
        // Rounding down before the multiplication keeps the money a multiple of baseValue. As r
        // stays below 1, hi itself comes out only when it equals lo.
        rewards[k].money = static_cast<int>(std::floor(lo + r * (hi - lo))) * settings.baseValue;
        // Bottles use no draw of their own; they follow from the tile's base and the run's pair,
        // so 3 * 1.5 = 4.5 gives 4.
        rewards[k].bottles = static_cast<int>(std::floor(settings.bottles[k] * b));
    }
    return rewards;
}

}  // namespace sk
