// Player match values from racket and profile.
#include "game/actors/PlayerStats.h"

namespace sk {

// not yet: placeholders.
PlayerStats PlayerStats::Enemy(int) { return {}; }
PlayerStats PlayerStats::Human(int, int, int, int, bool, float) { return {}; }
float PlayerStats::HumanPower(int, int) { return 0.0f; }
float PlayerStats::HumanSpeedTerm(int, int) { return 0.0f; }
int PlayerStats::ShopBarValue(int, int, int) { return 0; }

}  // namespace sk
