#include "game/ui/kit/ProgressBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace sk {

void ProgressBar::SetValue(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
    if (RectTransform* f = fill.get()) {
        f->anchorMax.x = value_;
        // Never narrower than nothing (a box of negative width would draw mirrored).
        const RectTransform* track = GetComponent<RectTransform>();
        const float span = track ? track->rect().width * value_ : 0.0f;
        f->sizeDelta.x = -std::min(2.0f * inset, span);
        // An empty bar shows no sliver of fill.
        f->gameObject().SetActive(value_ > 0.0f);
    }
}

}  // namespace sk
