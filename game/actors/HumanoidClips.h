// The figure's animation clips as key poses: joint angles at normalised clip times, eased
// smoothly from key to key. Every clip the player, line judge, umpire and ball kid
// controllers name has an entry here under the same name; the controllers own the lengths
// and the event times, and the keys are kept in normalised time so a clip never drifts from
// its data. Moments tied to a controller event (the serve's toss and contact, a stroke's
// contact) are anchors, which the pose player moves onto the event times it reads from the
// controller.
//
// Where the figure stands: the players, line judges and ball kids on their root; the
// umpire's clips seat it with the seat on its root (the feet hang about 0.4 m below it).
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/actors/HumanoidRig.h"

namespace sk {

// One pose: local joint rotations as Euler degrees (applied z, x, then y, as Transform does)
// and the pelvis offset from its rest position, in metres of a 1.8 m figure.
struct HumanoidKeyPose {
    std::array<glm::vec3, JOINT_COUNT> euler{};
    glm::vec3 pelvisOffset{0.0f};
};

struct HumanoidClipKey {
    float time = 0.0f;  // normalised, 0 … 1
    HumanoidKeyPose pose;
};

// A key time that belongs to a controller event. `event` names a key-frame event of the
// state playing the clip; "contact" is a stroke's racket contact, which the player data
// keeps as the midpoint rule of its hit window (see ShotContactTime).
struct HumanoidClipAnchor {
    std::string event;
    float time = 0.0f;  // where the keys put it, normalised
};

// A stroke swung at another height: keys at the same times as the clip's own, with the
// racket's hit point `height` above the ground at the contact anchor (same x and z).
struct HumanoidClipReach {
    float height = 0.0f;
    std::vector<HumanoidClipKey> keys;
};

struct HumanoidClip {
    std::string name;
    bool loop = false;
    std::vector<HumanoidClipKey> keys;  // sorted by time; a loop's last key is not repeated
    std::vector<HumanoidClipAnchor> anchors;
    // Strokes and the serve: where the racket's hit point is at the contact anchor, relative
    // to the figure's root (x right, y up, z forward) for a 1.8 m figure.
    bool hasContact = false;
    glm::vec3 contact{0.0f};
    // Strokes: the swing met low, at the waist (the keys above) and high, by height; empty
    // for every other clip.
    std::vector<HumanoidClipReach> reaches;
};

// Strokes: the racket meets the ball this far into the clip. The shot clips' data opens the
// hit window at the contact time and closes it at 1.3 times it, and a clip lasts 1.9 times
// it.
inline constexpr float SHOT_CONTACT_TIME = 1.0f / 1.9f;
inline constexpr const char* ANCHOR_CONTACT = "contact";

// Where the racket meets the ball, relative to the root of a 1.8 m player: a forehand beside
// the right hip, a backhand beside the left, a little in front; the serve above the right
// shoulder, straight over the toss. The strokes keep x and z at any height: y is where they
// meet a ball at the waist, and they reach from a low ball at STROKE_LOW_CONTACT_Y (knees
// bent, racket low) to a high one at STROKE_HIGH_CONTACT_Y (shoulder high).
inline constexpr glm::vec3 FOREHAND_CONTACT{0.62f, 1.0f, 0.3f};
inline constexpr glm::vec3 BACKHAND_CONTACT{-0.7f, 1.0f, 0.3f};
inline constexpr float STROKE_LOW_CONTACT_Y = 0.35f;
inline constexpr float STROKE_HIGH_CONTACT_Y = 1.6f;
// The stroke's contact height for a ball at height y: y within the reach, the ends beyond.
inline float StrokeContactHeight(float y) {
    return y < STROKE_LOW_CONTACT_Y ? STROKE_LOW_CONTACT_Y
                                    : (y > STROKE_HIGH_CONTACT_Y ? STROKE_HIGH_CONTACT_Y : y);
}
// Animator float: the height (metres above the feet, 1.8 m figure) a swing meets the ball at;
// the pose player blends the stroke's reaches by it. Its default, 1, is the waist-high swing.
inline constexpr const char* PARAM_CONTACT_HEIGHT = "ContactHeight";

const std::vector<HumanoidClip>& HumanoidClips();
// Null when the library has no clip of that name.
const HumanoidClip* FindHumanoidClip(std::string_view name);

// The pose at normalised time t (a loop wraps, a one-shot holds its ends), eased through the
// keys with a smooth curve that passes each key exactly.
HumanoidKeyPose SampleClip(const HumanoidClip& clip, float t);
// A stroke swung to meet the ball at contactHeight (its reaches blended by height, held at
// the lowest and highest); any other clip, or a height that is not finite, as above.
HumanoidKeyPose SampleClip(const HumanoidClip& clip, float t, float contactHeight);
// Left and right swapped, as seen in a mirror.
HumanoidKeyPose MirrorPose(const HumanoidKeyPose& pose);

}  // namespace sk
