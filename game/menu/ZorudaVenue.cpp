/*
 * Turns the calendar text into venues and finds the one running at a given moment. ReadVenues
 * pairs cities with dates but leaves the dates as text, and CurrentVenue parses them through
 * ParseDate while it searches. A date that cannot be read therefore does not stop the loading; its
 * venue is just passed over in the search. The parsing helpers share one position, which they move
 * past whatever they accept.
 */
#include "game/menu/ZorudaVenue.h"

#include <cctype>

namespace sk::ZorudaCalendar {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size()) {
        // A no-break space (UTF-8 C2 A0) separates the parts in some spellings.
        if (text.compare(pos, 2, "\xC2\xA0") == 0) {
            pos += 2;
        } else if (IsBlank(text[pos])) {
            ++pos;
        } else {
            break;
        }
    }
}

// One to maxDigits decimal digits.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos, int maxDigits) {
    int value = 0, digits = 0;
    // The cast is needed because isdigit takes no negative values other than EOF, and bytes of
    // UTF-8 text are negative where char is signed. The digit limit also keeps value far from
    // overflowing.
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) &&
           digits < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
}

// Leaves the position alone when the character does not match.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::optional<DateTime> ParseDate(std::string_view text) {
    std::size_t pos = 0;
    SkipBlanks(text, pos);
    DateTime t;
    auto day = ReadNumber(text, pos, 2);
    // The dot has to follow the digits directly, while blanks may come after it. A day of "123."
    // fails here, as only 12 is read and a 3 stands where the dot should be.
    if (!day || !Expect(text, pos, '.')) return std::nullopt;
    SkipBlanks(text, pos);
    auto month = ReadNumber(text, pos, 2);
    if (!month || !Expect(text, pos, '.')) return std::nullopt;
    SkipBlanks(text, pos);
    auto year = ReadNumber(text, pos, 4);
    if (!year) return std::nullopt;
    t.day = *day;
    t.month = *month;
    t.year = *year;
    // Kept to tell whether a blank was skipped: "202610:30" gives the year 2026 and leaves
    // "10:30", which is refused for lack of one.
    const std::size_t afterDate = pos;
    SkipBlanks(text, pos);
    if (pos < text.size()) {
        if (pos == afterDate) return std::nullopt;  // the time needs a blank before it
        auto hour = ReadNumber(text, pos, 2);
        if (!hour || !Expect(text, pos, ':')) return std::nullopt;
        auto minute = ReadNumber(text, pos, 2);
        if (!minute) return std::nullopt;
        t.hour = *hour;
        t.minute = *minute;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            auto second = ReadNumber(text, pos, 2);
            if (!second) return std::nullopt;
            t.second = *second;
        }
        SkipBlanks(text, pos);
        if (pos < text.size()) return std::nullopt;
    }
    // Reading checks only the number of digits, so a day of 45 gets this far and is refused here.
    if (!t.Valid()) return std::nullopt;
    return t;
}

std::vector<ZorudaVenue> ReadVenues(std::string_view text) {
    std::string flat;
    flat.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\r') flat += c;
    // Whatever follows the last digit, such as a closing ";", is dropped so that it adds no parts.
    // A text without digits becomes empty and ends as an empty calendar.
    const std::size_t lastDigit = flat.find_last_of("0123456789");
    flat.resize(lastDigit == std::string::npos ? 0 : lastDigit + 1);

    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= flat.size()) {
        std::size_t end = flat.find(';', start);
        if (end == std::string::npos) end = flat.size();
        // Blanks round a part are layout of the file, not part of the name or date.
        std::size_t a = start, b = end;
        while (a < b && IsBlank(flat[a])) ++a;
        while (b > a && IsBlank(flat[b - 1])) --b;
        // Empty parts are kept, because leaving one out would shift the pairing of cities and
        // dates below.
        parts.emplace_back(flat.substr(a, b - a));
        start = end + 1;
    }
    std::vector<ZorudaVenue> venues;
    if (parts.size() < 2) return venues;
    // City k belongs to the part n places further on: "A;B;1. 1. 2026;1. 2. 2026" has four parts,
    // so n is 2 and A gets part 2, B part 3. With an odd number of parts the last one is not used.
    const std::size_t n = parts.size() / 2;
    venues.reserve(n);
    for (std::size_t k = 0; k < n; ++k) venues.push_back({parts[k], parts[k + n]});
    return venues;
}

int CurrentVenue(const std::vector<ZorudaVenue>& venues, const DateTime& now) {
    if (venues.empty()) return -1;
    // Begins at 1 because the first venue's own date does not matter. The first later start ends
    // the search, so the dates have to be in ascending order. A venue is current from the exact
    // moment of its start, as only a start after now counts as later.
    for (std::size_t k = 1; k < venues.size(); ++k) {
        auto start = ParseDate(venues[k].Date);
        if (start && *start > now) return static_cast<int>(k) - 1;
    }
    return static_cast<int>(venues.size()) - 1;
}

}  // namespace sk::ZorudaCalendar
