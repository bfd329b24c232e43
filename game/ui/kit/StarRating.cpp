/*
 * Swaps each star's sprite by comparing its index with the value, which is stored unclamped.
 */
#include "game/ui/kit/StarRating.h"

#include "engine/ui/Image.h"

namespace sk {

void StarRating::SetValue(int value) {
    value_ = value;
    for (std::size_t k = 0; k < stars.size(); ++k)
        if (Image* s = stars[k].get()) s->sprite = static_cast<int>(k) < value ? on : off;
}

}  // namespace sk
