/*
 * Sets the world rotation on enable and again on each update, undoing the parent's turning.
 */
#include "game/ui/FreezeRotation.h"

#include "engine/core/Engine.h"

namespace sk {

void FreezeRotation::Apply() {
    transform().SetEulerAngles({0.0f, 0.0f, rot});
}

}  // namespace sk
