// Replays its object's animation each time the object is shown. The animation is whatever
// the layout hands it as anim (a pop-up, a fade); plays counts the replays.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace sk {

class PlayAnimOnEnable : public Component {
public:
    std::function<void()> anim;
    int plays = 0;

    void OnEnable() override;
};

}  // namespace sk
