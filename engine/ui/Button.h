// A clickable element: click, pointer down and pointer up, unless not interactable (or a
// CanvasGroup above says so).
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

namespace sk {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    bool interactable = true;
    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;

    bool IsInteractable() const;
    // Acts as if the player tapped it (automation, keyboard shortcuts).
    void Click();
    // Held down right now (a renderer may tint it).
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnDisable() override { pressed_ = false; }

private:
    // A press that was heard gets its release even if the button stopped being interactable
    // meanwhile, so hold-to-act controls do not stick.
    bool pressed_ = false;
};

}  // namespace sk
