/*
 * Destroys the whole object from Awake, not just this component.
 */
#include "game/ui/DestroyOnAwake.h"

#include "engine/core/Engine.h"

namespace sk {

void DestroyOnAwake::Awake() {
    engine().Destroy(&gameObject());
}

}  // namespace sk
