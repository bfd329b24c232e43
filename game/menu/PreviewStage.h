// A 3D preview standing over a slot of the interface: its own camera, drawn over the
// interface, far below the court where the menu's camera never looks, and a mount in front
// of it that follows the slot's place and size on screen. The shop's racket and the outfit
// screen's player stand on one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class RectTransform;

class PreviewStage : public Component {
public:
    Ref<RectTransform> slot;
    Ref<GameObject> mount;  // what is shown goes under it
    float distance = 2.0f;  // metres in front of the camera
    float height = 0.7f;    // metres of the shown thing that fill the slot's height
    float fieldOfView = 30.0f;

    // Builds the stage (camera and mount) at depth below the court; the stage object is
    // returned inactive.
    static PreviewStage& Build(Engine& engine, const char* name, glm::vec3 at);
    void LateUpdate() override;

    // Lays out a screen of a card and a preview slot for the screen's shape.
    static void Split(RectTransform& root, RectTransform& window, RectTransform& slot);
};

}  // namespace sk
