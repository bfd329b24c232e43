// Scene-wide look: distance fog. One per engine (RenderSettings::Of).
#pragma once

#include <glm/glm.hpp>

namespace sk {

class Engine;

struct Fog {
    bool enabled = false;
    glm::vec4 color{0.7f, 0.75f, 0.8f, 1.0f};
    float startDistance = 40.0f;  // metres from the camera: no fog before
    float endDistance = 200.0f;   // full fog colour from here on
};

struct RenderSettings {
    Fog fog;

    static RenderSettings& Of(Engine& engine);
};

}  // namespace sk
