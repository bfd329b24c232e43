#include "game/ui/kit/ProgressBar.h"

#include <algorithm>

#include "engine/ui/Image.h"

namespace sk {

void ProgressBar::SetValue(float v) {
    if (Image* f = fill.get()) f->fillAmount = std::clamp(v, 0.0f, 1.0f);
}

float ProgressBar::value() const {
    const Image* f = fill.get();
    return f ? f->fillAmount : 0.0f;
}

}  // namespace sk
