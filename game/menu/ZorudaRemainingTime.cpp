/*
 * Splits a span of seconds into days, hours, minutes and seconds and writes each into its own
 * label, skipping a label that is not set.
 */
#include "game/menu/ZorudaRemainingTime.h"

#include <algorithm>

#include "engine/ui/Label.h"
#include "game/ui/kit/Screens.h"

namespace sk {

const ScreenBinding<ZorudaRemainingTime> ZorudaRemainingTime::kBinding{
    Field("txtDays", &ZorudaRemainingTime::txtDays),
    Field("txtHours", &ZorudaRemainingTime::txtHours),
    Field("txtMinutes", &ZorudaRemainingTime::txtMinutes),
    Field("txtSeconds", &ZorudaRemainingTime::txtSeconds),
};

namespace {
const ScreenClass<ZorudaRemainingTime> kRemainingTimeClass{"ZorudaRemainingTime"};
}

std::string ZorudaRemainingTime::TwoDigits(std::int64_t value) {
    std::string s = std::to_string(value);
    // Padding goes by length, so "-5" would pass as two digits; SetValue keeps negative numbers
    // out.
    return s.size() < 2 ? "0" + s : s;
}

// Each unit is what remains after the larger ones: 93784 seconds show as 01, 02, 03 and 04. Days
// have no larger unit and may grow past two digits.
void ZorudaRemainingTime::SetValue(std::int64_t spanSeconds) {
    const std::int64_t s = std::max<std::int64_t>(spanSeconds, 0);
    auto set = [](Ref<Label>& label, std::int64_t value) {
        if (Label* l = label.get()) l->SetText(TwoDigits(value));
    };
    set(txtDays, s / 86400);
    set(txtHours, s / 3600 % 24);
    set(txtMinutes, s / 60 % 60);
    set(txtSeconds, s % 60);
}

}  // namespace sk
