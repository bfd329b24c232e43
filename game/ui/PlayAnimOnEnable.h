// Replays its object's animation from the start each time the object is shown.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class Animator;

class PlayAnimOnEnable : public Component {
public:
    Ref<Animator> anim;     // none: the animator on this object
    std::string stateName;  // empty: the first layer's default state

    void OnEnable() override;
};

}  // namespace sk
