/*
 * Passes the switch on to each element still present; Start acts only when isGreyscale is set.
 */
#include "game/ui/GreyscaleGroup.h"

#include "game/ui/GreyscaleElement.h"

namespace sk {

void GreyscaleGroup::Start() {
    if (isGreyscale) SetGreyscale(true);
}

void GreyscaleGroup::SetGreyscale(bool s) {
    for (auto& e : elements)
        if (e) e->SetGreyscale(s);
}

}  // namespace sk
