// Colour ramp.
#include "game/match/ColorGradient.h"

namespace sk {

// not yet: placeholder.
glm::vec4 ColorGradient::Evaluate(float) const { return glm::vec4(1.0f); }

}  // namespace sk
