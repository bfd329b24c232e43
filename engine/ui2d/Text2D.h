// A text placed in the 3D world (speed boards, score boards). Data only: the renderer draws
// it on its object's plane. With useGradient the glyphs blend from color at the top to
// color2 at the bottom.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace sk {

class Text2D : public Component {
public:
    enum class Anchor { Left, Center, Right };

    std::string text;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 color2{1.0f, 1.0f, 1.0f, 1.0f};
    bool useGradient = false;
    float characterSize = 0.1f;  // world units of one line's height, before the object's scale
    Anchor anchor = Anchor::Center;

    // Listed for the renderer while switched on.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sk
