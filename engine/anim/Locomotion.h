// Moves an animated character on the ground plane and drives its Animator: walks or runs to
// a target position at a normalised speed and stops within a stop distance, turns toward a
// target rotation, blends walk/run/strafe clips by speed and direction relative to its
// facing, and plays the motions its controller lists (a shot phase on layer 0 or 1) until
// they hand control back.
//
// Movement runs on the game's scaled time, keeps the object's height, never passes the
// target and stops moving once within the stop distance. The speed is maxSpeed × the
// normalised speed × the animator float named by speedParameter ("RunSpeedMultiplier"),
// so a faster runner also plays its run clips faster.
//
// A layer-0 shot (full body) whose priority is above the walk/run priority keeps the feet
// planted until its hand-back time; a walk/run target set meanwhile waits. A looping layer-0
// motion (a stance) or one of lower priority gives way as soon as the character must move.
// Shots on other layers (upper body) play while running.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Motion.h"
#include "engine/core/Component.h"

namespace sk {

class Animator;

class Locomotion : public Component {
public:
    float maxSpeed = 5.5f;     // m/s at normalised speed 1 and a speed multiplier of 1
    float turnSpeed = 540.0f;  // degrees per second
    std::string speedParameter = "RunSpeedMultiplier";
    std::string locomotionState = "Locomotion";  // base-layer state of walking and running
    float locomotionFade = 0.2f;

    // Animator parameters written every frame: the velocity in the character's own frame as
    // a share of the top speed (x to the right, y forward), its length, and m/s.
    static constexpr const char* kInputX = "InputX";
    static constexpr const char* kInputY = "InputY";
    static constexpr const char* kInputMagnitude = "InputMagnitude";
    static constexpr const char* kSpeed = "Speed";

    Animator* animator() const;

    // Motions: those the animator's controller lists, plus any added here.
    Motion* GetMotion(std::string_view name, int layer);
    Motion& AddMotion(const MotionDef& def);
    const std::vector<std::unique_ptr<Motion>>& motions();
    // Starts an action motion (shot or state); walk/run motions are always on. False when the
    // motion has no state to play.
    bool ActivateMotion(Motion* motion);
    bool PlayMotion(std::string_view name, int layer);
    // Selects the phase on the layer's shot motion and starts it.
    bool PlayShot(int phase, int layer);
    // Ends an action motion at once (it reports done).
    void StopMotion(Motion* motion);
    bool shotActive() const;
    bool shotActive(int layer) const;
    // Called when an action motion hands control back (its time is up, it was cut by movement
    // or replaced).
    void SetMotionDoneHandler(std::function<void(Motion&)> handler) {
        onDone_ = std::move(handler);
    }

    // Target movement.
    void SetTargetPosition(const glm::vec3& position, float normalizedSpeed);
    void SetTargetPosition(const glm::vec3& position, float normalizedSpeed, float stopDistance);
    void SetStopDistance(float distance);
    float stopDistance() const { return stopDistance_; }
    void ClearTarget();
    bool hasTarget() const { return hasTarget_; }
    glm::vec3 targetPosition() const { return target_; }
    float normalizedSpeed() const { return normalizedSpeed_; }
    // The last target set was reached (false while moving or after ClearTarget).
    bool reachedTarget() const { return reached_; }
    glm::vec3 velocity() const { return velocity_; }
    bool moving() const { return moving_; }

    // Facing. Without a target rotation the character returns to its rest facing: the last
    // rotation set here or by anyone else on its transform.
    void SetTargetRotation(const glm::quat& rotation);
    void SetTargetRotation(float yawDegrees);
    void ClearTargetRotation() { hasTargetRotation_ = false; }
    bool hasTargetRotation() const { return hasTargetRotation_; }
    float targetYaw() const { return targetYaw_; }
    // The actor's rotation at once; also its new rest facing.
    void SetRotation(const glm::quat& rotation);

    void Update() override;

private:
    void EnsureMotions();
    Motion* DominantWalkRun() const;
    Motion* ActiveAction(int layer) const;
    void HandBack(Motion& m);
    void CheckActions(Animator* a);
    void Face(float desiredYaw, float dt);
    void ManageLayers(Animator* a);
    float CurrentYaw() const;
    void ApplyYaw(float yaw);
    float SpeedMultiplier(Animator* a) const;

    std::vector<std::unique_ptr<Motion>> motions_;
    const void* motionsFrom_ = nullptr;  // controller the motions were built from
    std::function<void(Motion&)> onDone_;

    glm::vec3 target_{0.0f};
    float normalizedSpeed_ = 0.0f;
    float stopDistance_ = 0.3f;
    bool hasTarget_ = false;
    bool reached_ = false;
    bool moving_ = false;
    glm::vec3 velocity_{0.0f};

    bool hasTargetRotation_ = false;
    float targetYaw_ = 0.0f;
    bool restKnown_ = false;
    float restYaw_ = 0.0f;
    float appliedYaw_ = 0.0f;  // last yaw written here, to notice turns made by others
};

}  // namespace sk
