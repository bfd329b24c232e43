// Racket parts and outfits the player owns, the outfit item table and the one-time move of
// racket data saved before the catalogues gained their sixth model.
#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/state/CommonScript.h"

namespace sk {

namespace {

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
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return 0;
    return n;
}

constexpr std::array<int, CommonScript::RACKET_MODELS> kFramePrice{0,     1900,   7000,   14200,
                                                                   42000, 151700, 1100000};
constexpr std::array<int, CommonScript::RACKET_MODELS> kGripPrice{0,     1850,   6500,   15600,
                                                                  39600, 165400, 1200000};
constexpr std::array<int, CommonScript::RACKET_MODELS> kStringsPrice{0,     2500,   9500,   19800,
                                                                     46400, 146900, 1000000};
constexpr std::array<int, CommonScript::RACKET_MODELS> kDampenerPrice{0,     1500,   6000,  12800,
                                                                      38000, 138200, 950000};

}  // namespace

const CommonScript::PartNames CommonScript::strFrameType = {
    "Basic", "Light", "Heavy", "Precision", "Durable", "Flux", "Slam"};
const CommonScript::PartNames CommonScript::strGripType = {
    "Basic", "Synthetic", "Leather", "Slick", "Ribbed", "Shadow", "Cyber"};
const CommonScript::PartNames CommonScript::strStringsType = {
    "Basic", "Synthetic", "Carbon", "Elastic", "Braided", "Bright", "Sonic"};
const CommonScript::PartNames CommonScript::strDampenerType = {
    "Basic", "Light", "Power", "Weighted", "Smart", "Aegis", "Sonic"};

const CommonScript::PartStats CommonScript::frameStats = {{{0, 0, 0, 0},
                                                           {0, 0, 3, 4},
                                                           {3, 5, 0, 0},
                                                           {8, 0, 0, 6},
                                                           {5, 5, 8, 0},
                                                           {10, 12, 12, 10},
                                                           {15, 17, 15, 13}}};
const CommonScript::PartStats CommonScript::gripStats = {{{0, 0, 0, 0},
                                                          {1, 2, 2, 2},
                                                          {3, 6, 2, 0},
                                                          {6, 3, 0, 6},
                                                          {0, 7, 7, 4},
                                                          {15, 13, 9, 14},
                                                          {20, 18, 14, 16}}};
const CommonScript::PartStats CommonScript::stringsStats = {{{0, 0, 0, 0},
                                                             {1, 0, 2, 2},
                                                             {3, 0, 5, 3},
                                                             {0, 8, 4, 4},
                                                             {4, 8, 10, 6},
                                                             {9, 12, 13, 13},
                                                             {15, 15, 13, 17}}};
const CommonScript::PartStats CommonScript::dampenerStats = {{{0, 0, 0, 0},
                                                              {2, 0, 2, 0},
                                                              {1, 4, 3, 2},
                                                              {5, 5, 2, 0},
                                                              {6, 6, 6, 6},
                                                              {9, 13, 15, 8},
                                                              {13, 13, 17, 13}}};

void CommonScript::FillRacketPrices() {
    framePrice = kFramePrice;
    gripPrice = kGripPrice;
    stringsPrice = kStringsPrice;
    dampenerPrice = kDampenerPrice;
}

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

void CommonScript::InitCustomizeData() {
    caps = shirts = shorts = shoes = INITIAL_OUTFITS;
    const glm::vec4 white(1.0f);
    for (int k = 0; k < OUTFIT_ITEMS; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (k < 10) {
            // The palette file is checked for ten shirt colours; white covers a short one.
            const glm::vec4 color = i < shirtColors.size() ? shirtColors[i] : white;
            customizeData[i] = CustomizeItem(color, -1, -1);
        } else {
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

int CommonScript::GetLastVersion() const {
    return VersionToNumber(engine().store().GetString("LastVersion"));
}

void CommonScript::SetLastVersion() {
    engine().store().SetString("LastVersion", engine().device.appVersion);
}

void CommonScript::MigrateFromLastVersion() {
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
        store.SetInt(Indexed(kind.array, 6), store.GetInt(Indexed(kind.array, 5)));
        store.SetInt(Indexed(kind.array, 5), 0);
    }
    for (const Kind& kind : kKinds)
        if (store.GetInt(Indexed(kind.array, 6)) == 2) store.SetInt(kind.selection, 6);
    LoadRacketData();
}

}  // namespace sk
