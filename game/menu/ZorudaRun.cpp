/*
 * Reads and writes the league run as single integers in a key-value store. The object holds no
 * copies, only a reference to the store, which therefore has to outlive it. Wins and losses are
 * clamped when written, not when read. The static rules do not touch the store: the caller passes
 * in the values and stores the results itself.
 */
#include "game/menu/ZorudaRun.h"

#include <algorithm>

#include "engine/services/Random.h"
#include "engine/store/KeyValueStore.h"

namespace sk {

namespace {
// Indexed by wins. The size follows MAX_WINS, so raising that without adding entries here would
// fill the end with zeros, the easiest level.
constexpr std::array<int, ZorudaRun::MAX_WINS + 1> kDifficultyByWins{0, 0, 1, 1, 1, 1,
                                                                     2, 2, 2, 2, 2};
}

bool ZorudaRun::Activated() const {
    return store_.GetInt("ZorudaActivated") == 1;
}
void ZorudaRun::SetActivated(bool value) {
    store_.SetInt("ZorudaActivated", value ? 1 : 0);
}
int ZorudaRun::RewardsSeed() const {
    return store_.GetInt("ZorudaRewardsSeed", -1);
}
void ZorudaRun::SetRewardsSeed(int value) {
    store_.SetInt("ZorudaRewardsSeed", value);
}
int ZorudaRun::CurrentRunVenueIndex() const {
    return store_.GetInt("ZorudaCurrentRunVenueIndex");
}
void ZorudaRun::SetCurrentRunVenueIndex(int value) {
    store_.SetInt("ZorudaCurrentRunVenueIndex", value);
}
int ZorudaRun::CurrentOpponent() const {
    return store_.GetInt("ZorudaOpponent", -1);
}
void ZorudaRun::SetCurrentOpponent(int value) {
    store_.SetInt("ZorudaOpponent", value);
}
int ZorudaRun::Wins() const {
    return store_.GetInt("ZorudaWins");
}
void ZorudaRun::SetWins(int value) {
    store_.SetInt("ZorudaWins", std::clamp(value, 0, MAX_WINS));
}
int ZorudaRun::Losses() const {
    return store_.GetInt("ZorudaLosses");
}
void ZorudaRun::SetLosses(int value) {
    store_.SetInt("ZorudaLosses", std::clamp(value, 0, MAX_LOSSES));
}
int ZorudaRun::LastMatchStatus() const {
    return store_.GetInt("ZorudaLastMatchStatus");
}
void ZorudaRun::SetLastMatchStatus(int value) {
    store_.SetInt("ZorudaLastMatchStatus", value);
}
int ZorudaRun::Difficulty() const {
    return store_.GetInt("ZorudaDifficulty");
}
void ZorudaRun::SetDifficulty(int value) {
    store_.SetInt("ZorudaDifficulty", value);
}

int ZorudaRun::DifficultyForWins(int wins) {
    return kDifficultyByWins[static_cast<std::size_t>(std::clamp(wins, 0, MAX_WINS))];
}

int ZorudaRun::NextOpponent(int drawn, int previous) {
    // A previous opponent of -1 equals no draw from 0 upwards, so the first draw stands as it is.
    if (drawn != previous) return drawn;
    // A repeated 4 becomes 5, a repeated 5 becomes 4 and a repeated 0 becomes 1, so the step never
    // goes below 0.
    return drawn < 5 ? drawn + 1 : drawn - 1;
}

// A repeat is settled by stepping to a neighbour instead of drawing again, so one call to Range is
// enough.
int ZorudaRun::DrawOpponent(Random& random, int rosterSize, int previous) {
    return NextOpponent(random.Range(0, rosterSize - 1), previous);
}

int ZorudaRun::ReachedTiles(int wins) {
    // Whole-number division agrees with WinsForTile: 5 wins give 2 tiles, and the third needs 6.
    return std::clamp(wins, 0, MAX_WINS) / 2;
}

}  // namespace sk
