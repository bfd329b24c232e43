/*
 * Animates an image's fill amount through a detached coroutine, which holds a Ref to the component
 * and gives up when it or its image is gone.
 */
#include "game/ui/AnimatedImage.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/ui/Tween.h"

namespace sk {

void AnimatedImage::Awake() {
    if (!image) image = GetComponent<Image>();
}

TaskHandle AnimatedImage::Fill(float start, float end, float duration, float delay) {
    return Tween::StartDetached(
        engine(), FillSequence(Ref<AnimatedImage>(this), start, end, duration, delay));
}

Task AnimatedImage::FillSequence(Ref<AnimatedImage> self, float start, float end, float duration,
                                 float delay) {
    co_await RealSeconds(delay);
    if (!self || !self->image) co_return;
    // Written only after the delay; until then the image keeps its previous fill.
    self->image->fillAmount = start;
    if (duration <= 0.0f) {
        self->image->fillAmount = end;
        co_return;
    }
    float t = 0.0f;
    while (t < duration) {
        self->image->fillAmount = Tween::SmoothStep(start, end, t, duration);
        co_await NextFrame();
        // Either object may have been destroyed during the frame just awaited, so both are checked
        // again before use.
        if (!self || !self->image) co_return;
        t += self->time().unscaledDeltaTime;
    }
    self->image->fillAmount = end;
}

}  // namespace sk
