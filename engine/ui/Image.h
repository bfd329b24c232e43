// A coloured, optionally textured box, with fill amounts for bars and dials.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace sk {

// A named picture: a resource path of a PNG ("sprites/coin") or a built-in shape.
struct Sprite {
    std::string name;
    std::string file;                      // resolved PNG file, empty for the plain white box
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // area of the texture (u0, v0, u1, v1)
    glm::vec2 size{0.0f};                  // pixels, for preserveAspect / native size
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;  // null: plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;       // 0 left/bottom/top, 1 right/top
    float fillAmount = 1.0f;  // 0 … 1, used when type is Filled
    bool preserveAspect = false;
    float cornerRadius = 0.0f;  // canvas units: rounded panels
    // Greyed out look (drawn desaturated).
    bool greyscale = false;
};

}  // namespace sk
