/*
 * Turns pointer events into the button's own events, gating presses and clicks on IsInteractable
 * but releases on pressed_ alone.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace sk {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEvent&) {
    // OnDisable clears pressed_, so a button disabled while held fires no onPointerUp for that
    // press.
    if (!pressed_) return;
    pressed_ = false;
    onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

}  // namespace sk
