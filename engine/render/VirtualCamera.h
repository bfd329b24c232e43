// One shot the camera rig can take: a pose (this object's transform) and a field of view,
// with an integer priority. The live one is the highest priority switched-on camera.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class VirtualCamera : public Component {
public:
    int priority = 10;
    float fieldOfView = 60.0f;
    // Optional: keep this object in the middle of the view.
    Ref<GameObject> lookAt;

    glm::vec3 position() const;
    glm::quat rotation() const;
    // Switched on more recently than another: the later one wins a tie of priorities.
    std::uint64_t enabledOrder() const { return enabledOrder_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t enabledOrder_ = 0;
};

}  // namespace sk
