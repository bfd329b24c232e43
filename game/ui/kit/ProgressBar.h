// A bar that fills from the left: a rounded track and a rounded fill as wide as the value.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class RectTransform;

class ProgressBar : public Component {
public:
    Ref<RectTransform> fill;  // stretched over the track; its right anchor follows the value
    float inset = 6.0f;       // the track's rim round the fill
    // 0 … 1.
    void SetValue(float v);
    float value() const { return value_; }

private:
    float value_ = 0.0f;
};

}  // namespace sk
