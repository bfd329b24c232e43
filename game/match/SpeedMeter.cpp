// Serve-speed board.
#include "game/match/SpeedMeter.h"

namespace sk {

// not yet: glyph collection and display are placeholders.
void SpeedMeter::Awake() {}
void SpeedMeter::SetValue(int) {}
void SpeedMeter::ResetNumbers() {}
std::array<int, 3> SpeedMeter::Digits(int) { return {0, 0, 0}; }

}  // namespace sk
