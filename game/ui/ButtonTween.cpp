/*
 * Gives a button its press feedback. Pointer events only set the clicked and needToScale flags,
 * and Update eases the scale towards the matching target until it arrives. The click sound is
 * separate: it hangs on the button's onClick, not on the pointer events.
 */
#include "game/ui/ButtonTween.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/ui/UIAudioManager.h"
#include "game/ui/UIGameState.h"

namespace sk {

void ButtonTween::Awake() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    // The button may outlive this component: the listener holds a weak handle.
    Ref<ButtonTween> self(this);
    button->onClick.AddListener([self] {
        if (self) self->PlayClick();
    });
}

void ButtonTween::PlayClick() {
    // A sound setting counts only together with its own root, so the menu's setting can't make a
    // match click.
    bool inMatch = UIGameState::SoundsOn() && UIGameState::MatchRootExists();
    bool inMenu = UIGameState::MenuSoundsOn() && UIGameState::MenuRootExists();
    if (inMatch || inMenu) UIAudioManager::Instance().Play(UIGameState::ClickSound(), -1);
}

void ButtonTween::OnEnable() {
    transform().localScale = glm::vec3(1.0f);
}

void ButtonTween::OnPointerDown() {
    clicked = true;
    needToScale = true;
}

void ButtonTween::OnPointerUp() {
    // Jumps to the pressed scale first, so even a tap too short for the shrink to show still
    // springs back visibly.
    transform().localScale = glm::vec3(scaleTarget);
    clicked = false;
    needToScale = true;
}

void ButtonTween::Update() {
    if (!needToScale) return;
    glm::vec3 target(clicked ? scaleTarget : 1.0f);
    // Capped at 1 to prevent overshoot on slow frames: at speed 20, 0.01 seconds covers 0.2 of the
    // remaining gap, and 0.05 or more covers all of it.
    float k = std::clamp(time().unscaledDeltaTime * scaleSpeed, 0.0f, 1.0f);
    glm::vec3& scale = transform().localScale;
    scale = glm::mix(scale, target, k);
    // Each step covers only part of the gap, so a small threshold ends the easing and sets the
    // exact target.
    if (glm::length(scale - target) < 0.00001f) {
        scale = target;
        needToScale = false;
    }
}

}  // namespace sk
