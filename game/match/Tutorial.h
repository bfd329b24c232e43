// The tutorial's hint panel and step counter: an instruction and a hand that demonstrates the
// swipe to make. The ball and the players advance the steps.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class BetterCG;
class Image;
class Label;
class RectTransform;

// A line under the top of the screen that tells the player what just happened where no
// prompt does (the first point, the end of the guided rally); it goes by itself on real time.
class TutorialNote : public Component {
public:
    Ref<Label> txt;
    float remaining = 0.0f;  // real seconds it stays up
    float waiting = 0.0f;    // real seconds before it shows

    // Shows text for seconds after delay (the point's own message goes first).
    void Show(const std::string& text, float seconds, float delay = 0.0f);
    void Hide();
    void Update() override;
    // Up and readable (not waiting for its delay).
    bool Showing() const;
};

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
    Ref<TutorialNote> note;
    // Seconds a note stays up.
    static constexpr float kNoteSeconds = 5.0f;
    static constexpr float kNoteDelay = 1.4f;  // after the point's message

    void Awake() override;     // panel creation
    void OnEnable() override;  // hand reset
    void Update() override;    // hand animation, real time

    void NextStep();
    // Tells the player, in the note line, the localized text of key; a prompt shown later
    // takes its place.
    void Tell(const char* key, float delay = 0.0f);
    // The match's point ended in the tutorial: the first point, lost without a prompt, gets
    // its explanation.
    void PointEnded(bool playerWon);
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
