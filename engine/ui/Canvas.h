// The root of a UI hierarchy drawn over the 3D view. Lays its children out in reference
// units (1920x1080 by default) scaled to fit the screen, matching width or height by
// matchWidthOrHeight (0 width, 1 height, between: a blend in log space).
// A canvas with no canvas above it is a root canvas: its box fills the screen whatever its
// RectTransform says, and it sorts against the other root canvases. A canvas inside another
// one is laid out like any other element and drawn as part of the outer canvas.
#pragma once

#include <glm/glm.hpp>
#include <vector>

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

    bool isRootCanvas() const;
    // The outermost canvas above element (or on it), or nullptr outside any canvas.
    static Canvas* RootOf(const GameObject& element);
    // True when element lies in a root canvas and every canvas above it is switched on.
    static bool Shows(const GameObject& element);
    // Root canvases switched on, in draw order: lower sortingOrder first, equal orders in
    // scene order (depth first). The last one is on top.
    static std::vector<Canvas*> InDrawOrder(const Engine& engine);
};

}  // namespace sk
