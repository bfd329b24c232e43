// The league's calendar: venues with a city and a start date; a venue lasts until the next
// one starts. The calendar is a text resource of all cities, then all dates, separated by
// ";" (line breaks do not count), the dates written day, month, year as in Slovakia
// ("5. 1. 2026", optionally followed by a time "10:30" or "10:30:00").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Clock.h"

namespace sk {

struct ZorudaVenue {
    std::string City;
    std::string Date;
};

namespace ZorudaCalendar {

inline constexpr const char* VENUES_PATH = "config/ZorudaVenues.txt";

// Reads a date written the Slovak way, whatever the machine's own conventions: day "."
// month "." year, blanks allowed after each dot, an optional time after a blank. nullopt
// when it is no valid date.
std::optional<DateTime> ParseDate(std::string_view text);

// The calendar's text form: line breaks removed, cut after the last digit, split at ";";
// the first half of the parts are the cities, the second half their dates. Fewer than two
// parts give an empty calendar.
std::vector<ZorudaVenue> ReadVenues(std::string_view text);

// Index of the venue that contains now: the one before the first later venue whose start
// is after now (venue 0 until venue 1 starts), or the last one. A date that cannot be read
// never counts as later. -1 for an empty calendar.
int CurrentVenue(const std::vector<ZorudaVenue>& venues, const DateTime& now);

}  // namespace ZorudaCalendar

}  // namespace sk
