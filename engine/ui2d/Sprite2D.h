// A flat picture placed in the 3D world (boards, wheel segments, badges). Data only: the
// renderer draws it facing its object's forward axis, centred on the object.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sk {

class Sprite2D : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string spriteName;        // resource path of the picture; empty: a plain colour quad
    glm::vec2 size{1.0f, 1.0f};    // world units, before the object's scale
};

}  // namespace sk
