// A serve-speed board: three digit positions of ten glyphs each.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class SpeedMeter : public Component {
public:
    // [hundreds, tens, units][digit 0..9], from the children in order.
    std::vector<std::vector<Ref<GameObject>>> digits;

    void Awake() override;  // builds digits

    // Shows value (0 … 999) with leading zeros.
    void SetValue(int value);
    // Hides all glyphs.
    void ResetNumbers();
    // The three digits shown for value (hundreds, tens, units).
    static std::array<int, 3> Digits(int value);
};

}  // namespace sk
