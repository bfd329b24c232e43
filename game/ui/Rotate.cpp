#include "game/ui/Rotate.h"

#include "engine/core/Engine.h"

namespace sk {

void Rotate::Update() {
    // About the object's own axes, as a spinning prop turns.
    Transform& t = transform();
    t.localRotation = t.localRotation * EulerToQuat(rotateSpeed * time().deltaTime);
}

}  // namespace sk
