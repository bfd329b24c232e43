// The 16-cup career table: its fixed facts, the stored progress and the queries on it.
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/state/Catalogues.h"
#include "game/state/CommonScript.h"

namespace sk {

namespace {

// Builds keys such as cupData[3].locked. They are the save format: changing the spelling of a
// field, Completition included, would cut off progress already stored.
std::string CupKey(int index, const char* field) {
    return "cupData[" + std::to_string(index) + "]." + field;
}

}  // namespace

void CommonScript::InitCupData() {
    const Catalogues& cat = GameCatalogues(engine());
    // On a catalogue fault the table stays as it was, and start-up goes on from here.
    if (!cat.loaded) {
        Log::Error(cat.error);
        return;
    }
    for (std::size_t k = 0; k < CUP_COUNT; ++k) {
        const CupRow& r = cat.cups[k];
        cupData[k] = CupData(r.title, r.court, r.tier, r.entry, r.prize, 0, true, 0, true,
                             r.matchWin, r.matchLost);
    }
}

// Stores progress only. Titles, courts, tiers and money come from the catalogue at each start, so
// an edited catalogue also reaches existing saves.
void CommonScript::SaveCupData() {
    KeyValueStore& store = engine().store();
    store.SetInt("activeCup", activeCup);
    for (int k = 0; k < CUP_COUNT; ++k) {
        const CupData& c = cupData[static_cast<std::size_t>(k)];
        store.SetInt(CupKey(k, "locked"), c.Locked ? 1 : 0);
        store.SetInt(CupKey(k, "playStatus"), c.PlayStatus);
        store.SetInt(CupKey(k, "Completition"), c.Completition);
        store.SetInt(CupKey(k, "WinStreak"), c.WinStreak ? 1 : 0);
    }
}

void CommonScript::LoadCupData() {
    Log::Debug("LoadCupData()");
    const KeyValueStore& store = engine().store();
    // A store without the key has no cup in progress (0 would start cup 0 by itself).
    activeCup = store.GetInt("activeCup", -1);
    for (int k = 0; k < CUP_COUNT; ++k) {
        CupData& c = cupData[static_cast<std::size_t>(k)];
        c.Locked = store.GetInt(CupKey(k, "locked")) == 1;
        c.PlayStatus = store.GetInt(CupKey(k, "playStatus"));
        c.Completition = store.GetInt(CupKey(k, "Completition"));
        c.WinStreak = store.GetInt(CupKey(k, "WinStreak")) == 1;
    }
    // Must follow the loop, or the stored locks would overwrite the unlocking. The call also
    // writes the unlocked table back to the store.
    if (deals[VIP_COACH]) UnlockAllCups();
}

void CommonScript::UnlockAllCups() {
    for (CupData& c : cupData) c.Locked = false;
    if (MenuRootHooks* hooks = menuHooks()) hooks->RefreshCareer();
    SaveCupData();
}

// Tests the first cup of tiers 0 to 2, at four cups a tier, and gives the lowest locked one. -1
// means none of these is locked; the last tier, from cup 12, is not tested.
int CommonScript::GetLockedCupTier() const {
    if (cupData[0].Locked) return 0;
    if (cupData[4].Locked) return 1;
    if (cupData[8].Locked) return 2;
    return -1;
}

int CommonScript::GetWonCupsCount() const {
    int won = 0;
    for (const CupData& c : cupData)
        if (c.Completition > 0) ++won;
    return won;
}

int CommonScript::GetWinBonus() const {
    int bonus = 0;
    // The last four cups add nothing. Three cups at 2 with SPONSORSHIP give 3 * 5 + 150 = 165; the
    // most possible is 60 + 140 + 150 = 350.
    for (int k = 0; k < 12; ++k)
        if (cupData[static_cast<std::size_t>(k)].Completition == 2) bonus += 5;
    if (deals[QP_BONUS]) bonus += 140;
    if (deals[SPONSORSHIP]) bonus += 150;
    return bonus;
}

// The factors multiply: 100 becomes 300 with both flags. Fractions are cut, so 25 with SPONSORSHIP
// alone gives 37.
int CommonScript::ApplyWinBonus(int amount) const {
    const double doubled = deals[DOUBLE_REWARD] ? 2.0 : 1.0;
    const double sponsored = deals[SPONSORSHIP] ? 1.5 : 1.0;
    return static_cast<int>(amount * doubled * sponsored);
}

}  // namespace sk
