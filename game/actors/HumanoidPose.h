// Poses a HumanoidRig from its owner's Animator after every frame's animation step: samples
// the key poses of the clips each layer plays (weights, normalised times, mirroring), lays an
// upper-body layer over the base one, and turns spine, neck and head toward the look-at
// position with the look-at weights. Without an Animator above it the figure idles on its own
// (the menu's preview model).
//
// What it costs: a pose is a function of the frame's animator state and where the figure
// stands, so it may be worked out later with the same result. Headless nothing draws the
// figure: the frame only notes the state, and the pose is worked out when something reads a
// joint's world position (the player code reading the racket's hit point or the ball in the
// hand). Drawn, the players pose every frame (play reads their hands); officials and ball
// kids pose every second frame when they stand still or are far from the main camera, every
// fourth when both, and at once when a layer enters a new state. Figures sampling the same
// clip at the same time share one sample.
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

struct PoseSampleCache;

class HumanoidPose : public Component, private TransformSettler {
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

    ~HumanoidPose() override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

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
    float Reach(Animator* animator);
    HumanoidBlend BlendWith(const AnimatorPose& pose, const AnimatorController* controller,
                            float reach);
    void ApplyWith(const HumanoidBlend& blend, const AnimLookAt* lookAt, const glm::quat& rootRot,
                   const glm::mat4& rootMatrix);
    void LookAt(const AnimLookAt& lookAt, const std::array<GameObject*, JOINT_COUNT>& live,
                const glm::quat& rootRot, const glm::mat4& rootMatrix);
    // Poses from the state noted at the last LateUpdate.
    void SettleTransforms() override;
    void Settle();
    bool DueThisFrame();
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

    // The rest of the state a pose is worked out from, as of the last LateUpdate.
    std::shared_ptr<const AnimatorController> poseController_;
    float poseReach_ = 0.0f;
    glm::quat poseRootRot_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::mat4 poseRootMatrix_{1.0f};

    PoseSampleCache* samples_ = nullptr;
    bool playReadsHands_ = false;  // a player: its racket and palm take part in play
    int phase_ = 0;                // spreads the figures posed at a lower rate over the frames
    std::int64_t posedFrame_ = -1;
    glm::vec3 posedAt_{0.0f};
    std::array<std::uint32_t, 4> posedStates_{};  // the animator's state serial per layer
};

}  // namespace sk
