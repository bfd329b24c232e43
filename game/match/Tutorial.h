// The tutorial's hint panel and step counter: an instruction and a hand that demonstrates the
// swipe to make. The ball and the players advance the steps.
#pragma once

#include <glm/glm.hpp>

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

    void Awake() override;
    void OnEnable() override;  // hand reset
    void Update() override;    // hand animation, real time

    void NextStep();
    // Shows or hides the panel.
    void ShowPanel(bool show);
};

}  // namespace sk
