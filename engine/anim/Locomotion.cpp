/*
 * Moves a character over the ground towards a target, turns it about the vertical axis and runs
 * action motions on the layers of its Animator. The setters only record what is wanted; Update
 * does the work each frame, in a fixed order: finished actions end, outside turns are noticed, the
 * position moves, the facing follows, and the results go to the animator parameters. Starting an
 * action stores the layer's state serial, and a changed serial later shows that something else was
 * played there. Every action ends through HandBack, which reports it to onDone_.
 */
#include "engine/anim/Locomotion.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Log.h"

namespace sk {

namespace {

// One NaN component would spread through distance and direction into the position, so targets are
// tested before they are stored.
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Brings an angle into -180 to 180, so that a difference of two yaws gives the shorter turn: 350
// becomes -10 and -190 becomes 170. fmod keeps the sign, hence the two corrections.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// Yaw of a rotation's forward axis about +y, degrees; 0 faces +z. nullopt-like NaN when the
// forward axis points straight up or down.
float YawOf(const glm::quat& q) {
    glm::vec3 f = q * glm::vec3(0, 0, 1);
    if (f.x * f.x + f.z * f.z < 1e-10f) return NAN;
    // With x as the first argument, a forward axis along +x gives 90 degrees, which matches the
    // turn about +y in ApplyYaw.
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

Animator* Locomotion::animator() const {
    return GetComponent<Animator>();
}

// --- motions ----------------------------------------------------------------------------

void Locomotion::EnsureMotions() {
    // Adds the motions of the current controller once and remembers that controller by address.
    // After a change of controller the existing motions stay, and only pairs of name and layer not
    // yet present are added. The unique_ptr keeps each Motion at its address while the vector
    // grows, so pointers from GetMotion survive.
    Animator* a = animator();
    const AnimatorController* ctl = a ? a->controller() : nullptr;
    if (!ctl || ctl == motionsFrom_) return;
    motionsFrom_ = ctl;
    for (auto& def : ctl->motions) {
        bool have = false;
        for (auto& m : motions_) have = have || (m->name == def.name && m->layer == def.layer);
        if (!have) motions_.push_back(std::make_unique<Motion>(def));
    }
}

const std::vector<std::unique_ptr<Motion>>& Locomotion::motions() {
    EnsureMotions();
    return motions_;
}

Motion* Locomotion::GetMotion(std::string_view name, int layer) {
    EnsureMotions();
    for (auto& m : motions_)
        if (m->name == name && m->layer == layer) return m.get();
    return nullptr;
}

// The controller's own motions are added first, so for the same name and layer the existing motion
// is returned and `def` is ignored.
Motion& Locomotion::AddMotion(const MotionDef& def) {
    EnsureMotions();
    for (auto& m : motions_)
        if (m->name == def.name && m->layer == def.layer) return *m;
    motions_.push_back(std::make_unique<Motion>(def));
    return *motions_.back();
}

// On equal priority the motion added first wins, because the comparison is strict. Does not call
// EnsureMotions, so the caller has to.
Motion* Locomotion::DominantWalkRun() const {
    Motion* best = nullptr;
    for (auto& m : motions_)
        if (m->kind == Motion::Kind::WalkRun && m->layer == 0 &&
            (!best || m->priority > best->priority))
            best = m.get();
    return best;
}

// ActivateMotion ends the other motions on a layer when it starts one, so the first active one
// found is the one in charge.
Motion* Locomotion::ActiveAction(int layer) const {
    for (auto& m : motions_)
        if (m->active_ && m->layer == layer) return m.get();
    return nullptr;
}

bool Locomotion::shotActive() const {
    for (auto& m : motions_)
        if (m->active_ && m->kind == Motion::Kind::Shot) return true;
    return false;
}

bool Locomotion::shotActive(int layer) const {
    for (auto& m : motions_)
        if (m->active_ && m->kind == Motion::Kind::Shot && m->layer == layer) return true;
    return false;
}

// Starts a motion in three stages: find its state, cross-fade to it, then take over the layer. A
// motion that is not an action has nothing to start and counts as a success. A missing layer or
// state is logged and gives false before any running motion is touched.
bool Locomotion::ActivateMotion(Motion* motion) {
    if (!motion) return false;
    if (!motion->isAction()) return true;
    Animator* a = animator();
    const AnimatorController* ctl = a ? a->controller() : nullptr;
    if (!ctl || motion->layer < 0 || motion->layer >= static_cast<int>(ctl->layers.size())) {
        Log::Warn("locomotion " + gameObject().name + ": no animator layer " +
                  std::to_string(motion->layer) + " for " + motion->name);
        return false;
    }
    const AnimLayerDef& layer = ctl->layers[motion->layer];
    // A shot finds its state by the selected phase number, a fixed motion by state name.
    int index = motion->kind == Motion::Kind::Shot ? layer.FindPhase(motion->phase_)
                                                   : layer.FindState(motion->state);
    if (index < 0) {
        Log::Warn("locomotion " + gameObject().name + ": no state for " + motion->name +
                  (motion->kind == Motion::Kind::Shot ? " phase " + std::to_string(motion->phase_)
                                                      : " state " + motion->state) +
                  " on layer " + std::to_string(motion->layer));
        return false;
    }
    const AnimStateDef& s = layer.states[index];
    if (motion->kind == Motion::Kind::Shot) {
        // One swing at a time: the follow-through of a shot on another layer ends now, so its
        // closing event cannot land inside the new swing's hit window.
        for (int l = 0; l < static_cast<int>(ctl->layers.size()); ++l) {
            // Only states with a phase number count as shots; other clips on other layers keep
            // playing.
            if (l == motion->layer || a->GetCurrentStateInfo(l).phase < 0) continue;
            if (Motion* other = ActiveAction(l)) HandBack(*other);
            const AnimLayerDef& def = ctl->layers[l];
            if (l == 0 && a->HasState(0, locomotionState))
                a->CrossFade(locomotionState, locomotionFade, 0);
            else if (l > 0)
                a->CrossFade(def.states[def.defaultState].name, locomotionFade, l);
        }
    }
    // The cross-fade comes before the bookkeeping: if it fails, the motion running on this layer
    // stays in charge.
    if (!a->CrossFade(s.name, s.fadeIn, motion->layer)) return false;
    // The motion it replaces on this layer is done.
    for (auto& m : motions_)
        if (m.get() != motion && m->active_ && m->layer == motion->layer) HandBack(*m);
    if (motion->active_) HandBack(*motion);  // a restart reports the earlier run as done
    motion->active_ = true;
    motion->activePhase_ = motion->kind == Motion::Kind::Shot ? motion->phase_ : -1;
    motion->looping_ = s.loop;
    // Kept in seconds. A clip of 1.2 seconds with handBack 0.9 gives control back at 0.9; without
    // handBack it does so at 1.2.
    motion->handBack_ = s.handBack >= 0.0f ? s.handBack : s.length;
    // Must be read after the CrossFade. An earlier serial would differ from the layer's new one,
    // and CheckActions would end the motion at the next Update.
    motion->serial_ = a->stateSerial(motion->layer);
    return true;
}

bool Locomotion::PlayMotion(std::string_view name, int layer) {
    return ActivateMotion(GetMotion(name, layer));
}

// Uses the first shot motion on the layer. The phase is selected before activation because
// ActivateMotion looks up the state by it.
bool Locomotion::PlayShot(int phase, int layer) {
    EnsureMotions();
    for (auto& m : motions_)
        if (m->kind == Motion::Kind::Shot && m->layer == layer) {
            m->SelectPhase(phase);
            return ActivateMotion(m.get());
        }
    Log::Warn("locomotion " + gameObject().name + ": no shot motion on layer " +
              std::to_string(layer));
    return false;
}

// Ends only the motion's claim on the layer. The clip itself plays on until ManageLayers or
// another motion replaces it.
void Locomotion::StopMotion(Motion* motion) {
    if (motion && motion->active_) HandBack(*motion);
}

// The flag is cleared before the callback, so a handler already sees the motion as inactive and
// may start it again.
void Locomotion::HandBack(Motion& m) {
    m.active_ = false;
    if (onDone_) onDone_(m);
}

// Ends actions whose state was replaced or whose hand-back time has come. Without an animator
// every active motion ends.
void Locomotion::CheckActions(Animator* a) {
    for (auto& m : motions_) {
        if (!m->active_) continue;
        if (!a || a->stateSerial(m->layer) != m->serial_) {  // someone played another state
            HandBack(*m);
            continue;
        }
        // A looping action has no end of its own: it runs until it is stopped or replaced, or
        // until walking takes the body back.
        if (m->looping_) continue;
        AnimatorStateInfo info = a->GetCurrentStateInfo(m->layer);
        // Normalised time times length gives seconds, the unit of handBack_: 0.75 in a clip of 1.2
        // seconds is 0.9. The small margin absorbs rounding.
        if (info.normalizedTime * info.length >= m->handBack_ - 1e-6f) HandBack(*m);
    }
}

// --- targets ----------------------------------------------------------------------------

void Locomotion::SetTargetPosition(const glm::vec3& position, float normalizedSpeed) {
    SetTargetPosition(position, normalizedSpeed, stopDistance_);
}

// A position that is not finite is refused and an earlier target stays in force. A speed that is
// not finite becomes 0: the target is kept, but the character does not move. The stop distance
// also applies to later calls that omit it.
void Locomotion::SetTargetPosition(const glm::vec3& position, float normalizedSpeed,
                                   float stopDistance) {
    if (!Finite(position)) {
        Log::Warn("locomotion " + gameObject().name + ": target position is not a number");
        return;
    }
    target_ = position;
    normalizedSpeed_ =
        std::isfinite(normalizedSpeed) ? std::clamp(normalizedSpeed, 0.0f, 1.0f) : 0.0f;
    SetStopDistance(stopDistance);
    hasTarget_ = true;
    reached_ = false;
}

void Locomotion::SetStopDistance(float distance) {
    stopDistance_ = std::isfinite(distance) ? std::max(0.0f, distance) : 0.0f;
}

// Clears reached_ as well, so giving up a target does not look like arriving.
void Locomotion::ClearTarget() {
    hasTarget_ = false;
    reached_ = false;
}

// --- facing -----------------------------------------------------------------------------

float Locomotion::CurrentYaw() const {
    float y = YawOf(transform().rotation());
    return std::isfinite(y) ? y : appliedYaw_;
}

// Replaces the whole rotation, so pitch and roll are lost. appliedYaw_ must be updated along with
// it, or Update would take the turn for someone else's.
void Locomotion::ApplyYaw(float yaw) {
    transform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    appliedYaw_ = yaw;
}

// Reduces the rotation to its yaw. A rotation without a usable yaw is ignored and the earlier
// target stays.
void Locomotion::SetTargetRotation(const glm::quat& rotation) {
    float y = YawOf(rotation);
    if (!std::isfinite(y) || !std::isfinite(glm::length(rotation)) || glm::length(rotation) < 1e-6f)
        return;
    SetTargetRotation(y);
}

void Locomotion::SetTargetRotation(float yawDegrees) {
    if (!std::isfinite(yawDegrees)) return;
    targetYaw_ = WrapDegrees(yawDegrees);
    hasTargetRotation_ = true;
    // The rest facing follows the target, so Update arrives at the same yaw whether it reads
    // targetYaw_ or restYaw_.
    restYaw_ = targetYaw_;
    restKnown_ = true;
}

// Turns at once, without turnSpeed, and keeps pitch and roll. The division makes the quaternion
// unit length, as a rotation must be. A target rotation set earlier remains, and Update turns back
// towards it.
void Locomotion::SetRotation(const glm::quat& rotation) {
    float len = glm::length(rotation);
    if (!std::isfinite(len) || len < 1e-6f) return;
    transform().SetRotation(rotation / len);
    float y = YawOf(rotation);
    if (std::isfinite(y)) {
        restYaw_ = y;
        appliedYaw_ = y;
        restKnown_ = true;
    }
}

// Turns the shorter way by at most turnSpeed * dt. From 170 to -170 the difference of -340 wraps
// to 20, so the turn goes up through 180. Once the rest fits in one step the desired yaw is set
// exactly, which avoids swinging around it.
void Locomotion::Face(float desiredYaw, float dt) {
    float current = CurrentYaw();
    float diff = WrapDegrees(desiredYaw - current);
    if (std::fabs(diff) < 1e-3f) return;
    float step = std::max(0.0f, turnSpeed) * dt;
    ApplyYaw(std::fabs(diff) <= step ? desiredYaw : current + (diff > 0 ? step : -step));
}

// --- frame ------------------------------------------------------------------------------

float Locomotion::SpeedMultiplier(Animator* a) const {
    if (!a || speedParameter.empty() || !a->HasParameter(speedParameter)) return 1.0f;
    float m = a->GetFloat(speedParameter);
    return std::isfinite(m) && m > 0.0f ? m : 0.0f;
}

void Locomotion::Update() {
    float dt = time().deltaTime;
    // A bad frame time counts as 0, which skips the movement below and with it the division by dt.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    EnsureMotions();
    Animator* a = animator();
    // Runs before the movement, so an action that has just finished no longer holds the body in
    // this frame.
    CheckActions(a);

    // Someone else turned the character: that is its rest facing now.
    float yawNow = CurrentYaw();
    // The yaw goes through a quaternion and back, so a difference up to 0.01 degrees is taken as
    // rounding. Wrapping makes 188 and -172 count as equal.
    if (!restKnown_ || std::fabs(WrapDegrees(yawNow - appliedYaw_)) > 1e-2f) {
        restYaw_ = hasTargetRotation_ ? targetYaw_ : yawNow;
        appliedYaw_ = yawNow;
        restKnown_ = true;
    }

    Motion* walk = DominantWalkRun();
    int walkPriority = walk ? walk->priority : INT_MIN;
    glm::vec3 pos = transform().position();
    // Height is left out: a target on another level is reached once the character stands above or
    // below it, and its own y is kept.
    glm::vec3 delta(target_.x - pos.x, 0.0f, target_.z - pos.z);
    float distance = glm::length(delta);
    bool wantsMove = hasTarget_ && distance > stopDistance_;

    bool held = false;
    if (Motion* body = ActiveAction(0); body && wantsMove) {
        // A one-shot action of higher priority keeps the character in place, and the target waits
        // until it ends. With walk priority 5, an action of 10 holds, while one of 5 or a looping
        // one gives way.
        if (body->priority > walkPriority && !body->looping_)
            held = true;
        else
            HandBack(*body);  // the walk/run takes the body back
    }

    velocity_ = glm::vec3(0.0f);
    moving_ = false;
    if (hasTarget_ && !wantsMove) {
        hasTarget_ = false;
        reached_ = true;
    } else if (wantsMove && !held && dt > 0.0f) {
        float speed = std::max(0.0f, maxSpeed) * normalizedSpeed_ * SpeedMultiplier(a);
        float step = std::min(speed * dt, distance);  // never past the target
        if (step > 0.0f && distance > 1e-6f) {
            glm::vec3 dir = delta / distance;
            transform().SetPosition(glm::vec3(pos.x + dir.x * step, pos.y, pos.z + dir.z * step));
            // Taken from the step really made, so a last step cut short reports a lower speed. At
            // 3 units per second and dt 0.02 a full step is 0.06; with only 0.03 left the velocity
            // is 1.5.
            velocity_ = dir * (step / dt);
            moving_ = true;
            float left = distance - step;
            // Arrival is noted in the same frame as the last step, not one Update later.
            if (left <= stopDistance_ || left <= 1e-5f) {
                hasTarget_ = false;
                reached_ = true;
            }
        }
    }

    float desired = hasTargetRotation_ ? targetYaw_ : restYaw_;
    // A pivoting walk/run faces its direction of travel. Otherwise the character keeps its facing
    // and sidesteps.
    if (moving_ && walk && walk->pivot)
        desired = glm::degrees(std::atan2(velocity_.x, velocity_.z));
    Face(desired, dt);

    if (a) {
        // Leaves normalizedSpeed_ out, so a target speed of 0.5 shows up as an input magnitude
        // near 0.5, whatever maxSpeed is.
        float top = std::max(0.0f, maxSpeed) * SpeedMultiplier(a);
        // Turns the velocity into the character's own frame: x is sideways, z is forward. Facing
        // +x and moving along +x at 3 of 6 gives inputs 0 and 0.5. It needs the rotation that Face
        // has just applied.
        glm::vec3 local = glm::inverse(transform().rotation()) * velocity_;
        float ix = top > 0.0f ? local.x / top : 0.0f;
        float iy = top > 0.0f ? local.z / top : 0.0f;
        a->SetFloat(kInputX, std::isfinite(ix) ? ix : 0.0f);
        a->SetFloat(kInputY, std::isfinite(iy) ? iy : 0.0f);
        a->SetFloat(kInputMagnitude,
                    std::isfinite(ix) && std::isfinite(iy) ? std::hypot(ix, iy) : 0.0f);
        a->SetFloat(kSpeed, glm::length(velocity_));
        ManageLayers(a);
    }
}

// Brings layers without an active action back to their resting state, each by one cross-fade when
// its condition is met.
void Locomotion::ManageLayers(Animator* a) {
    const AnimatorController* ctl = a->controller();
    if (!ctl) return;
    // Base layer: walking needs the locomotion state; a finished clip returns to it.
    if (!ActiveAction(0) && a->HasState(0, locomotionState)) {
        AnimatorStateInfo info = a->GetCurrentStateInfo(0);
        if (info.valid && info.name != locomotionState &&
            (moving_ || (!info.loop && info.normalizedTime >= 1.0f)))
            a->CrossFade(locomotionState, locomotionFade, 0);
    }
    // Upper layers this controller plays motions on: a finished clip returns to the default.
    for (int l = 1; l < static_cast<int>(ctl->layers.size()); ++l) {
        bool used = false;
        // Layers on which no action motion plays are left alone, as other code may be driving
        // them.
        for (auto& m : motions_) used = used || (m->isAction() && m->layer == l);
        if (!used || ActiveAction(l)) continue;
        AnimatorStateInfo info = a->GetCurrentStateInfo(l);
        const AnimLayerDef& def = ctl->layers[l];
        const std::string& rest = def.states[def.defaultState].name;
        // The default state itself is left out, so it is not restarted every frame once it has
        // ended.
        if (info.valid && info.name != rest && !info.loop && info.normalizedTime >= 1.0f)
            a->CrossFade(rest, locomotionFade, l);
    }
}

}  // namespace sk
