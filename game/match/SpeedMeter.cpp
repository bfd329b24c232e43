// Serve-speed board: three positions of ten digit glyphs.
#include "game/match/SpeedMeter.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace sk {

// Child order gives the meaning: the first child is the hundreds, and its first glyph is the 0.
// Clearing first keeps a repeated call from adding positions twice.
void SpeedMeter::Awake() {
    digits.clear();
    for (const auto& position : gameObject().children()) {
        std::vector<Ref<GameObject>> glyphs;
        for (const auto& glyph : position->children()) glyphs.emplace_back(glyph.get());
        digits.push_back(std::move(glyphs));
    }
}

std::array<int, 3> SpeedMeter::Digits(int value) {
    // A board has three places; callers pass serve speeds, which fit.
    const int v = std::clamp(value, 0, 999);
    // 87 gives 0, 8, 7.
    return {v / 100, (v % 100) / 10, v % 10};
}

void SpeedMeter::ResetNumbers() {
    for (auto& position : digits)
        for (auto& glyph : position)
            if (GameObject* g = glyph.get()) g->SetActive(false);
}

// The old glyphs are hidden first, or two digits would overlap in one place. Positions or glyphs
// the board lacks are skipped.
void SpeedMeter::SetValue(int value) {
    ResetNumbers();
    const auto d = Digits(value);
    for (std::size_t p = 0; p < 3 && p < digits.size(); ++p) {
        const auto digit = static_cast<std::size_t>(d[p]);
        if (digit < digits[p].size())
            if (GameObject* g = digits[p][digit].get()) g->SetActive(true);
    }
}

}  // namespace sk
