/*
 * Reads "KEY = VALUE" text resources into checked tables and colours. Both loaders take the same
 * path: load the text, split it into keys and values with ParseKeyValueLines, then check the
 * values, either against the list in Forms or by parsing colours. They return an error text, empty
 * on success, and write their out parameter as the last step, so a failed load leaves the caller's
 * old data in place. The number parsers and SplitSetting trim blanks themselves, so callers may
 * pass raw pieces.
 */
#include "game/state/SettingsTable.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <set>

#include "engine/core/CharConv.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextReport.h"

namespace sk {

namespace {

// Strips '\r' too, so files with Windows line ends read the same. Text of nothing but blanks gives
// an empty view. The result points into s and must not outlive it.
std::string_view Trim(std::string_view s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Lines of a damaged file may hold anything: quoted escaped and cut for the log.
std::string Quote(std::string_view s) {
    return QuoteForLog(s);
}

// One form of value: how many comma-separated entries and what each must look like.
struct Form {
    const char* key;
    std::size_t minEntries;
    std::size_t maxEntries;  // 0: no limit
    std::function<bool(std::string_view)> entryOk;
    const char* description;
};

// The optional is tested before it is read, so text that is no number is refused just like a
// negative one.
bool IsNonNegativeInt(std::string_view s) {
    auto v = ParseSettingInt(s);
    return v && *v >= 0;
}
bool IsNonNegativeDecimal(std::string_view s) {
    auto v = ParseSettingDecimal(s);
    return v && *v >= 0.0;
}
// "LOW-HIGH", two whole numbers with LOW <= HIGH.
bool IsRange(std::string_view s) {
    // The dash is the separator, so a signed number cannot pass: "100-250" gives two parts, but
    // "-5-10" gives "", "5" and "10" and fails the count.
    auto parts = SplitSetting(s, '-');
    if (parts.size() != 2) return false;
    auto lo = ParseSettingInt(parts[0]), hi = ParseSettingInt(parts[1]);
    return lo && hi && *lo >= 0 && *lo <= *hi;
}
// "COINS-BOTTLES": a whole coin multiplier and a decimal bottle multiplier.
bool IsMultiplierPair(std::string_view s) {
    // "2-1.5" passes, while "1.5-2" fails because the coin part must be whole.
    auto parts = SplitSetting(s, '-');
    return parts.size() == 2 && IsNonNegativeInt(parts[0]) && IsNonNegativeDecimal(parts[1]);
}

// Minimum and maximum count entries. Rows with a maximum of 0 accept extra entries, but those must
// pass the entry check as well.
const std::vector<Form>& Forms() {
    static const std::vector<Form> forms = {
        {"ZorudaEntryPrices", 4, 0, IsNonNegativeInt, "four whole prices, cheapest first"},
        {"LuckyWheelPrices", 16, 0, IsNonNegativeInt, "sixteen whole prizes"},
        {"LuckyWheelTime", 1, 1, IsNonNegativeDecimal, "a number of hours"},
        {"ZorudaBaseValue", 1, 1, IsNonNegativeInt, "a whole number"},
        {"ZorudaBottlesString", 5, 0, IsNonNegativeDecimal, "five decimal bottle bases"},
        {"ZorudaCoinsString", 5, 0, IsRange, "five LOW-HIGH coin ranges"},
        {"ZorudaMultiplierString", 1, 0, IsMultiplierPair, "COINS-BOTTLES multiplier pairs"},
    };
    return forms;
}

}  // namespace

// Linear search with exact, case-sensitive comparison. The pointer refers into values, so it is
// good only as long as the table lives and its vectors are not changed.
const std::string* SettingsTable::Find(std::string_view key) const {
    for (std::size_t k = 0; k < keys.size() && k < values.size(); ++k)
        if (keys[k] == key) return &values[k];
    return nullptr;
}

std::optional<int> ParseSettingInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus, so it is removed by hand: "+5" reads as 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check makes the whole text count: "12abc" stops after "12" and is refused. A number
    // too large for int sets ec and is refused too.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Same steps as ParseSettingInt, but in fixed notation, so "1.5" is read and an exponent form is
// not asked for.
std::optional<double> ParseSettingDecimal(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] =
        DoubleFromChars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;  // "nan" and "inf" are no amounts
    return value;
}

// Empty parts are kept: "a,,b" gives three parts, a trailing separator adds an empty one, and
// empty text gives a single empty part. The number and colour parsers refuse such parts, which is
// how a stray comma gets reported.
std::vector<std::string> SplitSetting(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        out.emplace_back(
            Trim(text.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

std::optional<SettingsTable> ParseKeyValueLines(std::string_view text, std::string_view file,
                                                std::string& error) {
    SettingsTable table;
    std::set<std::string, std::less<>> seen;
    int lineNo = 0;
    std::size_t pos = 0;
    // With <= the text after the last newline is handled too, even when empty. The final pass sets
    // pos to size + 1, which ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        // '#' marks a comment only at the start of a line. Later in the line it belongs to the
        // value, as colour values need.
        if (line.empty() || line.front() == '#') continue;
        // The first '=' divides the line, so a value may itself contain '='.
        const std::size_t eq = line.find('=');
        const std::string where = std::string(file) + ":" + std::to_string(lineNo);
        if (eq == std::string_view::npos) {
            error = where + ": " + Quote(line) + " is not KEY = VALUE";
            return std::nullopt;
        }
        std::string key(Trim(line.substr(0, eq)));
        std::string value(Trim(line.substr(eq + 1)));
        if (key.empty()) {
            error = where + ": a value without a key";
            return std::nullopt;
        }
        if (!seen.insert(key).second) {
            error = where + ": key " + Quote(key) + " is given twice";
            return std::nullopt;
        }
        table.keys.push_back(std::move(key));
        table.values.push_back(std::move(value));
    }
    return table;
}

// Stops at the first fault, in the order of Forms. Keys that Forms does not list are accepted
// without a check.
std::string ValidateSettings(const SettingsTable& table, std::string_view file) {
    const std::string prefix = "settings table " + std::string(file) + ": ";
    for (const Form& form : Forms()) {
        const std::string* value = table.Find(form.key);
        if (!value) return prefix + Quote(form.key) + " is missing (want " + form.description + ")";
        const auto entries = SplitSetting(*value);
        bool ok = entries.size() >= form.minEntries &&
                  (form.maxEntries == 0 || entries.size() <= form.maxEntries);
        for (const auto& e : entries) ok = ok && form.entryOk(e);
        if (!ok)
            return prefix + Quote(form.key) + " = " + Quote(*value) + " does not parse (want " +
                   form.description + ")";
    }
    return {};
}

std::string LoadSettingsTable(const Resources& resources, SettingsTable& out) {
    auto text = resources.LoadText(SETTINGS_PATH);
    if (!text) return std::string("settings table ") + SETTINGS_PATH + " is missing";
    std::string error;
    auto table = ParseKeyValueLines(*text, SETTINGS_PATH, error);
    if (!table) return "settings table " + error;
    error = ValidateSettings(*table);
    if (!error.empty()) return error;
    out = std::move(*table);
    return {};
}

// Six digits leave alpha at the 1 set below: "#FF8000" gives 1, 128/255 (about 0.5), 0 and 1.
std::optional<glm::vec4> ParseColor(std::string_view text) {
    text = Trim(text);
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    glm::vec4 c(1.0f);
    // k * 2 + 1 is where a digit pair starts: 1, 3 and 5 for seven characters, and 7 as well for
    // nine.
    for (std::size_t k = 0; k * 2 + 1 < text.size(); ++k) {
        unsigned v = 0;
        const char* first = text.data() + 1 + k * 2;
        auto [end, ec] = std::from_chars(first, first + 2, v, 16);
        // A pair like "F?" parses one digit without an error, so the end position has to be
        // checked too.
        if (ec != std::errc() || end != first + 2) return std::nullopt;
        c[static_cast<int>(k)] = static_cast<float>(v) / 255.0f;
    }
    return c;
}

std::string LoadPalettes(const Resources& resources, Palettes& out) {
    const std::string prefix = std::string("palettes ") + PALETTES_PATH + ": ";
    auto text = resources.LoadText(PALETTES_PATH);
    if (!text) return prefix + "the file is missing";
    std::string error;
    auto table = ParseKeyValueLines(*text, PALETTES_PATH, error);
    if (!table) return "palettes " + error;
    struct Want {
        const char* key;
        std::size_t minColors;
        std::vector<glm::vec4>* into;
    };
    // The rows below point at the vectors of this local, which reaches out only after the three
    // lists have passed.
    Palettes read;
    const Want wants[] = {{"shirtColors", 10, &read.shirtColors},
                          {"capColors", 1, &read.capColors},
                          {"skinColors", 1, &read.skinColors}};
    for (const Want& w : wants) {
        const std::string* value = table->Find(w.key);
        if (!value) return prefix + Quote(w.key) + " is missing";
        for (const auto& part : SplitSetting(*value)) {
            auto c = ParseColor(part);
            if (!c)
                return prefix + Quote(w.key) + " = " + Quote(*value) + ": " + Quote(part) +
                       " is not #RRGGBB";
            w.into->push_back(*c);
        }
        if (w.into->size() < w.minColors)
            return prefix + Quote(w.key) + " = " + Quote(*value) + " needs at least " +
                   std::to_string(w.minColors) + " colours";
    }
    out = std::move(read);
    return {};
}

}  // namespace sk
