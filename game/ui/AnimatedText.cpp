/*
 * Plays a label's pop-up from a fixed timeline. Animate sets the text and restarts the clock,
 * Update advances it in unscaled time, and Pose turns the time into scale, height and alpha
 * relative to the stored rest values. At the end Update puts position and scale back and runs the
 * callback; OnDisable does the same without the callback.
 */
#include "game/ui/AnimatedText.h"

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "game/ui/Tween.h"

namespace sk {

float PopUpTimeline::ScaleAt(float t) const {
    if (t < growEnd) return Tween::SmoothStep(startScale, overshootScale, t, growEnd);
    if (t < settleEnd)
        return Tween::SmoothStep(overshootScale, 1.0f, t - growEnd, settleEnd - growEnd);
    return 1.0f;
}

float PopUpTimeline::AlphaAt(float t) const {
    if (t < growEnd) return Tween::SmoothStep(0.0f, 1.0f, t, growEnd);
    if (t < holdEnd) return 1.0f;
    return Tween::SmoothStep(1.0f, 0.0f, t - holdEnd, end - holdEnd);
}

// Shares the holdEnd to end span with the fade in AlphaAt, so the label rises while it disappears.
float PopUpTimeline::RiseAt(float t) const {
    if (t < holdEnd) return 0.0f;
    return Tween::SmoothStep(0.0f, rise, t - holdEnd, end - holdEnd);
}

void AnimatedText::Awake() {
    if (!text) text = GetComponent<Label>();
    restPos_ = transform().localPosition;
    restScale_ = transform().localScale;
    if (text) restAlpha_ = text->color.a;
}

void AnimatedText::Animate(const std::string& txt, std::function<void()> onCompleted) {
    if (text) text->SetText(txt);
    Completed = std::move(onCompleted);
    if (!playing_) {
        // Position is read only between pop-ups. During one the transform holds a posed value, and
        // a restart would take the raised spot as the new rest.
        restPos_ = transform().localPosition;
        restScale_ = transform().localScale;
        if (text) restAlpha_ = text->color.a;
    }
    playing_ = true;
    t_ = 0.0f;
    Pose(0.0f);
}

void AnimatedText::Update() {
    if (!playing_) return;
    t_ += time().unscaledDeltaTime;
    if (t_ < anim.end) {
        Pose(t_);
        return;
    }
    Pose(anim.end);
    // Cleared before the callback runs; clearing it afterwards would stop a pop-up that the
    // callback had just started.
    playing_ = false;
    // Back at rest (invisible), ready for the next pop-up.
    transform().localPosition = restPos_;
    transform().localScale = restScale_;
    EVENT_AnimationCompleted();
}

void AnimatedText::OnDisable() {
    // Hidden mid-way: the pop-up is abandoned without its callback, as a stopped animation.
    if (!playing_) return;
    playing_ = false;
    transform().localPosition = restPos_;
    transform().localScale = restScale_;
}

void AnimatedText::EVENT_AnimationCompleted() {
    if (Completed) {
        // Animate assigns Completed, so calling the member directly could destroy the function
        // while it is still running.
        auto callback = Completed;  // the callback may start the next pop-up
        callback();
    }
}

void AnimatedText::Pose(float t) {
    transform().localScale = restScale_ * anim.ScaleAt(t);
    transform().localPosition = restPos_ + glm::vec3(0.0f, anim.RiseAt(t), 0.0f);
    if (text) text->color.a = restAlpha_ * anim.AlphaAt(t);
}

}  // namespace sk
