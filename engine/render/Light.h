// The sun: a directional light shining along its transform's forward, and the ambient
// colour that lights the shaded sides.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sk {

class Light : public Component {
public:
    glm::vec4 color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 1.0f;
    glm::vec4 ambientColor{0.42f, 0.44f, 0.48f, 1.0f};

    // The way the light travels (unit length).
    glm::vec3 direction() const { return transform().forward(); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sk
