// Shrinks a wide layout on narrow screens (4:3 tablets): below a width / height of 1.4 the
// element is scaled by height / width about its centre.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sk {

class CriticalAspectRatioScaler : public Component {
public:
    static constexpr float CRITICAL_RATIO = 1.4f;

    void Awake() override;
    // Resets the scale to 1 and scales again for the current screen.
    void Resize();

private:
    // The anchored position at scale 1, so that resizing again never drifts.
    glm::vec2 basePosition_{0.0f};
    bool hasBase_ = false;
};

}  // namespace sk
