// A scrolling view: drags move the content inside the viewport, with inertia and elastic
// edges. The viewport clips what lies outside it.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace sk {

class ScrollRect : public Component, public IDragHandler, public IPointerDownHandler {
public:
    // Elastic: the content may be pulled past its edges and springs back; Clamped: it
    // stops at them; Unrestricted: no edges.
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's box
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float elasticity = 0.1f;          // seconds the content takes to spring back, roughly
    glm::vec2 velocity{0.0f};         // units of content.anchoredPosition per real second
    // Heard with normalizedPosition whenever the content moved.
    Event<glm::vec2> onValueChanged;

    // 0 … 1 along each axis (0 left / bottom): where the view lies over the content.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    bool dragging() const { return dragging_; }

    // Runs on real time, so a paused game still scrolls its menus.
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPotentialDrag(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

private:
    RectTransform* ViewRect() const;
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // Canvas-unit shift that brings content moved by delta back inside the view.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);

    bool dragging_ = false;
    glm::vec2 lastPointer_{0.0f};  // screen point where the drag began
    glm::vec2 contentStart_{0.0f};
    glm::vec2 prevPosition_{0.0f};
};

// Clips the drawing and the pointer of everything below it to this element's box.
class Mask : public Component {
public:
    bool showMaskGraphic = true;

    // The screen area (pixels) the switched-on masks above element leave for it, or nullopt
    // when no mask clips it. The element's own mask does not clip the element itself.
    static std::optional<Rect> ScreenClip(const GameObject& element);
    // False when a mask above element leaves the screen point outside its box.
    static bool Passes(const GameObject& element, glm::vec2 screen);
};

}  // namespace sk
