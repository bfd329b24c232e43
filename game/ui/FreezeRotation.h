// Keeps its object upright on screen whatever its parent does (labels on the spinning wheel).
#pragma once

#include "engine/core/Component.h"

namespace sk {

class FreezeRotation : public Component {
public:
    float rot = 0.0f;  // degrees about z

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

}  // namespace sk
