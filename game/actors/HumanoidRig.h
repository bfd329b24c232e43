// The low-poly figure shared by the players and the officials: a hierarchy of named joints
// ("Armature/Pelvis/Spine1/Spine2/Neck/Head", arms, legs) with one small rigid part per joint,
// all in one skinned mesh on "Armature" (each part rides on its joint as a bone). Players wear
// the painted body texture (their parts map into the BodyUV rectangles, PlayerVisual paints
// it); officials wear plain vertex colours. A HumanoidPose on the armature poses the joints
// from the owner's Animator every frame.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string_view>

namespace sk {

class Engine;
class GameObject;

// The posed joints, parents before children. Rest pose: standing straight, arms hanging at
// the sides, every joint's local rotation the identity.
enum HumanoidJoint : int {
    JOINT_PELVIS,
    JOINT_SPINE1,
    JOINT_SPINE2,
    JOINT_NECK,
    JOINT_HEAD,
    JOINT_LEFT_SHOULDER,
    JOINT_LEFT_UPPER_ARM,
    JOINT_LEFT_FOREARM,
    JOINT_LEFT_HAND,
    JOINT_RIGHT_SHOULDER,
    JOINT_RIGHT_UPPER_ARM,
    JOINT_RIGHT_FOREARM,
    JOINT_RIGHT_HAND,
    JOINT_LEFT_THIGH,
    JOINT_LEFT_SHIN,
    JOINT_LEFT_FOOT,
    JOINT_RIGHT_THIGH,
    JOINT_RIGHT_SHIN,
    JOINT_RIGHT_FOOT,
    JOINT_COUNT
};

// Object names of the joints, by HumanoidJoint.
const std::array<std::string_view, JOINT_COUNT>& HumanoidJointNames();
// The joint on the other side ("LeftHand" for "RightHand"); a centre joint is its own mirror.
HumanoidJoint MirrorJoint(HumanoidJoint j);
// Joints an upper-body animation layer drives: the spine above the pelvis, head and arms.
bool IsUpperBodyJoint(HumanoidJoint j);

// Proportions of the 1.8 m figure the key poses are made for (metres).
namespace HumanoidBody {
inline constexpr float PELVIS_Y = 0.95f;    // pelvis joint above the ground
inline constexpr float HIP_DROP = 0.03f;    // hip joints below the pelvis joint
inline constexpr float HIP_SPREAD = 0.09f;  // hip joints either side of the middle
inline constexpr float THIGH_LENGTH = 0.43f;
inline constexpr float SHIN_LENGTH = 0.41f;
inline constexpr float ANKLE_Y = PELVIS_Y - HIP_DROP - THIGH_LENGTH - SHIN_LENGTH;
inline constexpr float UPPER_ARM_LENGTH = 0.29f;
inline constexpr float FOREARM_LENGTH = 0.25f;
}  // namespace HumanoidBody

struct HumanoidOptions {
    // Standing height in metres; the figure is built to it (no scale on any transform, so a
    // ball held in the hand keeps its size).
    float height = 1.8f;
    // Players: a racket in the right hand. The hand always carries "RacketSocket" (the grip)
    // and its "hitPoint" (the strings' centre), so a racket built elsewhere can be put there.
    bool racket = false;
    bool cap = false;
    // Players: the parts map into the BodyUV texture rectangles and are white, so the painted
    // texture shows as it is. Officials: untextured, coloured per part as below.
    bool painted = true;
    bool longSleeves = true;   // unpainted: arms in the outfit colour down to the wrists
    bool longTrousers = true;  // unpainted: legs in the trousers colour down to the shoes
    glm::vec4 outfitColor{0.12f, 0.2f, 0.42f, 1.0f};
    glm::vec4 trousersColor{0.2f, 0.2f, 0.24f, 1.0f};
    glm::vec4 skinColor{0.88f, 0.7f, 0.56f, 1.0f};
    glm::vec4 shoeColor{0.12f, 0.12f, 0.13f, 1.0f};
    glm::vec4 capColor{0.95f, 0.95f, 0.95f, 1.0f};
    glm::vec4 hairColor{0.25f, 0.17f, 0.1f, 1.0f};
    glm::vec4 racketColor{0.15f, 0.15f, 0.18f, 1.0f};
};

// Builds the figure under parent (standing on the parent's origin, facing its +z) and returns
// its root "Armature", which carries the HumanoidPose and the body's one renderer (its bones:
// the joints of the parts, in build order). The racket has its own renderers and materials.
// When parent carries a PlayerVisual, its renderer list is set to the body renderer, so the
// painted texture never lands on the racket.
GameObject& BuildHumanoid(Engine& engine, GameObject* parent, const HumanoidOptions& options);

// Triangles of every mesh under obj (active or not).
int CountTriangles(const GameObject& obj);

}  // namespace sk
