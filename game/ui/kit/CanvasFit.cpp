#include "game/ui/kit/CanvasFit.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace sk {

void CanvasFit::Fit() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    const Device& d = engine().device;
    const float w = static_cast<float>(std::max(1, d.screenWidth));
    const float h = static_cast<float>(std::max(1, d.screenHeight));
    if (w / h * 1080.0f >= minWidth) {
        // Wide enough: 1080 units high, the extra width goes to the sides.
        canvas->referenceResolution = {1920.0f, 1080.0f};
        canvas->matchWidthOrHeight = 1.0f;
    } else {
        // Narrow or portrait: minWidth units across, the extra height above and below.
        canvas->referenceResolution = {minWidth, 1080.0f};
        canvas->matchWidthOrHeight = 0.0f;
    }
}

}  // namespace sk
