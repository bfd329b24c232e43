// A canvas's tap receiver: switching it off makes the whole canvas ignore the pointer while it
// stays drawn (a menu locks its buttons during an animation this way). A root canvas without
// one receives the pointer.
#pragma once

#include "engine/core/Component.h"

namespace sk {

class Canvas;

class CanvasRaycaster : public Component {
public:
    // False when the canvas carries a receiver that is switched off.
    static bool Receives(const Canvas& canvas);
};

}  // namespace sk
