/*
 * Works out an element's final alpha, its own times that of the canvas groups above, and counts it
 * as visible only when active, on a showing canvas and above zero alpha.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace sk {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

glm::vec4 Graphic::EffectiveColor() const {
    glm::vec4 c = color;
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

bool Graphic::Visible() const {
    if (!isActiveAndEnabled()) return false;
    if (!Canvas::Shows(gameObject())) return false;
    return EffectiveColor().a > 0.0f;
}

}  // namespace sk
