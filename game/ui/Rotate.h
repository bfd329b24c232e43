// Spins its object steadily (a spinning coin or ball), in game time.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sk {

class Rotate : public Component {
public:
    glm::vec3 rotateSpeed{0.0f};  // degrees per second about x, y, z

    void Update() override;
};

}  // namespace sk
