// Plays an animation controller on its object: named parameters, one current state per layer
// with its normalised time, cross-fades, transitions, key-frame events that call named
// handlers, and the look-at request. It produces no bones itself: GetPose() tells a renderer
// which clips to sample at which times and weights, and headless it only keeps time.
//
// Time: every Update advances by the game's scaled frame time (or the real one, for
// interface animations) times `speed`, times the state's speed and its speed parameter.
// Events fire exactly once per pass of their time, in time order, also when one frame jumps
// over several of them or over a loop's wrap.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace sk {

struct AnimEvent {
    std::string name;
    std::string state;
    int layer = 0;
    float normalizedTime = 0.0f;  // the event's time in its clip
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

struct AnimatorStateInfo {
    std::string name;
    std::uint32_t nameHash = 0;
    // Unwrapped: a loop counts its passes (2.25 = a quarter into the third pass); a clip
    // that has ended keeps growing past 1 while it holds its last frame.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;  // effective speed this frame (state × parameter × animator)
    int phase = -1;
    bool valid = false;

    bool IsName(std::string_view n) const { return valid && name == n; }
};

struct AnimLookAt {
    glm::vec3 position{0.0f};
    float weight = 0.0f;
    float bodyWeight = 0.0f;
    float headWeight = 1.0f;
    float eyesWeight = 0.0f;
    float clampWeight = 0.5f;
};

// What the rig should show this frame. Names point into the controller and stay valid while
// the animator keeps it.
struct AnimClipSample {
    std::string_view clip;
    float time = 0.0f;            // seconds into the clip (wrapped for loops, held at the end)
    float normalizedTime = 0.0f;  // 0 … 1
    float weight = 0.0f;          // share of the layer; a layer's samples sum to at most 1
};

struct AnimLayerPose {
    std::string_view layer;
    std::string_view mask;
    float weight = 0.0f;
    std::string_view state;
    float normalizedTime = 0.0f;
    bool mirror = false;
    std::vector<AnimClipSample> clips;
};

struct AnimatorPose {
    std::vector<AnimLayerPose> layers;
    AnimLookAt lookAt;
};

class Animator : public Component {
public:
    Animator() = default;
    // Loads the controller from resources when the object comes alive ("animation/player").
    explicit Animator(std::string controllerPath) : controllerPath_(std::move(controllerPath)) {}

    float speed = 1.0f;
    bool useUnscaledTime = false;  // interface animations run on real time

    bool SetController(std::string_view path);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    // The same, shared: keeps the names a pose points into alive.
    const std::shared_ptr<const AnimatorController>& sharedController() const {
        return controller_;
    }

    // Parameters. Setting an undeclared name declares it with that type.
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // A parameter by number, for callers reading it every frame: the number of a declared
    // name (-1 when undeclared) stays good while parameterLayout() stays the same.
    int ParameterId(std::string_view name) const;
    float GetFloat(int id) const;
    // Changes whenever a parameter is declared or the set is rebuilt; never repeats, also
    // across animators.
    std::uint32_t parameterLayout() const { return paramLayout_; }

    // Layers and states.
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, std::string_view state) const;
    // Counts the states entered on a layer: lets a caller notice its state was replaced.
    std::uint32_t stateSerial(int layer) const;

    // Plays a state at once. layer -1: the first layer that has it. False when no such
    // state exists or the replay guard refused.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    // Blends from the current state into this one over duration seconds; the new state is
    // current at once (GetCurrentStateInfo reports it) while the old one fades out.
    bool CrossFade(std::string_view state, float duration, int layer = -1,
                   float normalizedTime = 0.0f);

    // Key-frame events call the handler registered under their name; events without a
    // handler are skipped. One handler per name; registering again replaces it.
    using EventHandler = std::function<void(const AnimEvent&)>;
    void RegisterEvent(std::string name, EventHandler handler);
    void UnregisterEvent(std::string_view name);

    // Asked when Play or CrossFade targets the state already current on that layer (for
    // example a finished clip started again at its end); returning false refuses the replay.
    // Without a guard a replay restarts the state.
    using ReplayGuard = std::function<bool(const AnimatorStateInfo& current, int layer,
                                           float requestedNormalizedTime)>;
    void SetReplayGuard(ReplayGuard guard) { replayGuard_ = std::move(guard); }

    // Look-at: kept until changed; the rig turns body, head and eyes toward the position.
    void SetLookAtPosition(const glm::vec3& position) { lookAt_.position = position; }
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                         float eyesWeight = 0.0f, float clampWeight = 0.5f);
    const AnimLookAt& lookAt() const { return lookAt_; }
    // Runs every update after the states have advanced: the pass in which owners place the
    // head (look-at) for this frame.
    void SetIKPass(std::function<void(Animator&)> pass) { ikPass_ = std::move(pass); }

    AnimatorPose GetPose() const;
    // The same into out, reusing its storage (a rig asking every frame).
    void GetPose(AnimatorPose& out) const;

    // Advances by dt seconds (before `speed`); Update calls it with the frame time.
    void Advance(float dt);

    void Awake() override;
    void Update() override;

private:
    struct Param {
        std::string name;
        AnimParamType type;
        double value;  // ints, bools and triggers too: phase numbers fit exactly
    };
    struct Layer {
        int current = -1;
        double time = 0.0;   // unwrapped normalised time of the current state
        bool fresh = false;  // events at the entry time still to fire
        int previous = -1;   // state fading out
        double previousTime = 0.0;
        float fade = 0.0f;  // 0 … 1 progress of the cross-fade
        float fadeDuration = 0.0f;
        float weight = 1.0f;
        std::uint32_t serial = 0;
    };

    Param* FindParam(std::string_view name);
    const Param* FindParam(std::string_view name) const;
    Param& ParamFor(std::string_view name, AnimParamType type);
    void ResetParameters();
    int ResolveLayer(std::string_view state, int layer) const;
    bool Enter(int layer, int state, float normalizedTime, float fadeDuration);
    void FireExitEvents(int layer, int state, double time, bool fresh);
    void FireEvents(int layer, double from, double to, bool inclusiveFrom);
    void Fire(int layer, const AnimStateDef& s, const AnimEventDef& e);
    bool CheckTransitions(int layer, double from, double to, bool inclusiveFrom);
    bool ExitTimeReached(const AnimStateDef& s, float exitTime, double from, double to,
                         bool inclusiveFrom) const;
    bool ConditionsHold(const AnimTransitionDef& t) const;
    void ConsumeTriggers(const AnimTransitionDef& t);
    float StateSpeed(const AnimStateDef& s) const;
    float StateLength(const AnimStateDef& s) const;
    void BlendWeights(const AnimStateDef& s, std::vector<float>& out) const;
    const AnimStateDef* State(int layer, int state) const;
    void AddSamples(const AnimStateDef& s, double time, float weight, AnimLayerPose& out) const;

    std::string controllerPath_;
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Param> params_;
    std::uint32_t paramLayout_ = NextLayout();
    static std::uint32_t NextLayout();
    std::vector<Layer> layers_;
    std::vector<std::pair<std::string, EventHandler>> handlers_;
    ReplayGuard replayGuard_;
    std::function<void(Animator&)> ikPass_;
    AnimLookAt lookAt_;
    std::uint32_t epoch_ = 0;  // bumped when the controller changes under a running dispatch
    // Scratch for blend weights, kept to spare an allocation per state and frame.
    mutable std::vector<float> blendScratch_;
    mutable std::vector<std::size_t> orderScratch_;
};

}  // namespace sk
