// One motion of a character's Locomotion: a walk/run that strafes or pivots, a shot that plays
// the state of a selected phase number, or a fixed state. Motions on the same layer compete
// by priority: an active shot above the walk/run priority owns the body until it hands back.
#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"

namespace sk {

class Component;

class Motion {
public:
    enum class Kind { WalkRun, Shot, State };

    explicit Motion(const MotionDef& def)
        : name(def.name),
          kind(def.kind == "shot"    ? Kind::Shot
               : def.kind == "state" ? Kind::State
                                     : Kind::WalkRun),
          layer(def.layer),
          priority(def.priority),
          pivot(def.pivot),
          state(def.state),
          phase_(def.phase) {}

    const std::string name;
    const Kind kind;
    const int layer;
    int priority;
    bool pivot;            // walk/run: turn to the direction of travel rather than sidestep
    std::string state;     // fixed-state motions: the state they play
    Ref<Component> owner;  // whoever drives this motion (the player), for its handlers

    // The phase the next activation plays; selecting does not restart a running shot.
    void SelectPhase(int phase) { phase_ = phase; }
    int selectedPhase() const { return phase_; }
    // The phase the running shot plays (valid while active()).
    int activePhase() const { return activePhase_; }
    bool active() const { return active_; }
    bool isAction() const { return kind != Kind::WalkRun; }

private:
    friend class Locomotion;
    int phase_ = -1;
    int activePhase_ = -1;
    bool active_ = false;
    bool looping_ = false;
    float handBack_ = 0.0f;  // seconds of clip time
    std::uint32_t serial_ = 0;
};

}  // namespace sk
