/*
 * Converts between calendar fields and seconds since 1970-01-01, reads and writes ISO text, and
 * supplies the current time. Conversions go through a day count, with no time zone applied. Clock
 * reads the system's local time until Set is called; from then on it answers from the set moment
 * plus elapsed time.
 */
#include "engine/services/Clock.h"

#include <cstdio>
#include <ctime>

namespace sk {

namespace {
// Howard Hinnant's civil-from-days algorithms.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2;
    // Floors to a 400-year cycle of 146097 days, also for negative years. For 1970-01-01, y is
    // 1969, era 4, yoe 369, doy 306 and doe 135080; the sum less 719468 is 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365, so the last day of a leap year does not
    // spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March as 0, so 10 and 11 are January and February, which the next line puts
    // back into the following calendar year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

int DateTime::DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days for a bad month also guards the table index.
    if (m < 1 || m > 12) return 0;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

bool DateTime::Valid() const {
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 &&
           hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::int64_t DateTime::ToSeconds() const {
    std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t s) {
    // Rounds down, so the rest is never negative: -1 gives day -1 and rest 86399, which is
    // 23:59:59 on 1969-12-31.
    std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    std::int64_t rest = s - days * 86400;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

int DateTime::DayOfWeek() const {
    std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Sunday is 0. Day 0 was a Thursday, hence the 4; the second form keeps earlier days out of a
    // negative remainder, so day -5 gives 6, Saturday.
    return static_cast<int>(days >= -4 ? (days + 4) % 7 : (days + 5) % 7 + 6);
}

std::string DateTime::ToIso() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buf;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    std::string s(text);
    DateTime t;
    char sep = 0;
    int n = std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &t.year, &t.month, &t.day, &sep,
                        &t.hour, &t.minute, &t.second);
    // The count of fields read tells the form: 3 is a date alone, taken as midnight, 6 lacks
    // seconds and 7 is complete. Other counts are refused, such as a date with an hour but no
    // minutes.
    if (n == 3) {
        t.hour = t.minute = t.second = 0;
    } else if (n == 6 || n == 7) {
        if (sep != 'T' && sep != ' ') return std::nullopt;
        if (n == 6) t.second = 0;
    } else {
        return std::nullopt;
    }
    if (!t.Valid()) return std::nullopt;
    return t;
}

DateTime Clock::Now() const {
    // Part seconds are cut off, so 1.9 elapsed seconds advance the time by 1.
    if (virtual_) return DateTime::FromSeconds(base_ + static_cast<std::int64_t>(elapsed_));
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

void Clock::Set(const DateTime& at) {
    virtual_ = true;
    base_ = at.ToSeconds();
    // Time gathered before this call must not be added to the new base.
    elapsed_ = 0.0;
}

}  // namespace sk
