// A soft dark disc on the ground under an object: the cheap shadow of balls and players.
// The disc lies at groundHeight below the object's x and z (plus offset), and shrinks
// and pales as the object rises when fadeHeight is set.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sk {

class BlobShadow : public Component {
public:
    float radius = 0.4f;
    float opacity = 0.45f;      // darkness at the centre, 0 … 1
    float groundHeight = 0.0f;  // world y of the ground
    glm::vec3 offset{0.0f};     // world offset of the disc from the object
    float fadeHeight = 0.0f;    // 0: the same at every height

    // Where the disc lies, its radius and darkness this frame.
    glm::vec3 center() const;
    float currentRadius() const;
    float currentOpacity() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float HeightFactor() const;
};

}  // namespace sk
