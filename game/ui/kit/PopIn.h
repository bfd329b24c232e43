// A panel that pops as it appears: it scales from `from` to 1 with a small overshoot, on
// real time. With a group to watch, it pops each time that group's opacity rises from 0;
// otherwise each time it is switched on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class CanvasGroup;

class PopIn : public Component {
public:
    Ref<CanvasGroup> watch;
    float from = 0.86f;
    float duration = 0.35f;
    void OnEnable() override;
    void LateUpdate() override;
    // Pops now.
    void Play() { t_ = 0.0f; }
    bool playing() const { return t_ >= 0.0f; }

private:
    float t_ = -1.0f;
    float lastAlpha_ = 0.0f;
};

}  // namespace sk
