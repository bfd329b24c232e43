// The pictures a player badge draws from: badge frames, roster portraits and the anonymous
// silhouette. The menu root holds them (class MenuController : public Component, ...,
// public BadgePictures), so a badge under it finds them without knowing the menu's code.
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/Image.h"

namespace sk {

class BadgePictures {
public:
    virtual ~BadgePictures() = default;

    std::vector<std::shared_ptr<Sprite>> badgeSprites;   // frames by badge number
    std::vector<std::shared_ptr<Sprite>> playerSprites;  // portraits by roster index
    std::shared_ptr<Sprite> playerSprite_silhouette;
};

}  // namespace sk
