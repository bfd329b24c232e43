/*
 * Turns each child by its index: at 22.5 degrees, child 3 stands at 67.5. Call Order again when
 * the children change.
 */
#include "game/ui/RadialLayout.h"

#include "engine/core/Engine.h"

namespace sk {

void RadialLayout::Order() {
    const auto& children = gameObject().children();
    for (std::size_t k = 0; k < children.size(); ++k)
        children[k]->transform().SetLocalEulerAngles(
            {0.0f, 0.0f, spaceInAngles * static_cast<float>(k)});
}

}  // namespace sk
