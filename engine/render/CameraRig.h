// Drives the Camera on its object from the virtual cameras of the scene: the highest
// priority one is live (the most recently switched on wins a tie). When the live camera
// changes, position, rotation and field of view blend over defaultBlendTime real seconds
// with a smooth step (0 cuts at once), so slow motion and pause never stall a blend.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class VirtualCamera;

class CameraRig : public Component {
public:
    float defaultBlendTime = 2.0f;

    VirtualCamera* activeVirtualCamera() const { return live_.get(); }
    bool isBlending() const { return blending_; }
    // 0 … 1 through the current blend (1 when none runs).
    float blendProgress() const;

    // Picks the live camera and moves the Camera; also done every LateUpdate.
    void Refresh();
    void LateUpdate() override { Refresh(); }

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
    };
    VirtualCamera* PickLive() const;
    Pose CurrentPose() const;
    void Apply(const Pose& pose);

    Ref<VirtualCamera> live_;
    bool hasLive_ = false;
    bool blending_ = false;
    Pose from_;
    double blendStart_ = 0.0;
    float blendDuration_ = 0.0f;
};

}  // namespace sk
