// Lays children out around a centre by turning each one further (the lucky wheel segments).
#pragma once

#include "engine/core/Component.h"

namespace sk {

class RadialLayout : public Component {
public:
    float spaceInAngles = 22.5f;

    // Child k gets the local rotation (0, 0, spaceInAngles × k) degrees.
    void Order();
};

}  // namespace sk
