// Removes its object as soon as it comes alive (editor-only helpers left in a layout).
#pragma once

#include "engine/core/Component.h"

namespace sk {

class DestroyOnAwake : public Component {
public:
    void Awake() override;
};

}  // namespace sk
