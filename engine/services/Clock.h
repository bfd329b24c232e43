// Local date and time. Headless runs and tests use a virtual clock that starts at a given
// moment and moves with the frames; the desktop reads the system's local time unless told
// otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // Seconds since 1970-01-01 00:00:00 of the same (local) calendar, no time zones.
    std::int64_t ToSeconds() const;
    static DateTime FromSeconds(std::int64_t seconds);
    DateTime AddSeconds(std::int64_t s) const { return FromSeconds(ToSeconds() + s); }
    DateTime AddDays(int days) const { return AddSeconds(std::int64_t(days) * 86400); }
    // 0 Sunday … 6 Saturday.
    int DayOfWeek() const;
    bool Valid() const;
    DateTime Date() const { return {year, month, day, 0, 0, 0}; }
    std::string ToIso() const;  // "YYYY-MM-DDTHH:MM:SS"
    // Accepts "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" and "YYYY-MM-DDTHH:MM:SS" (or a space for T).
    static std::optional<DateTime> ParseIso(std::string_view text);
    static int DaysInMonth(int year, int month);

    auto operator<=>(const DateTime& o) const { return ToSeconds() <=> o.ToSeconds(); }
    bool operator==(const DateTime& o) const { return ToSeconds() == o.ToSeconds(); }
};

class Clock {
public:
    // The local time now.
    DateTime Now() const;
    // From now on the clock reads `at` and moves on with Advance.
    void Set(const DateTime& at);
    // Back to the system's local time.
    void UseSystemTime() { virtual_ = false; }
    bool isVirtual() const { return virtual_; }
    // Called once a frame with the real seconds that passed.
    void Advance(double realSeconds) { elapsed_ += realSeconds; }

private:
    bool virtual_ = false;
    std::int64_t base_ = 0;
    double elapsed_ = 0.0;
};

}  // namespace sk
