// The tutorial's hint panel and step counter: an instruction and a hand that demonstrates the
// swipe to make. The ball and the players advance the steps.
#pragma once

#include <glm/glm.hpp>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class BetterCG;
class Image;
class Label;
class RectTransform;

class Tutorial : public Component {
public:
    Ref<Label> txt;
    int step = 0;
    Ref<Image> sprHand;
    Ref<RectTransform> bounds;
    glm::vec2 boundsSize{0.0f};
    glm::vec3 defaulPos{0.0f};
    glm::vec2 p1{0.0f};
    glm::vec2 p2{0.0f};
    float animDuration = 0.0f;
    float targetAnimDuration = 1.0f;
    int animDir = 1;
    Ref<Image> ball;
    Ref<Image> trail;
    Ref<BetterCG> ballAlpha;
    Ref<BetterCG> trailAlpha;  // found on the trail when the template gives none

    void Awake() override;     // panel creation
    void OnEnable() override;  // hand reset
    void Update() override;    // hand animation, real time

    void NextStep();
    // Shows or hides the panel; every showing starts the hand again from p1.
    void ShowPanel(bool show);

    // The demonstrated swipe from p1 to p2, as offsets from defaulPos in units of boundsSize.
    void SetGesture(glm::vec2 from, glm::vec2 to);
    // Turn of the trail about the screen normal, in degrees, for the current swipe.
    float TrailAngle() const;
    // The hand's position along the swipe, 0 at p1 and 1 at p2.
    float HandProgress() const;
    // The demonstrated swipe in screen pixels (origin bottom-left): where the hand starts and
    // where it ends, as a player copying it would drag.
    std::pair<glm::vec2, glm::vec2> ScreenSwipe() const;

private:
    // Panel creation; runs once, on first showing or on the first step, whichever is first.
    void Init();
    void ResetHand();
    // Takes the gesture's centre and size from bounds again: the bounds follow the screen's
    // shape, so a turned or resized screen gets a swipe of the same share of it.
    void FitBounds();
    glm::vec2 from_{0.0f, -1.0f}, to_{0.0f, 1.0f};  // the swipe in units of boundsSize
    // Fades the ball (and the trail with it) between the two alphas in 0.1 s.
    void FadeBall(float from, float to);
    bool initialised_ = false;
};

}  // namespace sk
