// Racket parts and outfits the player owns, the outfit item table and the one-time move of
// racket data saved before the catalogues gained their sixth model.
#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/state/Catalogues.h"
#include "game/state/CommonScript.h"

namespace sk {

namespace {

// Builds "playerFrames[3]" from "playerFrames" and 3. Saving, loading and the migration share this
// form, so it is part of the saved data's layout.
std::string Indexed(const char* name, int index) {
    return std::string(name) + "[" + std::to_string(index) + "]";
}

// "1.0.6" -> 106: the dots removed, the rest read as a decimal number (0 when it is not one).
int VersionToNumber(const std::string& version) {
    std::string digits;
    for (char c : version)
        if (c != '.') digits += c;
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole text has to be consumed: "1.0.6b" stops at the b and gives 0, as do an empty text
    // and a number too large for an int.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return 0;
    return n;
}

}  // namespace

// Filled from the racket part catalogue at start-up.
CommonScript::PartNames CommonScript::strFrameType, CommonScript::strGripType,
    CommonScript::strStringsType, CommonScript::strDampenerType;
// These tables belong to the class, not to one object; GetRacketStat adds up one row from each.
CommonScript::PartStats CommonScript::frameStats, CommonScript::gripStats,
    CommonScript::stringsStats, CommonScript::dampenerStats;

// Spreads the catalogue rows over separate price, name and stat tables indexed by model. If the
// catalogue did not load, the error is logged and the tables keep what they held.
void CommonScript::FillRacketPrices() {
    const Catalogues& cat = GameCatalogues(engine());
    if (!cat.loaded) {
        Log::Error(cat.error);
        return;
    }
    struct Kind {
        std::array<int, RACKET_MODELS>* price;
        PartNames* names;
        PartStats* stats;
    };
    // The order must match the first index of cat.parts, since entry k here is filled from
    // cat.parts[k]. Swapping two lines would give frames the prices, names and stats of grips.
    const std::array<Kind, Catalogues::PART_KINDS> kinds{{
        {&framePrice, &strFrameType, &frameStats},
        {&gripPrice, &strGripType, &gripStats},
        {&stringsPrice, &strStringsType, &stringsStats},
        {&dampenerPrice, &strDampenerType, &dampenerStats},
    }};
    for (std::size_t k = 0; k < kinds.size(); ++k)
        for (std::size_t m = 0; m < RACKET_MODELS; ++m) {
            const RacketPartRow& row = cat.parts[k][m];
            (*kinds[k].price)[m] = row.price;
            (*kinds[k].names)[m] = row.name;
            (*kinds[k].stats)[m] = row.stats;
        }
}

// Opens no transaction of its own; SavePlayerProfile calls it inside one. The key names are also
// used by LoadRacketData, InitPlayerProfile and MigrateFromLastVersion, so a rename has to reach
// all of them.
void CommonScript::SaveRacketData() {
    KeyValueStore& store = engine().store();
    store.SetInt("player.grip", gripSelected);
    store.SetInt("player.frame", frameSelected);
    store.SetInt("player.strings", stringsSelected);
    store.SetInt("player.dampener", dampenerSelected);
    for (int k = 0; k < RACKET_MODELS; ++k)
        store.SetInt(Indexed("playerFrames", k), playerFrames[static_cast<std::size_t>(k)]);
    for (int k = 0; k < RACKET_MODELS; ++k)
        store.SetInt(Indexed("playerGrips", k), playerGrips[static_cast<std::size_t>(k)]);
    for (int k = 0; k < RACKET_MODELS; ++k)
        store.SetInt(Indexed("playerStrings", k), playerStrings[static_cast<std::size_t>(k)]);
    for (int k = 0; k < RACKET_MODELS; ++k)
        store.SetInt(Indexed("playerDampeners", k), playerDampeners[static_cast<std::size_t>(k)]);
}

// Replaces the selections and part arrays in memory with the stored ones, so unsaved changes to
// them are lost.
void CommonScript::LoadRacketData() {
    const KeyValueStore& store = engine().store();
    gripSelected = store.GetInt("player.grip");
    frameSelected = store.GetInt("player.frame");
    stringsSelected = store.GetInt("player.strings");
    dampenerSelected = store.GetInt("player.dampener");
    for (int k = 0; k < RACKET_MODELS; ++k) {
        const auto i = static_cast<std::size_t>(k);
        playerFrames[i] = store.GetInt(Indexed("playerFrames", k));
        playerGrips[i] = store.GetInt(Indexed("playerGrips", k));
        playerStrings[i] = store.GetInt(Indexed("playerStrings", k));
        playerDampeners[i] = store.GetInt(Indexed("playerDampeners", k));
    }
}

// Resets what the player owns of the four outfit kinds and builds the look table they share by
// index. The selected items are left alone, and nothing is stored here.
void CommonScript::InitCustomizeData() {
    caps = shirts = shorts = shoes = INITIAL_OUTFITS;
    const glm::vec4 white(1.0f);
    for (int k = 0; k < OUTFIT_ITEMS; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Items 0 to 9 are plain colours, with -1 for both texture and cup; from 10 on they are
        // grand slam outfits.
        if (k < 10) {
            // The palette file is checked for ten shirt colours; white covers a short one.
            const glm::vec4 color = i < shirtColors.size() ? shirtColors[i] : white;
            customizeData[i] = CustomizeItem(color, -1, -1);
        } else {
            // Item 10 gets texture 0 and cup 12, item 13 gets texture 3 and cup 15. Reordering the
            // cups would therefore change which cup unlocks which outfit.
            customizeData[i] = CustomizeItem(white, k - 10, k + 2);
        }
    }
}

void CommonScript::SaveCustomizeData() {
    KeyValueStore& store = engine().store();
    store.SetInt("capSelected", capSelected);
    store.SetInt("shirtSelected", shirtSelected);
    store.SetInt("shortsSelected", shortsSelected);
    store.SetInt("shoesSelected", shoesSelected);
    for (int k = 0; k < OUTFIT_ITEMS; ++k)
        store.SetInt(Indexed("caps", k), caps[static_cast<std::size_t>(k)]);
    for (int k = 0; k < OUTFIT_ITEMS; ++k)
        store.SetInt(Indexed("shirts", k), shirts[static_cast<std::size_t>(k)]);
    for (int k = 0; k < OUTFIT_ITEMS; ++k)
        store.SetInt(Indexed("shorts", k), shorts[static_cast<std::size_t>(k)]);
    for (int k = 0; k < OUTFIT_ITEMS; ++k)
        store.SetInt(Indexed("shoes", k), shoes[static_cast<std::size_t>(k)]);
}

// Reads the keys SaveCustomizeData writes. InitPlayerProfile stores them for a new player even
// before a character is created.
void CommonScript::LoadCustomizeData() {
    const KeyValueStore& store = engine().store();
    caps = shirts = shorts = shoes = INITIAL_OUTFITS;
    capSelected = store.GetInt("capSelected");
    shirtSelected = store.GetInt("shirtSelected");
    shortsSelected = store.GetInt("shortsSelected");
    shoesSelected = store.GetInt("shoesSelected");
    for (int k = 0; k < OUTFIT_ITEMS; ++k) {
        const auto i = static_cast<std::size_t>(k);
        caps[i] = store.GetInt(Indexed("caps", k));
        shirts[i] = store.GetInt(Indexed("shirts", k));
        shorts[i] = store.GetInt(Indexed("shorts", k));
        shoes[i] = store.GetInt(Indexed("shoes", k));
    }
}

int CommonScript::GetCurrentVersion() const {
    return VersionToNumber(engine().device.appVersion);
}

// Stored text that does not read as a version gives 0, which MigrateFromLastVersion treats as an
// old one.
int CommonScript::GetLastVersion() const {
    return VersionToNumber(engine().store().GetString("LastVersion"));
}

// Stores the version as text, dots included, and GetLastVersion converts it on reading. Call it
// after MigrateFromLastVersion: once a version above 105 is stored, the move is skipped.
void CommonScript::SetLastVersion() {
    engine().store().SetString("LastVersion", engine().device.appVersion);
}

// Works on the store first and then reloads the racket fields from it. It must take effect once
// per player: a second run would copy the emptied index 5 over index 6 and lose the top model, so
// the new version has to be stored afterwards.
void CommonScript::MigrateFromLastVersion() {
    // "1.0.5" reads as 105 and is migrated; "1.0.6" reads as 106 and returns here.
    if (GetLastVersion() > 105) return;
    Log::Debug("migrate from v <= 105");
    KeyValueStore& store = engine().store();
    // The top model moved from index 5 to 6 when the catalogues gained a new model 5.
    struct Kind {
        const char* array;
        const char* selection;
    };
    static constexpr Kind kKinds[] = {{"playerFrames", "player.frame"},
                                      {"playerGrips", "player.grip"},
                                      {"playerStrings", "player.strings"},
                                      {"playerDampeners", "player.dampener"}};
    for (const Kind& kind : kKinds) {
        // The copy has to come before the reset, or the player's state for the top model would be
        // gone. The 0 left at index 5 keeps the new model from inheriting it.
        store.SetInt(Indexed(kind.array, 6), store.GetInt(Indexed(kind.array, 5)));
        store.SetInt(Indexed(kind.array, 5), 0);
    }
    // A 2 marks the part in use, so a 2 that arrived at index 6 means the selection still names
    // the old position and must follow. Kinds with another value there keep their selection.
    for (const Kind& kind : kKinds)
        if (store.GetInt(Indexed(kind.array, 6)) == 2) store.SetInt(kind.selection, 6);
    // Brings the fields in memory in line with the store; otherwise the next SaveRacketData would
    // write the old layout back.
    LoadRacketData();
}

}  // namespace sk
