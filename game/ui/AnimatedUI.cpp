/*
 * Slides a panel between its rest position and an offset, with an optional fade through BetterCG.
 * Show and Hide only set the start, the target and the flags; Update then moves the panel in
 * unscaled time and, when a slide ends, carries out a pending switch-off. Awake must run first, as
 * it records the rest position that both directions are measured from.
 */
#include "game/ui/AnimatedUI.h"

#include "engine/core/Engine.h"
#include "game/ui/BetterCG.h"
#include "game/ui/Tween.h"

namespace sk {

void AnimatedUI::Awake() {
    BetterCG* cg = GetComponent<BetterCG>();
    alphaControl = cg ? cg : &gameObject().AddComponent<BetterCG>();
    // The local position offsets the element on top of its layout, so sliding never
    // disturbs the layout itself.
    defaultPos = transform().localPosition;
}

void AnimatedUI::OnEnable() {
    if (animateOnEnable) Show();
}

void AnimatedUI::Show() {
    if (!gameObject().activeInHierarchy()) gameObject().SetActive(true);
    // Cancels the switch-off left pending by an earlier Hide, which would otherwise take effect at
    // the end of this slide.
    disable = false;
    startPos = defaultPos + hidePos;
    targetPos = defaultPos;
    transform().localPosition = {startPos.x, startPos.y, transform().localPosition.z};
    animationDuration = 0.0f;
    animate = true;
    if (!alphaControl) return;
    if (fadeIn)
        alphaControl->Fade(0, 1, duration);
    else
        alphaControl->SetAlpha(1);
}

void AnimatedUI::Hide() {
    if (disableAfterHide) disable = true;
    if (moveOnHide) {
        // Starts from where the panel is now, so hiding it halfway through a Show causes no jump.
        startPos = transform().localPosition;
        targetPos = defaultPos + hidePos;
        animationDuration = 0.0f;
        animate = true;
    }
    if (fadeOut && alphaControl) alphaControl->Fade(1, 0, duration);
}

void AnimatedUI::Update() {
    if (!animate) return;
    // Progress is a fraction of duration: a 0.02 second frame with a duration of 0.5 adds 0.04. A
    // duration of 0 or less finishes in one update.
    animationDuration += duration > 0.0f ? time().unscaledDeltaTime / duration : 1.0f;
    glm::vec3& p = transform().localPosition;
    p.x = Tween::SmoothStep(startPos.x, targetPos.x, animationDuration, 1.0f);
    p.y = Tween::SmoothStep(startPos.y, targetPos.y, animationDuration, 1.0f);
    if (animationDuration >= 1.0f) {
        animate = false;
        if (disable) {
            GameObject* target = objDisable ? objDisable.get() : &gameObject();
            target->SetActive(false);
        }
    }
}

}  // namespace sk
