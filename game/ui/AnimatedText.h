// A label that pops up (the "+1 500" over the money counter) and reports when the pop-up is
// over. The pop-up is a short built-in timeline in real time: it grows in with a small
// overshoot, holds, then rises and fades out; its last key calls EVENT_AnimationCompleted.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Label;

// Key times in real seconds from the start of the pop-up.
struct PopUpTimeline {
    float growEnd = 0.2f;     // scale startScale -> overshootScale, alpha 0 -> 1
    float settleEnd = 0.35f;  // scale overshootScale -> 1
    float holdEnd = 1.0f;     // stays
    float end = 1.4f;         // rises by rise units and fades to alpha 0
    float startScale = 0.6f;
    float overshootScale = 1.15f;
    float rise = 40.0f;

    // Scale, alpha and upward offset at time t.
    float ScaleAt(float t) const;
    float AlphaAt(float t) const;
    float RiseAt(float t) const;
};

class AnimatedText : public Component {
public:
    PopUpTimeline anim;
    Ref<Label> text;
    std::function<void()> Completed;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Sets the label to txt, remembers the callback and plays the pop-up from the start.
    void Animate(const std::string& txt, std::function<void()> onCompleted);
    // The pop-up's last key: runs the callback.
    void EVENT_AnimationCompleted();
    bool Playing() const { return playing_; }

private:
    void Pose(float t);
    bool playing_ = false;
    float t_ = 0.0f;
    glm::vec3 restPos_{0.0f};
    glm::vec3 restScale_{1.0f};
    float restAlpha_ = 1.0f;
};

}  // namespace sk
