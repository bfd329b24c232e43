// A flat picture placed in the 3D world (boards, wheel segments, badges). Data only: the
// renderer draws it facing its object's forward axis, held at its pivot.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace sk {

class Sprite2D : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string spriteName;      // resource path of the picture; empty: a plain colour quad
    glm::vec2 size{1.0f, 1.0f};  // world units, before the object's scale
    // The point of the picture that sits on the object, as the reader sees it: 0 its left,
    // 1 its right across; 0 its bottom, 1 its top up. The reader's left is the object's +x,
    // so (1, 0) lays the picture over the object's +x and +y from one corner.
    glm::vec2 pivot{0.5f, 0.5f};

    // Listed for the renderer while switched on.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sk
