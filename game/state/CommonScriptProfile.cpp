// The human player's profile, the opponent roster, the career draw and the statistics.
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/state/CommonScript.h"

namespace sk {

namespace {

// Holds just what differs between opponents; InitPlayers passes the other PlayerData arguments as
// the same constants for all of them.
struct RosterEntry {
    const char* forename;
    const char* code;
    int race;
};

// Alphabetical by forename; the roster index is also the portrait index of the menu.
// Entries 17 and 25 share their code.
constexpr RosterEntry kRoster[CommonScript::ROSTER_SIZE] = {
    {"Adrian", "RIV", 3},  {"Alvaro", "MEN", 3},  {"Anton", "KOV", 1}, {"Benicio", "SAL", 3},
    {"Daisuke", "TAK", 2}, {"Diego", "FER", 3},   {"Emeka", "OKO", 5}, {"Haruto", "SAT", 2},
    {"Henrik", "LUN", 0},  {"Jiho", "KIM", 2},    {"Jonas", "BRA", 1}, {"Julian", "CAS", 3},
    {"Lars", "NIL", 0},    {"Luka", "DOV", 1},    {"Minh", "TRA", 2},  {"Nicolas", "ARE", 3},
    {"Ren", "NAK", 2},     {"Sung", "LEE", 2},    {"Tariq", "HAD", 4}, {"Tomoya", "OGA", 2},
    {"Vicente", "PAZ", 3}, {"Wei", "ZHO", 2},     {"Xiang", "HUA", 2}, {"Yago", "BAR", 3},
    {"Yuki", "MIY", 2},    {"Zachary", "LEE", 1},
};

}  // namespace

void CommonScript::InitPlayers() {
    // Clearing first keeps a repeated call from doubling the list. Entries are added in kRoster's
    // order, so position k here is roster index k.
    uniquePlayers.clear();
    uniquePlayers.reserve(ROSTER_SIZE);
    for (const RosterEntry& e : kRoster)
        uniquePlayers.emplace_back(e.forename, e.code, true, e.race, 0, std::vector<int>{});
}

// Prepares the state of a player who has no character yet: a placeholder name, four zero stats,
// starting parts and money. Selections come from the store, while the part arrays are set afresh
// in memory.
void CommonScript::InitPlayerProfile() {
    KeyValueStore& store = engine().store();
    player = PlayerData("Tennis", "PLA", false, PlayerData::RACE_CAUCASIAN, 0, {0, 0, 0, 0});
    frameSelected = store.GetInt("player.frame");
    gripSelected = store.GetInt("player.grip");
    stringsSelected = store.GetInt("player.strings");
    dampenerSelected = store.GetInt("player.dampener");
    for (auto* parts : {&playerFrames, &playerGrips, &playerStrings, &playerDampeners}) {
        // Model 0 of each kind gets 2, the value MigrateFromLastVersion looks for in a part in
        // use; the other models get 0.
        parts->fill(0);
        (*parts)[0] = 2;
    }
    // The money of a player who played the tutorial but closed the game before creating
    // his character is his: the statistics count it as earned.
    playerMoney = store.HasKey("playerMoney") ? store.GetInt("playerMoney") : 200;
    // Profile, racket and money are stored when the character is created.
    SaveCustomizeData();
}

// The transaction opens before the first write and lasts until the method returns, so the racket
// and outfit saves it calls fall inside it and are stored together with the name, stats and money.
void CommonScript::SavePlayerProfile() {
    KeyValueStore& store = engine().store();
    KeyValueStore::Transaction event(store);
    store.SetString("playerFN", player.forename);
    store.SetString("playerSN", player.surename);
    store.SetInt("playerRace", player.race);
    for (int s = 0; s < 4; ++s) {
        // A profile with fewer than four stats is filled up with 0, so no old value survives under
        // a key. Keys count from 1: stats[0] is stored as "STAT_1".
        const int value = s < static_cast<int>(player.stats.size())
                              ? player.stats[static_cast<std::size_t>(s)]
                              : 0;
        store.SetInt("STAT_" + std::to_string(s + 1), value);
    }
    SaveRacketData();
    SaveCustomizeData();
    store.SetInt("playerMoney", playerMoney);
}

// Rebuilds the player from the keys SavePlayerProfile writes, with exactly four stats however many
// were in memory before.
void CommonScript::LoadPlayerProfile() {
    KeyValueStore& store = engine().store();
    std::vector<int> stats(4);
    for (int s = 0; s < 4; ++s)
        stats[static_cast<std::size_t>(s)] = store.GetInt("STAT_" + std::to_string(s + 1));
    player = PlayerData(store.GetString("playerFN"), store.GetString("playerSN"), false,
                        store.GetInt("playerRace"), 0, std::move(stats));
    LoadRacketData();
    LoadCustomizeData();
    playerMoney = store.GetInt("playerMoney");
}

// Draws six different opponents. The picks go to the store as "rosterID0" to "rosterID5", while
// the rosterID list ends up holding the players who were not drawn.
void CommonScript::CreateRandomRoster() {
    KeyValueStore& store = engine().store();
    rosterID.clear();
    for (int k = 0; k < ROSTER_SIZE; ++k) rosterID.push_back(k);
    for (int draw = 0; draw < 6; ++draw) {
        // The range follows the shrinking list, and p is a position in it, not a roster index. If
        // position 3 is drawn first, index 3 is removed and position 3 then holds index 4.
        const int p = engine().random.Range(0, static_cast<int>(rosterID.size()));
        const int picked = rosterID[static_cast<std::size_t>(p)];
        store.SetInt("rosterID" + std::to_string(draw), picked);
        Log::Debug("roster player " + std::to_string(picked));
        // Removing the pick is what prevents a repeat; it must come after picked has been read
        // from that position.
        rosterID.erase(rosterID.begin() + p);
    }
}

void CommonScript::AddStatistic(const std::string& statName) {
    AddValueStatistic(statName, 1);
}

// Reads the stored total, adds and writes it back, stopping at the int limits. EarnMoney and
// SpentMoney call it within their transaction so that total and balance stay in step.
void CommonScript::AddValueStatistic(const std::string& statName, int value) {
    KeyValueStore& store = engine().store();
    store.SetInt(statName, SaturatingAdd(store.GetInt(statName), value));
}

// Adds the points the four given parts contribute to one stat, so a shop can ask about parts that
// are not selected.
int CommonScript::GetRacketStat(int stat, int frame, int grip, int strings, int dampener) const {
    // A row or stat outside the catalogue adds nothing rather than reading past it.
    auto points = [stat](const PartStats& table, int row) {
        // Rows run from 0 to RACKET_MODELS - 1 and stats from 0 to 3. A bad row costs that part's
        // points alone, while a bad stat makes the whole sum 0.
        if (row < 0 || row >= RACKET_MODELS || stat < 0 || stat >= 4) return 0;
        return table[static_cast<std::size_t>(row)][static_cast<std::size_t>(stat)];
    };
    return points(frameStats, frame) + points(gripStats, grip) + points(stringsStats, strings) +
           points(dampenerStats, dampener);
}

int CommonScript::GetRacketStat(int stat) const {
    return GetRacketStat(stat, frameSelected, gripSelected, stringsSelected, dampenerSelected);
}

}  // namespace sk
