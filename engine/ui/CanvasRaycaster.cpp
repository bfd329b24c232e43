/*
 * Checks the enabled switch of a receiver on the canvas object itself, not whether that object is
 * active.
 */
#include "engine/ui/CanvasRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace sk {

bool CanvasRaycaster::Receives(const Canvas& canvas) {
    const auto* receiver = canvas.gameObject().GetComponent<CanvasRaycaster>();
    return !receiver || receiver->enabled();
}

}  // namespace sk
