/*
 * Turns two key = value texts into the cup and racket part tables, stopping at the first fault.
 * Each parser builds the keys it expects, has ReadItem split and range-check the value of each,
 * and finally rejects keys it did not expect. The parsers and the loader return an empty string
 * for success. LoadCatalogues fills a temporary, so the caller's tables change only when both
 * texts pass, and GameCatalogues keeps the outcome, good or bad, in an engine service.
 */
#include "game/state/Catalogues.h"

#include <set>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/state/SettingsTable.h"

namespace sk {

namespace {

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Line number of a key in the text, for faults (0 when it cannot be found).
int LineOf(std::string_view text, std::string_view key) {
    int line = 1;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(pos, end - pos);
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
        if (l.substr(0, key.size()) == key) {
            std::string_view rest = l.substr(key.size());
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
                rest.remove_prefix(1);
            // The key must be followed by '=', or a short key would match a longer one: cup1 also
            // begins the line of cup10, but there the rest starts with 0.
            if (!rest.empty() && rest.front() == '=') return line;
        }
        pos = end + 1;
        ++line;
    }
    return 0;
}

// Reads the fields of one item: a name, then whole numbers within [lo, hi] each.
struct Number {
    // Label of the field in fault messages.
    const char* what;
    int lo, hi;
    int* into;
};

// Returns the fault, or an empty string. The name and the numbers before a bad one are already
// written when it fails, so a caller must not use the row after an error.
std::string ReadItem(const SettingsTable& table, std::string_view text, std::string_view file,
                     const std::string& key, std::string& name,
                     std::initializer_list<Number> nums) {
    const std::string* value = table.Find(key);
    if (!value) return std::string(file) + ": " + key + " is missing";
    const std::string where =
        std::string(file) + ":" + std::to_string(LineOf(text, key)) + ": " + key;
    const auto parts = SplitSetting(*value);
    // The name is the one field beyond the numbers: a cup has six numbers and so needs seven
    // fields.
    if (parts.size() != nums.size() + 1)
        return where + " = " + Quote(*value) + " has " + std::to_string(parts.size()) +
               " fields, wants " + std::to_string(nums.size() + 1);
    if (parts[0].empty()) return where + ": the name is empty";
    name = parts[0];
    std::size_t k = 1;
    for (const Number& n : nums) {
        const auto v = ParseSettingInt(parts[k]);
        if (!v)
            return where + " " + Quote(name) + ": " + n.what + " " + Quote(parts[k]) +
                   " is not a whole number";
        if (*v < n.lo || *v > n.hi)
            return where + " " + Quote(name) + ": " + n.what + " " + std::to_string(*v) +
                   " is outside " + std::to_string(n.lo) + ".." + std::to_string(n.hi);
        *n.into = *v;
        ++k;
    }
    return {};
}

// Runs after every expected item was found, so what is left is surplus, for example a cup16 when
// the keys end at cup15.
std::string UnknownKeys(const SettingsTable& table, std::string_view text, std::string_view file,
                        const std::set<std::string>& known) {
    for (const std::string& key : table.keys)
        if (!known.count(key))
            return std::string(file) + ":" + std::to_string(LineOf(text, key)) + ": " + Quote(key) +
                   " is not an item of this catalogue";
    return {};
}

// Fits a 32-bit int, whose limit is 2147483647.
constexpr int kMaxMoney = 2000000000;

}  // namespace

std::string ParseCups(std::string_view text, std::string_view file, Catalogues& out) {
    std::string error;
    auto table = ParseKeyValueLines(text, file, error);
    if (!table) return error;
    std::set<std::string> known;
    // Goes by cup number, not by line order, so with several faults the lowest cup is reported,
    // wherever it stands in the text.
    for (int k = 0; k < Catalogues::CUPS; ++k) {
        const std::string key = "cup" + std::to_string(k);
        known.insert(key);
        CupRow& c = out.cups[static_cast<std::size_t>(k)];
        error = ReadItem(*table, text, file, key, c.title,
                         {{"court", 0, 3, &c.court},
                          {"tier", 0, 3, &c.tier},
                          {"entry", 0, kMaxMoney, &c.entry},
                          {"prize", 0, kMaxMoney, &c.prize},
                          {"match win", 0, kMaxMoney, &c.matchWin},
                          {"match lost", 0, kMaxMoney, &c.matchLost}});
        if (!error.empty()) return error;
        // Cards and unlocks go by position: cups 4t .. 4t+3 are tier t.
        if (c.tier != k / 4)
            return std::string(file) + ":" + std::to_string(LineOf(text, key)) + ": " + key + " " +
                   Quote(c.title) + ": tier " + std::to_string(c.tier) + " should be " +
                   std::to_string(k / 4);
    }
    return UnknownKeys(*table, text, file, known);
}

std::string ParseRacketParts(std::string_view text, std::string_view file, Catalogues& out) {
    std::string error;
    auto table = ParseKeyValueLines(text, file, error);
    if (!table) return error;
    std::set<std::string> known;
    for (int kind = 0; kind < Catalogues::PART_KINDS; ++kind)
        for (int m = 0; m < Catalogues::MODELS; ++m) {
            // Keys run from frame0 to dampener6; the index in KIND_KEYS is also the first index of
            // parts.
            const std::string key =
                Catalogues::KIND_KEYS[static_cast<std::size_t>(kind)] + std::to_string(m);
            known.insert(key);
            RacketPartRow& p =
                out.parts[static_cast<std::size_t>(kind)][static_cast<std::size_t>(m)];
            error = ReadItem(*table, text, file, key, p.name,
                             {{"price", 0, kMaxMoney, &p.price},
                              {"accuracy", 0, 100, &p.stats[0]},
                              {"power", 0, 100, &p.stats[1]},
                              {"endurance", 0, 100, &p.stats[2]},
                              {"speed", 0, 100, &p.stats[3]}});
            if (!error.empty()) return error;
        }
    return UnknownKeys(*table, text, file, known);
}

std::string LoadCatalogues(const Resources& resources, Catalogues& out) {
    Catalogues read;
    for (auto [path, parse] :
         {std::pair{CUPS_PATH, &ParseCups}, std::pair{RACKET_PARTS_PATH, &ParseRacketParts}}) {
        auto text = resources.LoadText(path);
        if (!text) return std::string(path) + " is missing";
        std::string error = parse(*text, path, read);
        if (!error.empty()) return error;
    }
    // Set before the move, which replaces the whole of out, including its flag and any earlier
    // error text.
    read.loaded = true;
    out = std::move(read);
    return {};
}

const Catalogues& GameCatalogues(Engine& engine) {
    Catalogues& c = engine.Service<Catalogues>();
    // A failed load leaves its message in error, so later calls do not read the files again but
    // return the same unloaded catalogue. Callers have to check loaded before using the rows.
    if (!c.loaded && c.error.empty()) {
        c.error = LoadCatalogues(engine.resources, c);
        if (c.error.empty()) c.loaded = true;
    }
    return c;
}

}  // namespace sk
