// An animation controller as designers write it in resources/animation/*.xml: parameters,
// layers of states (a clip or a blend of clips, its length, loop flag and speed), transitions
// conditioned on parameters, key-frame events and the locomotion motions of a character.
// Parsed once per path and shared by every Animator that uses it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

class Engine;

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimParamDef {
    std::string name;
    AnimParamType type = AnimParamType::Float;
    float value = 0.0f;  // default; bools and triggers use 0 / 1
};

// One test of a transition: "speak", "!speak", "State == 30", "Speed > 0.1".
struct AnimCondition {
    enum Op { IsTrue, IsFalse, Eq, Ne, Lt, Gt, Le, Ge };
    std::string param;
    Op op = IsTrue;
    float value = 0.0f;
};

struct AnimTransitionDef {
    std::string to;
    int toIndex = -1;
    float duration = 0.1f;             // cross-fade, seconds
    float exitTime = -1.0f;            // normalised time that must be reached first; < 0: none
    float offset = 0.0f;               // normalised time the target starts at
    bool canTransitionToSelf = false;  // any-state transitions only
    std::vector<AnimCondition> conditions;
};

// A key-frame event: calls the handler registered under `name` with the optional argument.
struct AnimEventDef {
    std::string name;
    float normalizedTime = 0.0f;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
    // Also fires when the state is left before the event's time in the current pass, so a
    // closing event ("DisableShotPossible") is never lost to an interrupted clip.
    bool onExit = false;
};

struct AnimBlendChild {
    std::string clip;
    float x = 0.0f;
    float y = 0.0f;
    float length = 1.0f;
};

struct AnimStateDef {
    std::string name;
    std::uint32_t hash = 0;
    std::string clip;     // empty with no blend children: an empty state (the layer shows nothing)
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::string speedParam;   // float parameter multiplying the speed ("ShotSpeedMultiplier")
    std::string mirrorParam;  // bool parameter mirroring the pose ("Mirror")
    int phase = -1;           // shot-motion phase number played by this state, or -1
    float handBack =
        -1.0f;  // seconds at which a motion playing it gives control back; < 0: at the end
    float fadeIn = 0.1f;         // cross-fade used when a motion starts it
    std::string blendX, blendY;  // blend parameters; only blendX: a 1D blend
    std::vector<AnimBlendChild> blend;
    std::vector<AnimEventDef> events;  // sorted by time
    std::vector<AnimTransitionDef> transitions;

    bool empty() const { return clip.empty() && blend.empty(); }
};

struct AnimLayerDef {
    std::string name;
    float weight = 1.0f;
    std::string mask;  // body part the renderer applies the layer to ("UpperBody"); empty: all
    int defaultState = 0;
    std::vector<AnimStateDef> states;
    std::vector<AnimTransitionDef> anyState;  // checked before the current state's own

    int FindState(std::string_view name) const;
    int FindPhase(int phase) const;
};

// A locomotion motion the character's controller offers (see Locomotion).
struct MotionDef {
    std::string name;
    std::string kind;  // "walkrun", "shot" (plays a selected phase) or "state" (one fixed state)
    int layer = 0;
    int priority = 0;
    bool pivot = false;  // walkrun: turn to the direction of travel instead of sidestepping
    int phase = -1;      // shot: the phase selected at start
    std::string state;   // state: the state it plays
};

struct AnimatorController {
    std::string name;
    std::string source;  // path it was loaded from, for diagnostics
    std::vector<AnimParamDef> parameters;
    std::vector<AnimLayerDef> layers;
    std::vector<MotionDef> motions;

    int FindLayer(std::string_view name) const;

    // Parses controller XML. On a fault returns null and fills error with one line naming
    // the source, the element and what is wrong.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view xml,
                                                           std::string_view source,
                                                           std::string* error = nullptr);
    // Loads "animation/player" (extension optional) through the engine's resources, once per
    // path and engine; a fault is logged and gives null.
    static std::shared_ptr<const AnimatorController> Load(Engine& engine, std::string_view path);
};

// Stable 32-bit hash of a state name (FNV-1a), as reported in AnimatorStateInfo.
std::uint32_t AnimStringToHash(std::string_view name);

}  // namespace sk
