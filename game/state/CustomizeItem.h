// The look of one outfit item, shared by caps, shirts, shorts and shoes of the same index.
#pragma once

#include <glm/glm.hpp>

namespace sk {

class CustomizeItem {
public:
    CustomizeItem() = default;
    CustomizeItem(glm::vec4 color, int textureID, int slamID)
        : color(color), textureID(textureID), slamID(slamID) {}

    glm::vec4 color{1.0f};
    // -1: plain coloured item; 0..3: the grand slam outfit texture.
    int textureID = -1;
    // Cup index of the grand slam that unlocks the item, -1 for none.
    int slamID = -1;
};

}  // namespace sk
