// Something drawn on a canvas that can receive the pointer: images and labels.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sk {

class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Colour with every CanvasGroup alpha above applied.
    glm::vec4 EffectiveColor() const;
    // Drawn this frame (active, enabled, inside a canvas, not fully transparent).
    bool Visible() const;
};

}  // namespace sk
