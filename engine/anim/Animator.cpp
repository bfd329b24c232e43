/*
 * Runs an animator's clock and state machine and turns the result into weighted clip samples. Each
 * Update passes the frame time to Advance, which for each layer moves the normalised time, fires
 * the events that were crossed and then looks for a transition to take; the IK pass runs after the
 * last layer. Play, CrossFade and transitions all change state through Enter. Handlers may call
 * back in at these points, so the code compares the layer's serial and the animator's epoch_ after
 * a call to learn whether its state or controller is still there. GetPose reads the outcome and
 * changes no clock.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"

namespace sk {

namespace {

// More passes than this in one frame are not worth firing one by one.
constexpr double kMaxPassesPerFrame = 1000.0;

// Drops the completed passes: 2.25 becomes 0.25.
double Wrap01(double t) {
    return t - std::floor(t);
}

float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

// --- controller -------------------------------------------------------------------------

bool Animator::SetController(std::string_view path) {
    // The path is stored before loading, so it is kept even when Load fails; in that case the
    // controller already in place stays as it was.
    controllerPath_ = std::string(path);
    auto ctl = AnimatorController::Load(engine(), path);
    if (!ctl) return false;
    SetController(std::move(ctl));
    return true;
}

// Restarts each layer in its default state. The epoch rises first, so that a dispatch further up
// the call stack sees the swap and stops using its layer references and state pointers. The
// controller must be assigned before ResetParameters, which reads the new declarations from it. A
// null controller leaves no layers but keeps the parameters.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    ++epoch_;
    controller_ = std::move(controller);
    ResetParameters();
    layers_.clear();
    if (!controller_) return;
    for (auto& def : controller_->layers) {
        Layer l;
        l.current = def.defaultState;
        // Marks the entry time as not yet played, so an event at exactly 0 fires in the first
        // Advance.
        l.fresh = true;
        l.weight = def.weight;
        layers_.push_back(l);
    }
}

std::uint32_t Animator::NextLayout() {
    // Shared by all animators in the process. Relaxed order is enough because only the uniqueness
    // of the number matters; it guards no other data.
    static std::atomic<std::uint32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Rebuilds the list with the declared parameters first and the remaining old ones after them. For
// a name found in both, the type comes from the declaration and the value from the old entry.
// Positions can shift here, so the layout number changes and callers must look up their ids again.
void Animator::ResetParameters() {
    paramLayout_ = NextLayout();
    // Values set before the controller arrived survive; declared defaults fill the rest.
    std::vector<Param> old = std::move(params_);
    params_.clear();
    if (controller_)
        for (auto& d : controller_->parameters) params_.push_back({d.name, d.type, d.value});
    for (auto& p : old) {
        if (Param* q = FindParam(p.name))
            q->value = p.value;
        else
            params_.push_back(p);
    }
}

void Animator::Awake() {
    // The copy matters: SetController takes a view and overwrites controllerPath_ before it uses
    // that view again, so a view of the member itself would be left dangling.
    if (!controller_ && !controllerPath_.empty()) SetController(std::string(controllerPath_));
}

void Animator::Update() {
    Advance(useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime);
}

// --- parameters -------------------------------------------------------------------------

Animator::Param* Animator::FindParam(std::string_view name) {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Param* Animator::FindParam(std::string_view name) const {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

// An existing parameter keeps its type whatever the caller asks for. The reference points into
// params_ and holds only until the next parameter is added, so the setters write through it at
// once.
Animator::Param& Animator::ParamFor(std::string_view name, AnimParamType type) {
    if (Param* p = FindParam(name)) return *p;
    paramLayout_ = NextLayout();
    params_.push_back({std::string(name), type, 0.0});
    return params_.back();
}

void Animator::SetFloat(std::string_view name, float value) {
    Param& p = ParamFor(name, AnimParamType::Float);
    // A float written to an Int parameter loses its fraction toward zero: 2.7 is stored as 2 and
    // -2.7 as -2. NaN and infinity are stored as 0, which keeps them out of the blend and
    // condition arithmetic.
    p.value = p.type == AnimParamType::Int ? std::trunc(Finite(value, 0.0f)) : Finite(value, 0.0f);
}
void Animator::SetInteger(std::string_view name, int value) {
    ParamFor(name, AnimParamType::Int).value = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    ParamFor(name, AnimParamType::Bool).value = value ? 1.0 : 0.0;
}
void Animator::SetTrigger(std::string_view name) {
    ParamFor(name, AnimParamType::Trigger).value = 1.0;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name)) p->value = 0.0;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name);
    return p ? static_cast<float>(p->value) : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name);
    return p ? static_cast<int>(p->value) : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->value != 0.0;
}
bool Animator::HasParameter(std::string_view name) const {
    return FindParam(name) != nullptr;
}
int Animator::ParameterId(std::string_view name) const {
    const Param* p = FindParam(name);
    // The id is the position in params_, which is why it is only good for one layout.
    return p ? static_cast<int>(p - params_.data()) : -1;
}
float Animator::GetFloat(int id) const {
    return id >= 0 && id < static_cast<int>(params_.size())
               ? static_cast<float>(params_[static_cast<std::size_t>(id)].value)
               : 0.0f;
}

// --- layers and states ------------------------------------------------------------------

const AnimStateDef* Animator::State(int layer, int state) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return nullptr;
    auto& states = controller_->layers[layer].states;
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    return &states[state];
}

int Animator::GetLayerIndex(std::string_view name) const {
    return controller_ ? controller_->FindLayer(name) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

// Non-finite weights become 0 before the clamp, since std::clamp would let NaN through. An unknown
// layer is ignored.
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount())
        layers_[layer].weight = std::clamp(Finite(weight, 0.0f), 0.0f, 1.0f);
}

bool Animator::HasState(int layer, std::string_view state) const {
    return ResolveLayer(state, layer) >= 0;
}

std::uint32_t Animator::stateSerial(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[layer].serial : 0;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].previous >= 0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= layerCount()) return info;
    const AnimStateDef* s = State(layer, layers_[layer].current);
    if (!s) return info;
    info.valid = true;
    info.name = s->name;
    info.nameHash = s->hash;
    info.normalizedTime = static_cast<float>(layers_[layer].time);
    info.length = StateLength(*s);
    info.loop = s->loop;
    info.speed = StateSpeed(*s) * std::max(0.0f, speed);
    info.phase = s->phase;
    return info;
}

// Never negative, so time does not run backwards. An undeclared speed parameter reads as 0 and
// therefore holds the state still.
float Animator::StateSpeed(const AnimStateDef& s) const {
    float v = s.speed;
    if (!s.speedParam.empty()) v *= GetFloat(s.speedParam);
    return std::isfinite(v) ? std::max(0.0f, v) : 0.0f;
}

// Fills w with one weight per blend clip, adding up to 1 apart from rounding. With no clips w is
// left empty.
void Animator::BlendWeights(const AnimStateDef& s, std::vector<float>& w) const {
    std::size_t n = s.blend.size();
    w.assign(n, 0.0f);
    if (n == 0) return;
    float x = GetFloat(s.blendX);
    if (s.blendY.empty()) {
        // 1D: linear between the two neighbouring thresholds.
        std::vector<std::size_t>& order = orderScratch_;
        order.resize(n);
        std::iota(order.begin(), order.end(), 0);
        // Sorts indices rather than clips, because the definition is const and w must stay in the
        // definition's order. Outside the range of thresholds the nearest end clip takes the full
        // weight.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return s.blend[a].x < s.blend[b].x; });
        if (x <= s.blend[order.front()].x) {
            w[order.front()] = 1.0f;
        } else if (x >= s.blend[order.back()].x) {
            w[order.back()] = 1.0f;
        } else {
            for (std::size_t k = 0; k + 1 < n; ++k) {
                float a = s.blend[order[k]].x, b = s.blend[order[k + 1]].x;
                if (x >= a && x <= b) {
                    // With thresholds 2 and 6 and x = 3, u is 0.25, so the lower clip gets 0.75
                    // and the upper one 0.25.
                    float u = b > a ? (x - a) / (b - a) : 0.5f;
                    w[order[k]] = 1.0f - u;
                    w[order[k + 1]] = u;
                    break;
                }
            }
        }
        return;
    }
    // 2D: inverse square distance to each clip's point; a point hit exactly takes it all.
    float y = GetFloat(s.blendY);
    float sum = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        float dx = x - s.blend[i].x, dy = y - s.blend[i].y;
        float d2 = dx * dx + dy * dy;
        // Also keeps the division below away from zero. Weights already written for earlier clips
        // have to be cleared before this one takes everything.
        if (d2 < 1e-8f) {
            std::fill(w.begin(), w.end(), 0.0f);
            w[i] = 1.0f;
            return;
        }
        w[i] = 1.0f / d2;
        sum += w[i];
    }
    // Squared distances of 1 and 4 give raw weights 1 and 0.25, which become 0.8 and 0.2 after
    // dividing by their sum of 1.25.
    for (auto& v : w) v = sum > 0.0f ? v / sum : 1.0f / static_cast<float>(n);
}

// A blend's length is the weighted mean of its clips, so it changes with the blend parameters:
// weights 0.75 and 0.25 on clips of 1 s and 2 s give 1.25 s. The lower bound keeps Advance from
// dividing by zero for a blend. This overwrites blendScratch_, so weights held there do not
// survive the call.
float Animator::StateLength(const AnimStateDef& s) const {
    if (s.blend.empty()) return s.length;
    std::vector<float>& w = blendScratch_;
    BlendWeights(s, w);
    float len = 0.0f;
    for (std::size_t i = 0; i < w.size(); ++i) len += w[i] * s.blend[i].length;
    return std::max(len, 1e-4f);
}

// A negative layer searches from layer 0 upwards and returns the first match; otherwise only the
// given layer is tried. The result is -1 when the state is not found.
int Animator::ResolveLayer(std::string_view state, int layer) const {
    if (!controller_) return -1;
    if (layer >= 0)
        return layer < layerCount() && controller_->layers[layer].FindState(state) >= 0 ? layer
                                                                                        : -1;
    for (int i = 0; i < layerCount(); ++i)
        if (controller_->layers[i].FindState(state) >= 0) return i;
    return -1;
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    return CrossFade(state, 0.0f, layer, normalizedTime);
}

bool Animator::CrossFade(std::string_view state, float duration, int layer, float normalizedTime) {
    int l = ResolveLayer(state, layer);
    if (l < 0) {
        Log::Debug("animator " + gameObject().name + ": no state " + std::string(state));
        return false;
    }
    int index = controller_->layers[l].FindState(state);
    float nt = std::max(0.0f, Finite(normalizedTime, 0.0f));
    // The guard is asked before anything is changed, so a refusal leaves time, fade and serial
    // untouched.
    if (index == layers_[l].current && replayGuard_ && !replayGuard_(GetCurrentStateInfo(l), l, nt))
        return false;
    return Enter(l, index, nt, std::max(0.0f, Finite(duration, 0.0f)));
}

// Switches the layer to the new state first and fires the old state's exit events last, so their
// handlers already see the new state and may play yet another one. The old time and fresh flag are
// copied beforehand because the layer's fields are overwritten. A handler may also swap the
// controller, which clears layers_, so L must not be used after FireExitEvents.
bool Animator::Enter(int layer, int state, float normalizedTime, float fadeDuration) {
    Layer& L = layers_[layer];
    int oldState = L.current;
    double oldTime = L.time;
    bool oldFresh = L.fresh;
    const AnimStateDef* old = State(layer, oldState);
    if (fadeDuration > 0.0f && old && !old->empty()) {
        // Only one outgoing state is kept. Entering during a running fade drops the state that was
        // fading out and fades from the one that was current.
        L.previous = oldState;
        L.previousTime = oldTime;
        L.fade = 0.0f;
        L.fadeDuration = fadeDuration;
    } else {
        L.previous = -1;
    }
    L.current = state;
    L.time = normalizedTime;
    L.fresh = true;
    // Rises even when the same state is entered again, which is how a replay is told apart from a
    // state that simply went on.
    ++L.serial;
    if (old) FireExitEvents(layer, oldState, oldTime, oldFresh);
    return true;
}

// --- events -----------------------------------------------------------------------------

void Animator::RegisterEvent(std::string name, EventHandler handler) {
    for (auto& [n, h] : handlers_)
        if (n == name) {
            h = std::move(handler);
            return;
        }
    handlers_.emplace_back(std::move(name), std::move(handler));
}

void Animator::UnregisterEvent(std::string_view name) {
    std::erase_if(handlers_, [&](const auto& p) { return p.first == name; });
}

void Animator::Fire(int layer, const AnimStateDef& s, const AnimEventDef& e) {
    EventHandler handler;
    for (auto& [n, h] : handlers_)
        if (n == e.name) handler = h;  // a copy: the handler may re-register itself
    // Covers both a name nobody registered and one registered with an empty function, which would
    // throw if called.
    if (!handler) return;
    // The event holds its own strings, so a handler can still read them after it has replaced the
    // controller.
    AnimEvent ev;
    ev.name = e.name;
    ev.state = s.name;
    ev.layer = layer;
    ev.normalizedTime = e.normalizedTime;
    ev.floatParameter = e.floatParameter;
    ev.intParameter = e.intParameter;
    ev.stringParameter = e.stringParameter;
    handler(ev);
}

// Fires the current state's events between from and to. The start is normally excluded because the
// previous frame already included it as its end; a freshly entered state includes it, otherwise an
// event at the entry time would be missed.
void Animator::FireEvents(int layer, double from, double to, bool inclusiveFrom) {
    const AnimStateDef* s = State(layer, layers_[layer].current);
    if (!s || s->events.empty() || to < from) return;
    std::uint32_t serial = layers_[layer].serial, epoch = epoch_;
    auto inRange = [&](double t) { return (inclusiveFrom ? t >= from : t > from) && t <= to; };
    // A loop going from 0.9 to 2.1 visits passes 0, 1 and 2, so an event at 0.5 is tested at 0.5,
    // 1.5 and 2.5 and fires once, at 1.5. A state that does not loop has only pass 0.
    double firstPass = s->loop ? std::floor(from) : 0.0;
    double lastPass = s->loop ? std::floor(to) : 0.0;
    // Keeps the latest passes: going from 0.5 to 2000.3 starts at pass 1000 instead of 0.
    if (lastPass - firstPass > kMaxPassesPerFrame) firstPass = lastPass - kMaxPassesPerFrame;
    for (double k = firstPass; k <= lastPass; k += 1.0) {
        for (auto& e : s->events) {
            if (!inRange(k + e.normalizedTime)) continue;
            // Handlers see the clock at their own event, and a cut there loses what follows.
            layers_[layer].time = k + e.normalizedTime;
            Fire(layer, *s, e);
            // A handler that played another state or swapped the controller ends this pass.
            if (epoch != epoch_ || serial != layers_[layer].serial) return;
        }
    }
    // Puts the clock back to the end of the frame after the handlers saw it at their events. The
    // early return above skips this, as the time then belongs to the newly entered state.
    layers_[layer].time = to;
}

// Fires the events marked onExit that the state had not yet reached in its current pass. Leaving a
// loop at 2.4 gives position 0.4: an event at 0.8 still fires, one at 0.3 does not. If the state
// was left before its first advance, an event exactly at the entry time has not fired either and
// counts as not reached.
void Animator::FireExitEvents(int layer, int state, double time, bool fresh) {
    const AnimStateDef* s = State(layer, state);
    if (!s) return;
    double pos = s->loop ? Wrap01(time) : time;
    std::uint32_t epoch = epoch_;
    for (auto& e : s->events) {
        if (!e.onExit) continue;
        bool reached = fresh ? e.normalizedTime < pos : e.normalizedTime <= pos;
        if (reached) continue;
        Fire(layer, *s, e);
        // Only a controller swap stops the loop, since s points into the controller. A handler
        // that plays another state does not, because the remaining events belong to the state
        // already left.
        if (epoch != epoch_) return;
    }
}

// --- transitions ------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimTransitionDef& t) const {
    for (auto& c : t.conditions) {
        const Param* p = FindParam(c.param);
        double v = p ? p->value : 0.0;
        bool ok = false;
        switch (c.op) {
            case AnimCondition::IsTrue:
                ok = v != 0.0;
                break;
            case AnimCondition::IsFalse:
                ok = v == 0.0;
                break;
            case AnimCondition::Eq:
                ok = v == c.value;
                break;
            case AnimCondition::Ne:
                ok = v != c.value;
                break;
            case AnimCondition::Lt:
                ok = v < c.value;
                break;
            case AnimCondition::Gt:
                ok = v > c.value;
                break;
            case AnimCondition::Le:
                ok = v <= c.value;
                break;
            case AnimCondition::Ge:
                ok = v >= c.value;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimTransitionDef& t) {
    for (auto& c : t.conditions)
        if (Param* p = FindParam(c.param); p && p->type == AnimParamType::Trigger) p->value = 0.0;
}

// Tells whether this frame allows the exit. A negative exit time sets no time limit. For a state
// that does not loop, or an exit time of 1 or more, the exit stays open once the time is reached.
bool Animator::ExitTimeReached(const AnimStateDef& s, float exitTime, double from, double to,
                               bool inclusiveFrom) const {
    if (exitTime < 0.0f) return true;
    if (!s.loop || exitTime >= 1.0f) return to >= exitTime;
    // A loop offers its exit once per pass, at the moment it crosses the exit time.
    double k = std::floor(to - exitTime);
    double crossing = k + exitTime;
    return crossing >= 0.0 && (inclusiveFrom ? crossing >= from : crossing > from) &&
           crossing <= to;
}

// Takes at most one transition: the any-state list goes first, then the state's own, and within a
// list the first match wins.
bool Animator::CheckTransitions(int layer, double from, double to, bool inclusiveFrom) {
    Layer& L = layers_[layer];
    const AnimStateDef* s = State(layer, L.current);
    if (!s) return false;
    auto& def = controller_->layers[layer];
    auto tryTake = [&](const AnimTransitionDef& t) {
        if (!ExitTimeReached(*s, t.exitTime, from, to, inclusiveFrom) || !ConditionsHold(t))
            return false;
        // Triggers are cleared only by a transition that is taken, so an unused one stays set for
        // later frames. Clearing comes before Enter so that a trigger set again by an exit handler
        // is kept. Parameters belong to the whole animator, so a trigger used up by one layer is
        // gone for the layers after it.
        ConsumeTriggers(t);
        Enter(layer, t.toIndex, std::max(0.0f, t.offset), t.duration);
        return true;
    };
    for (auto& t : def.anyState) {
        if (t.toIndex == L.current && !t.canTransitionToSelf) continue;
        if (tryTake(t)) return true;
    }
    for (auto& t : s->transitions)
        if (tryTake(t)) return true;
    return false;
}

// --- time -------------------------------------------------------------------------------

void Animator::Advance(float dt) {
    // A zero, negative or non-finite step moves no state, but the IK pass below still runs.
    if (controller_ && std::isfinite(dt) && dt > 0.0f) {
        float scaled = dt * std::max(0.0f, Finite(speed, 0.0f));
        std::uint32_t epoch = epoch_;
        for (int i = 0; i < layerCount(); ++i) {
            Layer& L = layers_[i];
            if (L.previous >= 0) {
                // The outgoing state keeps moving at its own speed so that its pose does not
                // freeze, but its events no longer fire.
                if (const AnimStateDef* p = State(i, L.previous))
                    L.previousTime += scaled * StateSpeed(*p) / StateLength(*p);
                // The fade runs in animator time, unaffected by the states' speeds: a scaled step
                // of 0.1 s in a 0.4 s fade adds 0.25.
                L.fade += L.fadeDuration > 0.0f ? scaled / L.fadeDuration : 1.0f;
                if (L.fade >= 1.0f) L.previous = -1;
            }
            const AnimStateDef* s = State(i, L.current);
            if (!s) continue;
            double from = L.time;
            // Seconds become a share of the state's length: 0.1 s at state speed 2 on a 0.5 s clip
            // moves the time by 0.4.
            double to = from + static_cast<double>(scaled * StateSpeed(*s) / StateLength(*s));
            bool inclusive = L.fresh;
            // Time and flag are written before the events fire. A handler may enter another state,
            // and writing them afterwards would overwrite that state's start.
            L.time = to;
            L.fresh = false;
            std::uint32_t serial = L.serial;
            FireEvents(i, from, to, inclusive);  // leaves the time at `to` unless cut
            // After a swap layers_ has been rebuilt and L is dangling. The epoch has to be tested
            // before the serial, because the new layers count from 0 again and may not include
            // this index.
            if (epoch != epoch_) return;
            // from and to describe the state that was left, so they must not be used to test the
            // new state's transitions.
            if (serial != layers_[i].serial) continue;  // a handler changed the state
            CheckTransitions(i, from, to, inclusive);
            if (epoch != epoch_) return;
        }
    }
    if (ikPass_) ikPass_(*this);
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    auto c = [](float v) { return std::clamp(Finite(v, 0.0f), 0.0f, 1.0f); };
    lookAt_.weight = c(weight);
    lookAt_.bodyWeight = c(bodyWeight);
    lookAt_.headWeight = c(headWeight);
    lookAt_.eyesWeight = c(eyesWeight);
    lookAt_.clampWeight = c(clampWeight);
}

// --- pose -------------------------------------------------------------------------------

void Animator::AddSamples(const AnimStateDef& s, double time, float weight,
                          AnimLayerPose& out) const {
    if (s.empty() || weight <= 0.0f) return;
    // A loop wraps, so 2.25 samples at 0.25; other states hold at 1 after their end. All clips of
    // a blend share this normalised time, which keeps clips of different lengths in step.
    float nt = static_cast<float>(s.loop ? Wrap01(time) : std::clamp(time, 0.0, 1.0));
    if (s.blend.empty()) {
        out.clips.push_back({s.clip, nt * s.length, nt, weight});
        return;
    }
    std::vector<float>& w = blendScratch_;
    BlendWeights(s, w);
    for (std::size_t i = 0; i < w.size(); ++i)
        if (w[i] > 0.0f)
            out.clips.push_back({s.blend[i].clip, nt * s.blend[i].length, nt, weight * w[i]});
}

AnimatorPose Animator::GetPose() const {
    AnimatorPose pose;
    GetPose(pose);
    return pose;
}

// Rewrites every field it finds in the caller's pose, since a reused one still holds the last
// frame. Clearing clips keeps its capacity, which spares an allocation.
void Animator::GetPose(AnimatorPose& pose) const {
    pose.lookAt = lookAt_;
    pose.layers.resize(static_cast<std::size_t>(layerCount()));
    for (int i = 0; i < layerCount(); ++i) {
        const Layer& L = layers_[i];
        const AnimLayerDef& def = controller_->layers[i];
        AnimLayerPose& lp = pose.layers[static_cast<std::size_t>(i)];
        lp.layer = def.name;
        lp.mask = def.mask;
        lp.weight = L.weight;
        lp.state = {};
        lp.normalizedTime = 0.0f;
        lp.mirror = false;
        lp.clips.clear();
        const AnimStateDef* s = State(i, L.current);
        const AnimStateDef* p = State(i, L.previous);
        // Splits the layer between the two states: at fade 0.25 the current state's samples share
        // 0.25 and the outgoing ones 0.75. Without an outgoing state the current one gets
        // everything.
        float fade = p ? std::clamp(L.fade, 0.0f, 1.0f) : 1.0f;
        if (s) {
            lp.state = s->name;
            lp.normalizedTime = static_cast<float>(L.time);
            lp.mirror = !s->mirrorParam.empty() && GetBool(s->mirrorParam);
            AddSamples(*s, L.time, fade, lp);
        }
        if (p) AddSamples(*p, L.previousTime, 1.0f - fade, lp);
    }
}

}  // namespace sk
