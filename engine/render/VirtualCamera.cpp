/*
 * Gives a shot's pose, turning it towards lookAt when that is set, and registers the shot while it
 * is enabled. Each enable takes a new number from the registry's shared counter, so a later one
 * ranks higher in a tie.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace sk {

glm::vec3 VirtualCamera::position() const {
    return transform().position();
}

glm::quat VirtualCamera::rotation() const {
    if (GameObject* target = lookAt.get()) {
        glm::vec3 dir = target->transform().position() - position();
        // A target at nearly the same spot gives no direction to normalize, so the object's own
        // rotation is used.
        if (glm::dot(dir, dir) > 1e-10f) {
            dir = glm::normalize(dir);
            // Looking almost straight up or down, the Y axis is parallel to the view and cannot
            // serve as up.
            glm::vec3 up = std::abs(dir.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
            return glm::quatLookAtLH(dir, up);
        }
    }
    return transform().rotation();
}

void VirtualCamera::OnEnable() {
    auto& reg = RenderRegistry::Of(engine());
    enabledOrder_ = ++reg.enableCounter;
    reg.virtualCameras.Add(this);
}

void VirtualCamera::OnDisable() {
    RenderRegistry::Of(engine()).virtualCameras.Remove(this);
}

}  // namespace sk
