// The result icon's light effect behind grand-slam pictures.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class BetterCG;
class Image;

class ResultIcon : public Component {
public:
    Ref<Image> image;  // its own image, taken at creation
    Ref<BetterCG> light;

    void Awake() override;
    // A picture whose name contains "slam" gets its light faded in over 0.3 s.
    void ShowLight();
};

}  // namespace sk
