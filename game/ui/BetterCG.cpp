/*
 * Drives the alpha of a CanvasGroup, directly through SetAlpha or over time through Fade, whose
 * detached coroutine rechecks its Ref after each wait.
 */
#include "game/ui/BetterCG.h"

#include "engine/core/Engine.h"
#include "game/ui/Tween.h"

namespace sk {

CanvasGroup* BetterCG::cg() {
    if (!cg_) {
        CanvasGroup* found = GetComponent<CanvasGroup>();
        cg_ = found ? found : &gameObject().AddComponent<CanvasGroup>();
    }
    return cg_.get();
}

void BetterCG::SetAlpha(float a) {
    cg()->alpha = a;
}

// Being const, it can't add the group as cg() does; an element without one reads as fully opaque.
float BetterCG::alpha() const {
    if (cg_) return cg_->alpha;
    const CanvasGroup* found = GetComponent<CanvasGroup>();
    return found ? found->alpha : 1.0f;
}

TaskHandle BetterCG::Fade(float start, float end, float duration, float delay,
                          BetterCG* optionalObject, float optionalDelay) {
    // The second group's delay counts from this call: a delay of 0.2 with an optionalDelay of 0.3
    // starts it after 0.5 seconds.
    if (optionalObject) optionalObject->Fade(start, end, duration, delay + optionalDelay);
    return Tween::StartDetached(engine(),
                                FadeSequence(Ref<BetterCG>(this), start, end, duration, delay));
}

Task BetterCG::FadeSequence(Ref<BetterCG> self, float start, float end, float duration,
                            float delay) {
    co_await RealSeconds(delay);
    if (!self) co_return;
    // Set after the delay, so IsAnimated stays false while the fade is still waiting.
    self->animated_ = true;
    self->SetAlpha(start);
    float t = 0.0f;
    while (t < duration) {
        self->SetAlpha(Tween::SmoothStep(start, end, t, duration));
        co_await NextFrame();
        if (!self) co_return;
        t += self->time().unscaledDeltaTime;
    }
    self->SetAlpha(end);
    self->animated_ = false;
}

}  // namespace sk
