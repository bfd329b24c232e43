// A panel that slides in from an offset and fades in, and slides and fades out again.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class BetterCG;

class AnimatedUI : public Component {
public:
    bool animateOnEnable = false;
    glm::vec3 hidePos{0.0f};  // hidden position relative to the rest position (x, y used)
    bool fadeIn = false;
    bool fadeOut = false;
    float duration = 1.0f;  // real seconds
    bool moveOnHide = false;
    bool disableAfterHide = false;
    Ref<GameObject> objDisable;  // switched off after hiding; none: this object

    glm::vec3 defaultPos{0.0f};
    glm::vec3 startPos{0.0f};
    glm::vec3 targetPos{0.0f};
    float animationDuration = 0.0f;  // progress of the slide, 0 … 1
    bool animate = false;
    bool disable = false;
    Ref<BetterCG> alphaControl;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Show();
    void Hide();
};

}  // namespace sk
