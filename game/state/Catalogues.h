// The catalogues that are data: the career's cups and the racket parts (names, prices and
// stat points), read from resources/config/ once and checked, so a mistyped line stops
// start-up with one line naming the item instead of a wrong price in the shop.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace sk {

class Engine;
class Resources;

inline constexpr const char* CUPS_PATH = "config/Cups.txt";
inline constexpr const char* RACKET_PARTS_PATH = "config/RacketParts.txt";

struct CupRow {
    std::string title;
    int court = 0, tier = 0, entry = 0, prize = 0, matchWin = 0, matchLost = 0;
};

struct RacketPartRow {
    std::string name;
    int price = 0;
    std::array<int, 4> stats{};  // accuracy, power, endurance, speed
};

struct Catalogues {
    static constexpr int CUPS = 16;
    static constexpr int PART_KINDS = 4;  // frame, grip, strings, dampener
    static constexpr int MODELS = 7;
    static constexpr std::array<const char*, PART_KINDS> KIND_KEYS{"frame", "grip", "strings",
                                                                   "dampener"};
    std::array<CupRow, CUPS> cups;
    std::array<std::array<RacketPartRow, MODELS>, PART_KINDS> parts;

    bool loaded = false;
    std::string error;  // empty when both files were read and checked
};

// Parses the two files' texts. Empty when all is well, otherwise the first fault, naming
// the file, the line and the item ("config/Cups.txt:7: cup3 \"LOS ANGELES\": ...").
std::string ParseCups(std::string_view text, std::string_view file, Catalogues& out);
std::string ParseRacketParts(std::string_view text, std::string_view file, Catalogues& out);
std::string LoadCatalogues(const Resources& resources, Catalogues& out);
// The engine's catalogues, read on first use.
const Catalogues& GameCatalogues(Engine& engine);

}  // namespace sk
