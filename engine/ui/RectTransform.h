// The layout box of a UI element inside its parent's box, in canvas units (the canvas's
// reference resolution, 1920x1080, y up). Anchors are fractions of the parent box; the
// element's own scale comes from its Transform and applies about the pivot (rotation is not
// used by the UI). Transform.localPosition (x, y) adds an offset in the parent's units on top
// of anchoredPosition, so a tween can shake or slide an element without touching its layout.
// An object inside a canvas without a RectTransform passes its parent's box through.
// Everything is computed on demand from the current fields: nothing to refresh.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sk {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};

    // Stretch over the whole parent box.
    void Stretch(float inset = 0.0f);
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void SetSize(float width, float height) { sizeDelta = {width, height}; }

    // The box relative to its own pivot, in canvas units, before scale.
    Rect rect() const;
    // The box in canvas coordinates (scale and position of the ancestors applied; rotation
    // ignored), as drawn and hit-tested.
    Rect CanvasRect() const;
    // The same in screen pixels (origin bottom-left).
    Rect ScreenRect() const;
    // The parent's RectTransform, or nullptr at the canvas.
    RectTransform* parentRect() const;
    class Canvas* canvas() const;
    // Product of the local scales from the canvas down to this element.
    glm::vec2 canvasScale() const;
    // The same without this element's own scale: canvas units per unit of anchoredPosition.
    glm::vec2 parentCanvasScale() const;
    // Where the pivot lies in canvas coordinates.
    glm::vec2 PivotCanvasPosition() const;
    // rect(), canvasScale() and PivotCanvasPosition() from one walk: all a child's canvas box
    // depends on above it.
    struct Placement {
        Rect local;
        glm::vec2 scale{1.0f};
        glm::vec2 pivot{0.0f};
    };
    Placement CanvasPlacement() const;
};

}  // namespace sk
