/*
 * Colours each dot by comparing its index with the page; a page outside the row lights none.
 */
#include "game/ui/kit/PageDots.h"

#include "engine/ui/Image.h"

namespace sk {

void PageDots::SetPage(int page) {
    page_ = page;
    for (std::size_t k = 0; k < dots.size(); ++k)
        if (Image* d = dots[k].get()) d->color = static_cast<int>(k) == page ? on : off;
}

}  // namespace sk
