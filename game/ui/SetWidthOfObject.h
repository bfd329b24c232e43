// Matches this box's width to a share of another element's width when shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class RectTransform;

class SetWidthOfObject : public Component {
public:
    Ref<RectTransform> rt;  // reference element
    float divident = 1.0f;

    void OnEnable() override;
};

}  // namespace sk
