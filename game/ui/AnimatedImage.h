// An image whose fill amount grows (progress bars, dials).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Image;

class AnimatedImage : public Component {
public:
    Ref<Image> image;  // none: the image on this object

    void Awake() override;
    // After delay real seconds, fills from start to end over duration real seconds (smooth
    // step); a duration of 0 or less sets end at once. Runs on its own like a fade.
    TaskHandle Fill(float start, float end, float duration, float delay);

private:
    static Task FillSequence(Ref<AnimatedImage> self, float start, float end, float duration,
                             float delay);
};

}  // namespace sk
