// The greyed-out look of a locked element: a grey picture or a grey tint on its image.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"

namespace sk {

struct Sprite;

enum class GreyscaleType { Sprite = 0, Color = 1 };

class GreyscaleElement : public Component {
public:
    GreyscaleType type = GreyscaleType::Sprite;
    std::shared_ptr<Sprite> sprite;           // grey picture
    glm::vec4 color{0.5f, 0.5f, 0.5f, 1.0f};  // grey tint
    std::shared_ptr<Sprite> oldSprite;
    glm::vec4 oldColor{1.0f};

    // Takes the normal look.
    void Awake() override;
    void SetGreyscale(bool s);

private:
    void Capture();
    bool captured_ = false;
};

}  // namespace sk
