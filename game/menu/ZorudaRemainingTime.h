// The league's countdown to the next venue: days, hours, minutes and seconds, two digits
// at least each.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class Label;

class ZorudaRemainingTime : public Component {
public:
    Ref<Label> txtDays, txtHours, txtMinutes, txtSeconds;

    static const ScreenBinding<ZorudaRemainingTime> kBinding;

    // Shows a span of seconds; a span already over shows zeros.
    void SetValue(std::int64_t spanSeconds);
    // The number with at least two digits ("04", "12", "123").
    static std::string TwoDigits(std::int64_t value);
};

}  // namespace sk
