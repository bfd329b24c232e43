// A scrolling view: drags move the content inside the viewport, with inertia and elastic
// edges. The viewport clips what lies outside it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace sk {

class RectTransform;

class ScrollRect : public Component, public IDragHandler, public IPointerDownHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's box
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float elasticity = 0.1f;
    glm::vec2 velocity{0.0f};

    // 0 … 1 along each axis (0 left / bottom).
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);

    void LateUpdate() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

private:
    bool dragging_ = false;
    glm::vec2 lastPointer_{0.0f};
};

// Clips the drawing and the pointer of everything below it to this element's box.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace sk
