// Poses a HumanoidRig from its owner's Animator after every frame's animation step: samples
// the key poses of the clips each layer plays (weights, normalised times, mirroring), lays an
// upper-body layer over the base one, and turns spine, neck and head toward the look-at
// position with the look-at weights. Without an Animator above it the figure idles on its own
// (the menu's preview model).
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/actors/HumanoidClips.h"
#include "game/actors/HumanoidRig.h"

namespace sk {

class Animator;
struct AnimatorController;
struct AnimatorPose;
struct AnimLookAt;
class MeshRenderer;
class Transform;

// The blended joint rotations of one frame, before the look-at.
struct HumanoidBlend {
    std::array<glm::quat, JOINT_COUNT> rotation;
    glm::vec3 pelvisOffset{0.0f};
    HumanoidBlend() { rotation.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }
};

class HumanoidPose : public Component {
public:
    // Figure size relative to the 1.8 m the key poses are made for (pelvis offsets scale).
    float scale = 1.0f;
    // Played when no Animator drives the figure.
    std::string idleClip = "idle";

    // Set by BuildHumanoid: the joints and the body part renderers (the racket excluded).
    std::array<Ref<GameObject>, JOINT_COUNT> joints;
    std::vector<Ref<MeshRenderer>> bodyRenderers;

    // Found above this object when it comes alive; may be set instead.
    Ref<Animator> animator;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // The joint rotations for a pose of the animator (clips, weights, mirroring, layers).
    HumanoidBlend Blend(const AnimatorPose& pose);
    // Writes a blend to the joints, then turns toward lookAt when its weight is above 0.
    void Apply(const HumanoidBlend& blend, const AnimLookAt* lookAt = nullptr);
    // Samples one library clip at normalised time t and applies it (tests, previews).
    void ApplyClip(std::string_view clip, float t, bool mirror = false);

private:
    struct ClipTiming {
        const HumanoidClip* clip = nullptr;
        std::vector<glm::vec2> warp;  // (data time, key time) pairs, 0 … 1, increasing
    };
    const ClipTiming* Timing(std::string_view clip);
    void ReadTimings(const AnimatorController* controller);
    float ContactHeight(const Animator& animator);
    void LookAt(const AnimLookAt& lookAt, const std::array<GameObject*, JOINT_COUNT>& live);
    glm::quat WorldRotation(const Transform& t, const glm::quat& root) const;
    glm::mat4 WorldMatrix(const Transform& t, const glm::mat4& root) const;
    void LinkPainter();

    std::array<glm::vec3, JOINT_COUNT> restPosition_{};
    const AnimatorController* timingsFrom_ = nullptr;
    std::vector<std::pair<std::string, ClipTiming>> timings_;
    std::vector<std::pair<const char*, std::size_t>> byAddress_;  // name text -> timings_ index
    const Animator* contactFrom_ = nullptr;
    std::uint32_t contactLayout_ = 0;
    int contactId_ = -1;
    float idleTime_ = 0.0f;
    AnimatorPose pose_;  // the animator's pose, its storage kept from frame to frame
};

}  // namespace sk
