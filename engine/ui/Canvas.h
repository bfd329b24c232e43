// The root of a UI hierarchy drawn over the 3D view. Lays its children out in reference
// units (1920x1080 by default) scaled to fit the screen, matching width or height by
// matchWidthOrHeight (0 width, 1 height, between: a blend in log space).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sk {

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // higher draws on top and gets the pointer first

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas box in canvas units: the screen divided by scaleFactor.
    glm::vec2 size() const;
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / scaleFactor(); }
    glm::vec2 CanvasToScreen(glm::vec2 canvas) const { return canvas * scaleFactor(); }
};

}  // namespace sk
