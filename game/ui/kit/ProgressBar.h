// A bar that fills from the left: a rounded track and a filled image over it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Image;

class ProgressBar : public Component {
public:
    Ref<Image> fill;
    // 0 … 1.
    void SetValue(float v);
    float value() const;
};

}  // namespace sk
