// The key poses of every clip. Angles are written in body terms through KeyPose (forward
// bend, turn to the right, raise to the side, ...) for either side, so one line reads the
// same for the left and the right arm; KeyPose turns them into the joints' Euler angles.
//
// Frame of the figure: x to its right, y up, z forward. Gait clips share one phase: at 0 the
// left foot strikes ahead, at 0.5 the right one, so walk, run and strafe blend in step.
#include "game/actors/HumanoidClips.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace sk {

namespace {

constexpr float R = 1.0f;   // right side
constexpr float L = -1.0f;  // left side

int Arm(float side) {
    return side > 0.0f ? JOINT_RIGHT_SHOULDER : JOINT_LEFT_SHOULDER;
}
int Leg(float side) {
    return side > 0.0f ? JOINT_RIGHT_THIGH : JOINT_LEFT_THIGH;
}

// A key pose in body terms. Positive values: bend forward, turn right, lean right; limbs
// raise forward (flex) and outward (abd), the knee and elbow bend, the hand bends toward the
// palm, toward the thumb (dev) and turns palm-back (pron), the foot points its toes down.
class KeyPose {
public:
    KeyPose() = default;
    explicit KeyPose(const HumanoidKeyPose& p) : p_(p) {}

    KeyPose& Pelvis(glm::vec3 offset, float pitch = 0.0f, float yaw = 0.0f, float lean = 0.0f) {
        p_.pelvisOffset = offset;
        return Centre(JOINT_PELVIS, pitch, yaw, lean);
    }
    KeyPose& Spine1(float pitch, float yaw = 0.0f, float lean = 0.0f) {
        return Centre(JOINT_SPINE1, pitch, yaw, lean);
    }
    KeyPose& Spine2(float pitch, float yaw = 0.0f, float lean = 0.0f) {
        return Centre(JOINT_SPINE2, pitch, yaw, lean);
    }
    KeyPose& Neck(float nod, float yaw = 0.0f, float tilt = 0.0f) {
        return Centre(JOINT_NECK, nod, yaw, tilt);
    }
    KeyPose& Head(float nod, float yaw = 0.0f, float tilt = 0.0f) {
        return Centre(JOINT_HEAD, nod, yaw, tilt);
    }
    KeyPose& Clavicle(float side, float raise, float forward = 0.0f) {
        return Set(Arm(side), 0.0f, -side * forward, side * raise);
    }
    KeyPose& Shoulder(float side, float flex, float abd = 0.0f, float yaw = 0.0f) {
        return Set(Arm(side) + 1, -flex, side * yaw, side * abd);
    }
    KeyPose& Elbow(float side, float bend, float turn = 0.0f) {
        return Set(Arm(side) + 2, -bend, side * turn, 0.0f);
    }
    KeyPose& Wrist(float side, float flex, float dev = 0.0f, float pron = 0.0f) {
        return Set(Arm(side) + 3, -dev, -side * pron, -side * flex);
    }
    KeyPose& Hip(float side, float flex, float abd = 0.0f, float yaw = 0.0f) {
        return Set(Leg(side), -flex, side * yaw, side * abd);
    }
    KeyPose& Knee(float side, float bend) { return Set(Leg(side) + 1, bend, 0.0f, 0.0f); }
    KeyPose& Ankle(float side, float point) { return Set(Leg(side) + 2, point, 0.0f, 0.0f); }
    // Puts the ankle of side over the ground point (x, z) of the figure's root, for the pelvis
    // set before (height, turn, pitch, lean): a two-bone reach with the knee forward, the leg
    // turned so the foot points footYaw degrees right of the root's forward, and the foot
    // level. toes > 0 lifts the heel; lift raises the foot off the ground.
    KeyPose& PlantAt(float side, float x, float z, float footYaw = 0.0f, float toes = 0.0f,
                     float lift = 0.0f) {
        using namespace HumanoidBody;
        const float l1 = THIGH_LENGTH, l2 = SHIN_LENGTH;
        const glm::quat pelvis = EulerToQuat(p_.euler[JOINT_PELVIS]);
        const glm::vec3 hip = glm::vec3(0.0f, PELVIS_Y, 0.0f) + p_.pelvisOffset +
                              pelvis * glm::vec3(side * HIP_SPREAD, -HIP_DROP, 0.0f);
        const glm::vec3 ankle{x, ANKLE_Y + lift, z};
        const float legYaw = footYaw - p_.euler[JOINT_PELVIS].y;
        // The reach in the leg's own frame, its turn taken out.
        glm::vec3 v = glm::angleAxis(glm::radians(-legYaw), glm::vec3(0, 1, 0)) *
                      (glm::inverse(pelvis) * (ankle - hip));
        const float d = std::clamp(glm::length(v), std::fabs(l1 - l2) + 1e-3f, l1 + l2 - 1e-4f);
        v = glm::normalize(v) * d;
        const float knee =
            std::acos(std::clamp((d * d - l1 * l1 - l2 * l2) / (2 * l1 * l2), -1.0f, 1.0f));
        const float a = l1 + l2 * std::cos(knee), b = l2 * std::sin(knee);
        const float roll = std::asin(std::clamp(v.x / a, -1.0f, 1.0f));  // about z
        const float c = a * std::cos(roll);
        const float pitch = std::atan2(v.z, v.y) - std::atan2(-b, -c);  // about x
        Set(Leg(side), glm::degrees(pitch), legYaw, glm::degrees(roll));
        Set(Leg(side) + 1, glm::degrees(knee), 0.0f, 0.0f);
        // Level the foot: the ankle's pitch that brings its forward direction to the horizontal.
        const glm::quat above = pelvis *
                                EulerToQuat(p_.euler[static_cast<std::size_t>(Leg(side))]) *
                                EulerToQuat(p_.euler[static_cast<std::size_t>(Leg(side) + 1)]);
        const glm::mat3 m = glm::mat3_cast(above);
        const float level = std::atan2(m[2][1], m[1][1]);
        return Set(Leg(side) + 2, glm::degrees(level) + toes, 0.0f, 0.0f);
    }
    // Bends the trunk toward a ball away from the waist: the hips sink by sink metres, the
    // trunk bends forward by bend degrees and leans toward side by lean degrees (negative
    // values the other way). The legs are left to PlantAt.
    // A figure posed from the waist up (full false) bends at the spine alone.
    KeyPose& Reach(float side, float sink, float bend, float lean, bool full = true) {
        p_.pelvisOffset.y -= sink;
        const float share[3] = {full ? 0.4f : 0.0f, full ? 0.35f : 0.55f, full ? 0.25f : 0.45f};
        for (int j = JOINT_PELVIS; j <= JOINT_SPINE2; ++j) {
            glm::vec3& e = p_.euler[static_cast<std::size_t>(j)];
            e.x += share[j] * bend;
            e.z -= share[j] * side * lean;
        }
        return *this;
    }
    // Both legs the same.
    KeyPose& Legs(float flex, float knee, float ankle, float abd = 0.0f) {
        for (float s : {L, R}) Hip(s, flex, abd).Knee(s, knee).Ankle(s, ankle);
        return *this;
    }

    operator HumanoidKeyPose() const { return p_; }

private:
    KeyPose& Centre(int j, float pitch, float yaw, float lean) { return Set(j, pitch, yaw, -lean); }
    KeyPose& Set(int j, float x, float y, float z) {
        p_.euler[static_cast<std::size_t>(j)] = {x, y, z};
        return *this;
    }
    HumanoidKeyPose p_;
};

HumanoidClipKey Key(float time, const KeyPose& pose) {
    return {time, pose};
}

// Part of the way from a to b.
KeyPose Mix(const HumanoidKeyPose& a, const HumanoidKeyPose& b, float u) {
    HumanoidKeyPose r;
    for (std::size_t j = 0; j < r.euler.size(); ++j)
        r.euler[j] = glm::mix(a.euler[j], b.euler[j], u);
    r.pelvisOffset = glm::mix(a.pelvisOffset, b.pelvisOffset, u);
    return KeyPose(r);
}

// Cubic Hermite from p1 to p2 with tangents m1, m2 (per unit of u).
glm::vec3 Hermite(const glm::vec3& p1, const glm::vec3& m1, const glm::vec3& p2,
                  const glm::vec3& m2, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * p1 + (u3 - 2 * u2 + u) * m1 + (-2 * u3 + 3 * u2) * p2 +
           (u3 - u2) * m2;
}

std::vector<HumanoidClip> BuildLibrary();

HumanoidKeyPose SampleKeys(const std::vector<HumanoidClipKey>& k, bool loop, float t) {
    if (k.empty()) return {};
    const int n = static_cast<int>(k.size());
    if (n == 1 || !std::isfinite(t)) return k.front().pose;
    if (loop) {
        t -= std::floor(t);
    } else {
        t = std::clamp(t, 0.0f, 1.0f);
        if (t <= k.front().time) return k.front().pose;
        if (t >= k.back().time) return k.back().pose;
    }
    // Keys by an unwrapped index: a loop repeats its keys every 1.0 of time.
    auto key = [&](int idx) -> const HumanoidKeyPose& {
        return k[static_cast<std::size_t>(loop ? ((idx % n) + n) % n : std::clamp(idx, 0, n - 1))]
            .pose;
    };
    auto time = [&](int idx) {
        if (!loop) return k[static_cast<std::size_t>(std::clamp(idx, 0, n - 1))].time;
        const int wraps =
            static_cast<int>(std::floor(static_cast<float>(idx) / static_cast<float>(n)));
        return k[static_cast<std::size_t>(((idx % n) + n) % n)].time + static_cast<float>(wraps);
    };
    int i = -1;  // the last key at or before t (-1: the previous pass's last key)
    for (int c = 0; c < n; ++c)
        if (k[static_cast<std::size_t>(c)].time <= t) i = c;
    const float t1 = time(i), t2 = time(i + 1), span = t2 - t1;
    const float u = span > 1e-6f ? std::clamp((t - t1) / span, 0.0f, 1.0f) : 0.0f;
    // Catmull-Rom tangents scaled to this span; a one-shot starts and stops at rest.
    const bool first = !loop && i == 0, last = !loop && i + 1 == n - 1;
    const float before = std::max(t1 - time(i - 1), 1e-4f),
                after = std::max(time(i + 2) - t2, 1e-4f);
    const HumanoidKeyPose &p0 = key(i - 1), &p1 = key(i), &p2 = key(i + 1), &p3 = key(i + 2);
    auto tangents = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                        const glm::vec3& d, glm::vec3& m1, glm::vec3& m2) {
        m1 = first ? glm::vec3(0.0f) : (c - a) * (span / (before + span));
        m2 = last ? glm::vec3(0.0f) : (d - b) * (span / (span + after));
    };
    HumanoidKeyPose r;
    glm::vec3 m1, m2;
    for (std::size_t j = 0; j < r.euler.size(); ++j) {
        tangents(p0.euler[j], p1.euler[j], p2.euler[j], p3.euler[j], m1, m2);
        r.euler[j] = Hermite(p1.euler[j], m1, p2.euler[j], m2, u);
    }
    tangents(p0.pelvisOffset, p1.pelvisOffset, p2.pelvisOffset, p3.pelvisOffset, m1, m2);
    r.pelvisOffset = Hermite(p1.pelvisOffset, m1, p2.pelvisOffset, m2, u);
    return r;
}

}  // namespace

HumanoidKeyPose SampleClip(const HumanoidClip& clip, float t) {
    return SampleKeys(clip.keys, clip.loop, t);
}

HumanoidKeyPose SampleClip(const HumanoidClip& clip, float t, float contactHeight) {
    const auto& r = clip.reaches;
    if (r.size() < 2 || !std::isfinite(contactHeight)) return SampleClip(clip, t);
    const float h = std::clamp(contactHeight, r.front().height, r.back().height);
    std::size_t i = 0;
    while (i + 2 < r.size() && h > r[i + 1].height) ++i;
    const float span = r[i + 1].height - r[i].height;
    const float u = span > 1e-6f ? (h - r[i].height) / span : 0.0f;
    // At a reach's own height the other one adds nothing.
    if (u == 0.0f) return SampleKeys(r[i].keys, clip.loop, t);
    if (u == 1.0f) return SampleKeys(r[i + 1].keys, clip.loop, t);
    const HumanoidKeyPose a = SampleKeys(r[i].keys, clip.loop, t);
    const HumanoidKeyPose b = SampleKeys(r[i + 1].keys, clip.loop, t);
    HumanoidKeyPose out;
    for (std::size_t j = 0; j < out.euler.size(); ++j)
        out.euler[j] = glm::mix(a.euler[j], b.euler[j], u);
    out.pelvisOffset = glm::mix(a.pelvisOffset, b.pelvisOffset, u);
    return out;
}

HumanoidKeyPose MirrorPose(const HumanoidKeyPose& pose) {
    HumanoidKeyPose m;
    for (int j = 0; j < JOINT_COUNT; ++j) {
        const glm::vec3 e = pose.euler[static_cast<std::size_t>(j)];
        m.euler[static_cast<std::size_t>(MirrorJoint(static_cast<HumanoidJoint>(j)))] = {e.x, -e.y,
                                                                                         -e.z};
    }
    m.pelvisOffset = {-pose.pelvisOffset.x, pose.pelvisOffset.y, pose.pelvisOffset.z};
    return m;
}

const std::vector<HumanoidClip>& HumanoidClips() {
    static const std::vector<HumanoidClip> library = BuildLibrary();
    return library;
}

const HumanoidClip* FindHumanoidClip(std::string_view name) {
    for (const HumanoidClip& c : HumanoidClips())
        if (c.name == name) return &c;
    return nullptr;
}

namespace {

// --- shared pieces ------------------------------------------------------------------------

// Ready position: knees soft, weight forward, the racket up in front with the left hand on
// its throat. breathe 0 … 1 lifts the chest a little.
KeyPose Ready(float breathe = 0.0f) {
    return KeyPose()
        .Pelvis({0.0f, -0.07f - 0.004f * breathe, -0.02f}, 10.0f)
        .Spine1(5.0f - 1.0f * breathe)
        .Spine2(4.0f - 1.5f * breathe)
        .Neck(-5.0f)
        .Head(-6.0f)
        .Clavicle(L, 1.5f * breathe, 6.0f)
        .Clavicle(R, 1.5f * breathe, 6.0f)
        .Shoulder(R, 3.0f, 1.0f, -22.0f)
        .Elbow(R, 76.0f, 7.0f)
        .Wrist(R, -12.0f, -8.0f, 9.0f)
        .Shoulder(L, 28.0f, -1.0f, 5.0f)
        .Elbow(L, 88.0f, -29.0f)
        .Wrist(L, 6.0f, 1.5f, 29.0f)
        .PlantAt(L, -0.2f, 0.02f, -6.0f)
        .PlantAt(R, 0.2f, 0.02f, 6.0f);
}

// One quarter of a stride (0: left foot strikes ahead, 1: left mid-stance, 2: right strikes,
// 3: right mid-stance). Distances in metres from the root, angles in degrees.
struct Stride {
    float ahead, behind;         // where the feet are at a strike
    float trailLift, trailToes;  // the pushing foot behind
    float leadLift;              // the striking foot above the ground (a run lands from the air)
    float contactY, stanceY;     // pelvis height at the strike and at mid-stance
    float swingHip, swingKnee;   // the free leg passing under the body
    float lean, armSwing, racketSwing, twist;
};

KeyPose StrideKey(const Stride& g, int quarter, bool backward = false) {
    const float lead = quarter < 2 ? L : R;  // the leg the quarter belongs to
    const float dir = backward ? -1.0f : 1.0f;
    const bool contact = quarter % 2 == 0;
    KeyPose k;
    k.Pelvis({0.0f, contact ? g.contactY : g.stanceY, 0.0f}, g.lean * dir,
             contact ? -lead * g.twist * dir : 0.0f);
    k.Spine1(2.0f).Spine2(contact ? 0.0f : 1.0f, contact ? lead * g.twist * 0.8f * dir : 0.0f);
    k.Neck(-2.0f).Head(-2.0f - g.lean * 0.5f * dir);
    if (contact && !backward) {
        k.PlantAt(lead, lead * 0.11f, g.ahead, lead * 3.0f, -12.0f, g.leadLift);
        k.PlantAt(-lead, -lead * 0.11f, -g.behind, -lead * 3.0f, g.trailToes, g.trailLift);
    } else if (contact) {
        // Backpedalling: the lead foot reaches back and lands on its toes.
        k.PlantAt(lead, lead * 0.11f, -0.8f * g.ahead, lead * 3.0f, 20.0f, g.leadLift);
        k.PlantAt(-lead, -lead * 0.11f, 0.6f * g.behind, -lead * 3.0f, -5.0f, 0.5f * g.trailLift);
    } else {
        k.PlantAt(lead, lead * 0.1f, 0.02f, lead * 3.0f);
        k.Hip(-lead, backward ? -0.3f * g.swingHip : g.swingHip)
            .Knee(-lead, backward ? 0.6f * g.swingKnee : g.swingKnee)
            .Ankle(-lead, 10.0f);
    }
    // Arms swing against the legs: the left arm forward with the right leg.
    const float phase = contact ? -lead * dir : 0.0f;  // +1: left arm forward
    k.Shoulder(L, 8.0f + g.armSwing * phase, 8.0f).Elbow(L, 30.0f + 10.0f * phase);
    k.Wrist(L, 0.0f, 0.0f, 10.0f);
    // The racket arm carries the racket pointing forward, swinging a little.
    k.Shoulder(R, 14.0f - g.racketSwing * phase, 12.0f, -8.0f).Elbow(R, 55.0f);
    k.Wrist(R, -5.0f, 30.0f, 10.0f);
    return k;
}

std::vector<HumanoidClipKey> Gait(const Stride& g, bool backward = false) {
    std::vector<HumanoidClipKey> keys;
    for (int q = 0; q < 4; ++q)
        keys.push_back(Key(0.25f * static_cast<float>(q), StrideKey(g, q, backward)));
    return keys;
}

// Side steps toward side (R: moving right), in the ready crouch: 0 the lead foot lands out
// wide, 0.25 both feet planted, 0.5 the other foot closes in, 0.75 the lead foot lifts.
std::vector<HumanoidClipKey> Shuffle(float side, float width, float lift, float bob) {
    std::vector<HumanoidClipKey> keys;
    // Feet out from the middle, metres.
    const float lead[4] = {0.2f + width, 0.2f + 0.7f * width, 0.2f + 0.2f * width,
                           0.2f + 0.45f * width};
    const float trail[4] = {0.16f, 0.2f - 0.1f * width, 0.16f - 0.3f * width, 0.12f};
    const float liftLead[4] = {0.0f, 0.0f, 0.0f, lift};
    const float liftTrail[4] = {0.0f, 0.0f, 0.6f * lift, 0.0f};
    const float height[4] = {-0.08f, -0.07f + bob, -0.08f, -0.07f + bob};
    for (int q = 0; q < 4; ++q) {
        KeyPose k = Ready(0.0f);
        k.Pelvis({0.0f, height[q], -0.02f}, 10.0f, 0.0f, side * 2.0f);
        k.PlantAt(side, side * lead[q], 0.02f, side * 5.0f, 0.0f, liftLead[q]);
        k.PlantAt(-side, -side * trail[q], 0.02f, -side * 5.0f, 0.0f, liftTrail[q]);
        keys.push_back(Key(0.25f * static_cast<float>(q), k));
    }
    return keys;
}

// Crouched on the knees with the hands on them, watching ahead (line judge, ball kid).
KeyPose Crouch(float depth, float sway) {
    return KeyPose()
        .Pelvis({0.0f, -0.16f * depth, -0.08f * depth}, 28.0f * depth, 0.0f, sway)
        .Spine1(12.0f * depth)
        .Spine2(10.0f * depth)
        .Neck(-14.0f * depth)
        .Head(-18.0f * depth)
        .Shoulder(L, 40.0f * depth, 12.0f, 0.0f)
        .Elbow(L, 20.0f)
        .Wrist(L, 10.0f, 0.0f, 40.0f)
        .Shoulder(R, 40.0f * depth, 12.0f, 0.0f)
        .Elbow(R, 20.0f)
        .Wrist(R, 10.0f, 0.0f, 40.0f)
        .PlantAt(L, -0.23f, 0.0f, -8.0f)
        .PlantAt(R, 0.23f, 0.0f, 8.0f);
}

// Upright, the hands together in front at the belt.
KeyPose Attention(float sway) {
    return KeyPose()
        .Pelvis({0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, sway)
        .Spine1(0.0f, 0.0f, -sway * 0.5f)
        .Spine2(1.0f)
        .Neck(-1.0f)
        .Head(0.0f)
        .Shoulder(L, 12.0f, 6.0f, 10.0f)
        .Elbow(L, 55.0f, -45.0f)
        .Wrist(L, 0.0f, 0.0f, 30.0f)
        .Shoulder(R, 12.0f, 6.0f, 10.0f)
        .Elbow(R, 55.0f, -45.0f)
        .Wrist(R, 0.0f, 0.0f, 30.0f)
        .PlantAt(L, -0.13f, 0.0f, -5.0f)
        .PlantAt(R, 0.13f, 0.0f, 5.0f);
}

// Seated with the seat on the figure's root: thighs level, shins down, hands on the lap.
KeyPose Seated(float breathe) {
    return KeyPose()
        .Pelvis({0.0f, -0.835f, 0.0f}, -4.0f)
        .Spine1(6.0f - breathe)
        .Spine2(4.0f - breathe)
        .Neck(-4.0f)
        .Head(-2.0f)
        .Shoulder(L, 30.0f, 8.0f, 10.0f)
        .Elbow(L, 55.0f, -30.0f)
        .Wrist(L, 0.0f, 0.0f, 60.0f)
        .Shoulder(R, 30.0f, 8.0f, 10.0f)
        .Elbow(R, 55.0f, -30.0f)
        .Wrist(R, 0.0f, 0.0f, 60.0f)
        .Legs(90.0f, 90.0f, 0.0f, 6.0f);
}

// --- strokes -------------------------------------------------------------------------------

// A stroke in five keys: ready, backswing, contact (at the contact anchor), follow-through,
// recovery. full: the legs and hips take part (a standing stroke); otherwise the upper body
// turns alone over whatever the legs are doing.
struct Stroke {
    KeyPose backswing, contact, follow;
};

KeyPose ForehandBack(bool full) {
    const float hips = full ? 45.0f : 0.0f;
    KeyPose k;
    k.Pelvis({0.0f, -0.07f, 0.0f}, 10.0f, hips, 3.0f)
        .Spine1(6.0f, full ? 15.0f : 35.0f)
        .Spine2(4.0f, full ? 20.0f : 35.0f, 3.0f)
        .Neck(-6.0f, -35.0f)
        .Head(-6.0f, full ? -40.0f : -30.0f)
        .Shoulder(R, full ? 19.1f : 15.3f, full ? 18.4f : 16.1f, full ? -44.5f : -36.4f)
        .Elbow(R, full ? 25.0f : 18.0f, full ? 50.5f : 55.2f)
        .Wrist(R, -22.0f, full ? 12.5f : 5.0f, -41.5f)
        .Shoulder(L, 75.0f, 10.0f, 35.0f)
        .Elbow(L, 15.0f)
        .Wrist(L, 0.0f, 0.0f, 60.0f);
    if (full) k.PlantAt(L, -0.24f, 0.06f, -10.0f).PlantAt(R, 0.26f, -0.04f, 20.0f, 0.0f);
    return k;
}

// The racket arm of the contact keys is solved so that the strings' centre sits on
// FOREHAND_CONTACT / BACKHAND_CONTACT with the strings facing the net (HumanoidTest checks it).
KeyPose ForehandContact(bool full) {
    KeyPose k = Ready();
    if (full) k.Pelvis({0.0f, -0.08f, 0.02f}, 12.0f, 5.0f, -2.0f);
    k.Spine1(8.0f, -5.0f)
        .Spine2(6.0f, -5.0f, -4.0f)
        .Neck(-8.0f, 10.0f)
        .Head(10.0f, 20.0f)
        .Shoulder(R, full ? 8.2f : 10.5f, full ? -0.1f : 0.4f, full ? 22.1f : 23.7f)
        .Elbow(R, full ? 18.4f : 17.3f, full ? 16.3f : 17.3f)
        .Wrist(R, full ? -10.2f : -11.1f, full ? 21.5f : 19.7f, -43.0f)
        .Shoulder(L, 50.0f, 20.0f, -20.0f)
        .Elbow(L, 40.0f)
        .Wrist(L, 0.0f, 0.0f, 40.0f);
    if (full) k.PlantAt(L, -0.24f, 0.06f, -10.0f).PlantAt(R, 0.26f, -0.04f, 20.0f);
    return k;
}

// Just after the contact the racket carries on toward the target, out in front at the
// stroke's side, before it wraps round (a late ball still finds it there).
KeyPose ForehandExtend(bool full) {
    KeyPose k = ForehandContact(full);
    if (full) k.Pelvis({0.0f, -0.07f, 0.03f}, 11.0f, -8.0f, -2.0f);
    k.Spine1(7.0f, -12.0f).Spine2(5.0f, -12.0f, -3.0f).Neck(-6.0f, 12.0f).Head(4.0f, 18.0f);
    k.Shoulder(R, full ? 25.9f : 33.2f, full ? 17.3f : 18.9f, full ? 0.6f : -5.0f)
        .Elbow(R, full ? 19.9f : 19.6f, full ? 22.8f : 17.6f)
        .Wrist(R, full ? -14.4f : -12.8f, full ? 26.6f : 20.0f, full ? -40.1f : -36.0f);
    if (full) k.PlantAt(L, -0.24f, 0.06f, -10.0f).PlantAt(R, 0.26f, -0.04f, 20.0f, 10.0f);
    return k;
}

// The finish: high out in front on the stroke's side (a slow ball that comes late still
// meets the strings there) rather than wrapped round the far shoulder.
KeyPose ForehandFollow(bool full) {
    KeyPose k;
    k.Pelvis({0.0f, -0.06f, 0.03f}, 10.0f, full ? -30.0f : 0.0f, -3.0f)
        .Spine1(6.0f, full ? -15.0f : -30.0f)
        .Spine2(4.0f, full ? -15.0f : -30.0f, -3.0f)
        .Neck(-4.0f, 15.0f)
        .Head(-4.0f, 20.0f)
        .Shoulder(R, full ? 20.7f : 30.9f, full ? 20.9f : 26.5f, full ? 19.1f : 17.7f)
        .Elbow(R, full ? 26.0f : 32.2f, full ? 38.1f : 36.1f)
        .Wrist(R, full ? -17.6f : -16.3f, full ? 41.7f : 44.4f, full ? -51.4f : -46.8f)
        .Shoulder(L, 30.0f, 10.0f, -20.0f)
        .Elbow(L, 60.0f)
        .Wrist(L, 0.0f, 0.0f, 20.0f);
    if (full) k.PlantAt(L, -0.24f, 0.06f, -10.0f).PlantAt(R, 0.26f, -0.04f, 20.0f, 25.0f);
    return k;
}

KeyPose BackhandBack(bool full) {
    const float hips = full ? -50.0f : 0.0f;
    KeyPose k;
    k.Pelvis({0.0f, -0.07f, 0.0f}, 10.0f, hips, -3.0f)
        .Spine1(6.0f, full ? -20.0f : -40.0f)
        .Spine2(6.0f, full ? -25.0f : -40.0f, -3.0f)
        .Neck(-6.0f, 35.0f)
        .Head(-6.0f, full ? 45.0f : 30.0f)
        .Shoulder(R, full ? 43.6f : 49.7f, full ? -5.0f : -11.5f, full ? -27.8f : -34.5f)
        .Elbow(R, full ? 26.1f : 14.4f, full ? 2.6f : -2.4f)
        .Wrist(R, 8.5f, full ? -29.4f : -48.3f, 40.5f)
        .Shoulder(L, 40.0f, -10.0f, -20.0f)
        .Elbow(L, 90.0f, -30.0f)
        .Wrist(L, 0.0f, 0.0f, 30.0f);
    if (full) k.PlantAt(L, -0.26f, -0.04f, -20.0f).PlantAt(R, 0.24f, 0.06f, 10.0f);
    return k;
}

KeyPose BackhandContact(bool full) {
    KeyPose k = Ready();
    if (full) k.Pelvis({0.0f, -0.08f, 0.02f}, 12.0f, -20.0f, 2.0f);
    k.Spine1(8.0f, full ? -10.0f : -25.0f)
        .Spine2(6.0f, full ? -10.0f : -20.0f, 3.0f)
        .Neck(-8.0f, 10.0f)
        .Head(10.0f, 15.0f)
        .Shoulder(R, full ? 49.8f : 49.2f, full ? -8.5f : -5.0f, full ? -30.5f : -26.4f)
        .Elbow(R, full ? 4.0f : 4.8f, full ? 8.8f : 10.1f)
        .Wrist(R, full ? -15.7f : -14.9f, full ? -21.2f : -24.0f, 12.0f)
        .Shoulder(L, 20.0f, 40.0f, -40.0f)
        .Elbow(L, 20.0f)
        .Wrist(L, 0.0f, 0.0f, 40.0f);
    if (full) k.PlantAt(L, -0.24f, 0.06f, -10.0f).PlantAt(R, 0.26f, -0.04f, 20.0f);
    return k;
}

KeyPose BackhandExtend(bool full) {
    KeyPose k = BackhandContact(full);
    if (full) k.Pelvis({0.0f, -0.07f, 0.03f}, 11.0f, -5.0f, 2.0f);
    k.Spine1(7.0f, full ? 0.0f : -10.0f)
        .Spine2(5.0f, full ? 0.0f : -5.0f, 3.0f)
        .Neck(-6.0f, 5.0f)
        .Head(4.0f, 5.0f);
    k.Shoulder(R, full ? 57.9f : 60.3f, full ? -6.3f : -1.4f, full ? -32.0f : -26.4f)
        .Elbow(R, 3.0f, full ? 9.6f : 12.1f)
        .Wrist(R, full ? -8.1f : -8.8f, -9.7f, full ? 10.0f : 7.7f);
    if (full) k.PlantAt(L, -0.26f, -0.04f, -20.0f, 10.0f).PlantAt(R, 0.24f, 0.06f, 10.0f);
    return k;
}

KeyPose BackhandFollow(bool full) {
    KeyPose k;
    k.Pelvis({0.0f, -0.06f, 0.03f}, 10.0f, full ? 15.0f : 0.0f, 2.0f)
        .Spine1(4.0f, full ? 10.0f : 20.0f)
        .Spine2(2.0f, full ? 10.0f : 25.0f, 3.0f)
        .Neck(-4.0f, -15.0f)
        .Head(-4.0f, -15.0f)
        .Shoulder(R, full ? 62.6f : 64.5f, full ? -4.5f : -8.3f, -60.0f)
        .Elbow(R, 3.0f, full ? -24.1f : -26.9f)
        .Wrist(R, full ? 8.0f : 8.6f, full ? -8.5f : -4.2f, full ? 22.6f : 25.0f)
        .Shoulder(L, 20.0f, 50.0f, -50.0f)
        .Elbow(L, 30.0f)
        .Wrist(L, 0.0f, 0.0f, 40.0f);
    if (full) k.PlantAt(L, -0.26f, -0.04f, -20.0f, 25.0f).PlantAt(R, 0.24f, 0.06f, 10.0f);
    return k;
}

// How a stroke reaches a ball below or above the waist: the hips sink with the feet set
// wider (standing strokes), the trunk bends and leans toward the ball's side, and the racket
// arm, solved like the waist one, puts the strings' centre at the height with the strings
// facing the net (HumanoidTest checks it).
struct StrokeReach {
    float height;                    // the hit point above the ground at the contact
    float sink, stance, bend, lean;  // see KeyPose::Reach; stance: metres wider each side
    glm::vec3 shoulder, wrist;       // racket arm: Shoulder(R, ...) and Wrist(R, ...)
    glm::vec2 elbow;                 // Elbow(R, ...)
};

// By stroke: forehand or backhand, standing (full) or upper body only; low, then high.
struct StrokeReaches {
    bool forehand, full;
    StrokeReach low, high;
};

// clang-format off
const StrokeReaches kReaches[] = {
    {true, true,
     {STROKE_LOW_CONTACT_Y, 0.26f, 0.08f, 18.0f, 10.0f, {24.9f, -5.1f, 21.7f},
      {-9.3f, -2.6f, -46.9f}, {14.4f, 16.8f}},
     {STROKE_HIGH_CONTACT_Y, -0.02f, 0.0f, -4.0f, -6.0f, {17.1f, 43.3f, 34.1f},
      {1.6f, 16.4f, -41.9f}, {31.9f, 21.4f}}},
    {true, false,
     {STROKE_LOW_CONTACT_Y, 0.0f, 0.0f, 46.0f, 24.0f, {57.6f, 0.2f, 22.4f},
      {-10.6f, -23.8f, -47.2f}, {15.1f, 15.8f}},
     {STROKE_HIGH_CONTACT_Y, 0.0f, 0.0f, -4.0f, -6.0f, {21.0f, 44.6f, 34.9f},
      {-2.0f, 15.5f, -39.5f}, {31.8f, 20.8f}}},
    {false, true,
     {STROKE_LOW_CONTACT_Y, 0.26f, 0.08f, 18.0f, 10.0f, {58.9f, -4.1f, -26.4f},
      {-16.5f, -48.0f, 11.9f}, {3.9f, 9.1f}},
     {STROKE_HIGH_CONTACT_Y, -0.02f, 0.0f, -4.0f, -6.0f, {83.1f, -20.5f, -40.3f},
      {-34.5f, -37.2f, 8.1f}, {8.7f, 13.8f}}},
    {false, false,
     {STROKE_LOW_CONTACT_Y, 0.0f, 0.0f, 46.0f, 24.0f, {88.4f, 5.4f, -18.6f},
      {-16.3f, -70.6f, 11.4f}, {3.0f, 11.2f}},
     {STROKE_HIGH_CONTACT_Y, 0.0f, 0.0f, -4.0f, -6.0f, {82.8f, -15.4f, -35.4f},
      {-29.7f, -38.7f, 10.6f}, {9.7f, 12.2f}}},
};
// clang-format on

const StrokeReaches& ReachesOf(bool forehand, bool full) {
    for (const StrokeReaches& r : kReaches)
        if (r.forehand == forehand && r.full == full) return r;
    return kReaches[0];
}

KeyPose StrokeContact(bool forehand, bool full, const StrokeReach* reach) {
    KeyPose k = forehand ? ForehandContact(full) : BackhandContact(full);
    if (!reach) return k;
    const StrokeReach& r = *reach;
    k.Reach(forehand ? R : L, r.sink, r.bend, r.lean, full);
    k.Shoulder(R, r.shoulder.x, r.shoulder.y, r.shoulder.z)
        .Elbow(R, r.elbow.x, r.elbow.y)
        .Wrist(R, r.wrist.x, r.wrist.y, r.wrist.z);
    if (full)
        k.PlantAt(L, -0.24f - r.stance, 0.06f, -10.0f).PlantAt(R, 0.26f + r.stance, -0.04f, 20.0f);
    return k;
}

// The pose moved u of the way by the change from `from` to `to`.
KeyPose Shift(const HumanoidKeyPose& pose, const HumanoidKeyPose& from, const HumanoidKeyPose& to,
              float u) {
    HumanoidKeyPose r = pose;
    for (std::size_t j = 0; j < r.euler.size(); ++j)
        r.euler[j] += u * (to.euler[j] - from.euler[j]);
    r.pelvisOffset += u * (to.pelvisOffset - from.pelvisOffset);
    return KeyPose(r);
}

// Backswing at `back`, the contact on the contact anchor, the racket carried on toward the
// target, then the follow-through round the body. The player retimes the swing so that the
// contact frame meets the ball; the low and high reaches are the same swing with the contact
// moved to their height, the backswing half-way there, the finish a little, blended by the
// height the pose is given. compact < 1 shortens the backswing (the short strokes).
HumanoidClip& AddStroke(std::vector<HumanoidClip>& lib, std::string name, bool forehand, bool full,
                        float back, float compact) {
    HumanoidClip c;
    c.name = std::move(name);
    const float hit = SHOT_CONTACT_TIME;
    const KeyPose h = StrokeContact(forehand, full, nullptr);
    const KeyPose b = Mix(h, forehand ? ForehandBack(full) : BackhandBack(full), compact);
    const KeyPose e = forehand ? ForehandExtend(full) : BackhandExtend(full);
    const KeyPose f =
        Mix(h, forehand ? ForehandFollow(full) : BackhandFollow(full), 0.5f + 0.5f * compact);
    auto keys = [&](const KeyPose& contact) {
        return std::vector<HumanoidClipKey>{Key(0.0f, Ready()),
                                            Key(back, Shift(b, h, contact, 0.5f)),
                                            Key(hit, contact),
                                            Key(hit + 0.1f, Shift(e, h, contact, 1.0f)),
                                            Key(0.82f, Shift(f, h, contact, 0.3f)),
                                            Key(1.0f, Ready())};
    };
    c.keys = keys(h);
    c.anchors = {{ANCHOR_CONTACT, hit}};
    c.hasContact = true;
    c.contact = forehand ? FOREHAND_CONTACT : BACKHAND_CONTACT;
    const StrokeReaches& r = ReachesOf(forehand, full);
    c.reaches = {{r.low.height, keys(StrokeContact(forehand, full, &r.low))},
                 {c.contact.y, c.keys},
                 {r.high.height, keys(StrokeContact(forehand, full, &r.high))}};
    lib.push_back(std::move(c));
    return lib.back();
}

// --- serve ---------------------------------------------------------------------------------

// Side-on at the baseline: the left shoulder toward the net, the ball in the left hand
// against the strings at the waist.
KeyPose ServeStance(float bounce) {
    KeyPose k;
    k.Pelvis({0.0f, -0.03f - 0.01f * bounce, 0.0f}, 4.0f, 55.0f)
        .Spine1(3.0f, 5.0f)
        .Spine2(3.0f, 5.0f)
        .Neck(-4.0f, -30.0f)
        .Head(-6.0f, -30.0f)
        .Shoulder(R, 25.0f, 5.0f, -15.0f)
        .Elbow(R, 60.0f, 10.0f)
        .Wrist(R, -10.0f, 15.0f, 0.0f)
        .Shoulder(L, 35.0f, 0.0f, 10.0f)
        .Elbow(L, 50.0f, -10.0f)
        .Wrist(L, 0.0f, 0.0f, 80.0f);
    return k.PlantAt(L, -0.05f, 0.2f, 40.0f).PlantAt(R, 0.25f, -0.2f, 85.0f);
}

// The toss: both arms swing down, then the left one comes up and lets go in front (at the
// BallThrow anchor); trophy; the racket drops behind the back; contact straight over the
// release (at the BallServe anchor) with the legs driving up; follow-through to the left.
// The left arm at the release and the racket arm at the contact are solved so that the
// strings' centre meets the ball where the toss (4 m/s up, gravity 5) has it 0.95 s after
// the release: 1.544 m straight above the left palm (HumanoidTest checks it).
std::vector<HumanoidClipKey> ServeKeys(float release, float contact) {
    KeyPose drop = ServeStance(0.0f);
    drop.Pelvis({0.0f, -0.02f, -0.03f}, 0.0f, 60.0f)
        .Shoulder(R, -10.0f, 15.0f, 0.0f)
        .Elbow(R, 20.0f)
        .Wrist(R, 0.0f, 20.0f, 0.0f)
        .Shoulder(L, 10.0f, 0.0f, 0.0f)
        .Elbow(L, 10.0f)
        .Wrist(L, 0.0f, 0.0f, 80.0f);
    drop.PlantAt(L, -0.05f, 0.2f, 40.0f).PlantAt(R, 0.25f, -0.2f, 85.0f);

    KeyPose toss = ServeStance(0.0f);
    toss.Pelvis({0.0f, -0.04f, -0.02f}, -2.0f, 60.0f)
        .Spine1(-2.0f, 0.0f, -4.0f)
        .Spine2(-4.0f, 0.0f, -4.0f)
        .Neck(-10.0f, -30.0f)
        .Head(-15.0f, -30.0f)
        .Shoulder(R, -25.0f, 30.0f, 0.0f)
        .Elbow(R, 25.0f)
        .Wrist(R, 0.0f, 20.0f, 0.0f)
        .Shoulder(L, 31.0f, 5.7f, 8.5f)
        .Elbow(L, 3.0f, 3.3f)
        .Wrist(L, 19.1f, -2.3f, 76.8f);
    toss.PlantAt(L, -0.05f, 0.2f, 40.0f).PlantAt(R, 0.25f, -0.2f, 85.0f);

    KeyPose trophy = ServeStance(0.0f);
    trophy.Pelvis({0.0f, -0.13f, -0.02f}, -6.0f, 62.0f, -6.0f)
        .Spine1(-8.0f, 0.0f, -8.0f)
        .Spine2(-10.0f, 0.0f, -6.0f)
        .Neck(-20.0f, -30.0f)
        .Head(-25.0f, -30.0f)
        .Shoulder(R, 16.5f, 68.0f, -41.4f)
        .Elbow(R, 47.9f, 80.1f)
        .Wrist(R, 0.0f, -25.2f, -11.4f)
        .Shoulder(L, 160.0f, 0.0f, 0.0f)
        .Elbow(L, 5.0f)
        .Wrist(L, 0.0f, 0.0f, 80.0f);
    trophy.PlantAt(L, -0.05f, 0.2f, 40.0f).PlantAt(R, 0.25f, -0.2f, 85.0f, 20.0f);

    KeyPose racketDrop = trophy;
    racketDrop.Pelvis({0.0f, -0.05f, 0.0f}, -4.0f, 40.0f, -4.0f)
        .Spine1(-6.0f, -5.0f, -6.0f)
        .Spine2(-8.0f, -5.0f, -4.0f)
        .Shoulder(R, 99.6f, 35.5f, -22.3f)
        .Elbow(R, 98.3f, 50.7f)
        .Wrist(R, 0.0f, 20.5f, -23.7f)
        .Shoulder(L, 110.0f, 0.0f, 20.0f)
        .Elbow(L, 30.0f);
    racketDrop.PlantAt(L, -0.05f, 0.2f, 40.0f, 20.0f).PlantAt(R, 0.25f, -0.2f, 85.0f, 35.0f);

    KeyPose hit;
    hit.Pelvis({0.0f, 0.06f, 0.05f}, 4.0f, 15.0f, -3.0f)
        .Spine1(4.0f, -5.0f, -4.0f)
        .Spine2(2.0f, -5.0f, -4.0f)
        .Neck(-20.0f, 0.0f)
        .Head(-25.0f, 0.0f)
        .Shoulder(R, 157.4f, 17.8f, 17.0f)
        .Elbow(R, 3.0f, -15.9f)
        .Wrist(R, -10.7f, -37.8f, 16.6f)
        .Shoulder(L, 40.0f, 10.0f, 20.0f)
        .Elbow(L, 60.0f)
        .Wrist(L, 0.0f, 0.0f, 40.0f);
    hit.PlantAt(L, -0.05f, 0.2f, 40.0f, 30.0f, 0.05f).PlantAt(R, 0.25f, -0.2f, 60.0f, 40.0f, 0.06f);

    KeyPose follow;
    follow.Pelvis({0.0f, -0.06f, 0.12f}, 18.0f, -20.0f)
        .Spine1(10.0f, -10.0f)
        .Spine2(10.0f, -10.0f)
        .Neck(-10.0f, 20.0f)
        .Head(-10.0f, 15.0f)
        .Shoulder(R, 40.0f, -20.0f, -50.0f)
        .Elbow(R, 20.0f)
        .Wrist(R, 0.0f, 20.0f, 30.0f)
        .Shoulder(L, 20.0f, 20.0f, -30.0f)
        .Elbow(L, 60.0f)
        .Wrist(L, 0.0f, 0.0f, 40.0f);
    follow.PlantAt(L, -0.12f, 0.42f, -5.0f).PlantAt(R, 0.2f, -0.15f, 40.0f, 50.0f, 0.04f);

    return {Key(0.0f, ServeStance(0.0f)),
            Key(release * 0.5f, drop),
            Key(release, toss),
            Key(release + 0.17f, trophy),
            Key(contact - 0.11f, racketDrop),
            Key(contact, hit),
            Key(contact + 0.1f, follow),
            Key(1.0f, Ready())};
}

std::vector<HumanoidClip> BuildLibrary() {
    std::vector<HumanoidClip> lib;
    auto add = [&](std::string name, bool loop,
                   std::vector<HumanoidClipKey> keys) -> HumanoidClip& {
        HumanoidClip c;
        c.name = std::move(name);
        c.loop = loop;
        c.keys = std::move(keys);
        lib.push_back(std::move(c));
        return lib.back();
    };

    // --- player: standing and moving ---------------------------------------------------

    add("idle", true, {Key(0.0f, Ready(0.0f)), Key(0.5f, Ready(1.0f))});

    const Stride walk{.ahead = 0.3f,
                      .behind = 0.26f,
                      .trailLift = 0.02f,
                      .trailToes = 30.0f,
                      .leadLift = 0.0f,
                      .contactY = -0.06f,
                      .stanceY = -0.03f,
                      .swingHip = 25.0f,
                      .swingKnee = 50.0f,
                      .lean = 4.0f,
                      .armSwing = 18.0f,
                      .racketSwing = 8.0f,
                      .twist = 5.0f};
    const Stride run{.ahead = 0.36f,
                     .behind = 0.42f,
                     .trailLift = 0.14f,
                     .trailToes = 45.0f,
                     .leadLift = 0.04f,
                     .contactY = -0.05f,
                     .stanceY = -0.1f,
                     .swingHip = 55.0f,
                     .swingKnee = 100.0f,
                     .lean = 12.0f,
                     .armSwing = 35.0f,
                     .racketSwing = 12.0f,
                     .twist = 8.0f};
    add("walk_forward", true, Gait(walk));
    add("run_forward", true, Gait(run));
    add("walk_backward", true, Gait(walk, true));
    add("run_backward", true, Gait(run, true));
    add("strafe_left", true, Shuffle(L, 0.16f, 0.06f, 0.01f));
    add("strafe_right", true, Shuffle(R, 0.16f, 0.06f, 0.01f));
    add("run_strafe_left", true, Shuffle(L, 0.24f, 0.1f, 0.02f));
    add("run_strafe_right", true, Shuffle(R, 0.24f, 0.1f, 0.02f));

    // --- player: strokes ---------------------------------------------------------------
    AddStroke(lib, "forehand", true, true, 0.3f, 1.0f);
    AddStroke(lib, "forehand_medium", true, true, 0.3f, 1.0f);
    AddStroke(lib, "forehand_short", true, true, 0.34f, 0.8f);
    AddStroke(lib, "backhand", false, true, 0.3f, 1.0f);
    AddStroke(lib, "backhand_medium", false, true, 0.3f, 1.0f);
    AddStroke(lib, "backhand_short", false, true, 0.34f, 0.8f);
    AddStroke(lib, "forehand_upper", true, false, 0.3f, 1.0f);
    AddStroke(lib, "forehand_medium_upper", true, false, 0.3f, 1.0f);
    AddStroke(lib, "forehand_short_upper", true, false, 0.34f, 0.8f);
    AddStroke(lib, "backhand_upper", false, false, 0.3f, 1.0f);
    AddStroke(lib, "backhand_medium_upper", false, false, 0.3f, 1.0f);
    AddStroke(lib, "backhand_short_upper", false, false, 0.34f, 0.8f);

    // --- player: serve -----------------------------------------------------------------
    add("serve_stance", true, {Key(0.0f, ServeStance(0.0f)), Key(0.5f, ServeStance(1.0f))});
    {
        // Authored for the toss at 0.45 s and the contact at 1.40 s of a 2.0 s clip; the pose
        // player moves both onto the event times of the controller.
        constexpr float release = 0.225f, contact = 0.7f;
        HumanoidClip& serve = add("serve", false, ServeKeys(release, contact));
        serve.anchors = {{"BallThrow", release}, {"BallServe", contact}};
    }

    // --- officials ---------------------------------------------------------------------
    add("linesman_stand", true, {Key(0.0f, Attention(-1.5f)), Key(0.5f, Attention(1.5f))});
    add("linesman_half_stand", true,
        {Key(0.0f, Crouch(0.45f, -1.0f)), Key(0.5f, Crouch(0.5f, 1.0f))});
    add("linesman_focus", true, {Key(0.0f, Crouch(1.0f, -1.0f)), Key(0.5f, Crouch(1.0f, 1.0f))});
    {
        // In: both arms forward and low, palms down.
        KeyPose in = Crouch(0.5f, 0.0f);
        in.Shoulder(L, 68.0f, 6.0f, -6.0f).Elbow(L, 0.0f).Wrist(L, 0.0f, 0.0f, 90.0f);
        in.Shoulder(R, 68.0f, 6.0f, -6.0f).Elbow(R, 0.0f).Wrist(R, 0.0f, 0.0f, 90.0f);
        add("linesman_in", false, {Key(0.0f, Crouch(0.9f, 0.0f)), Key(0.45f, in), Key(1.0f, in)});
        // Out: the right arm straight out to the side at shoulder height; "Mirror" takes the left.
        KeyPose out = Crouch(0.35f, 0.0f);
        out.Pelvis({0.0f, -0.05f, -0.03f}, 8.0f, 0.0f, -3.0f).Head(-10.0f, 25.0f);
        out.Shoulder(R, 0.0f, 90.0f, 0.0f).Elbow(R, 0.0f).Wrist(R, 0.0f, 0.0f, 90.0f);
        add("linesman_out", false, {Key(0.0f, Crouch(0.9f, 0.0f)), Key(0.4f, out), Key(1.0f, out)});
    }
    add("umpire_sit", true, {Key(0.0f, Seated(0.0f)), Key(0.5f, Seated(1.0f))});
    {
        // Speaking into the microphone: the right hand up at the mouth, the head nodding.
        auto speak = [](float nod) {
            KeyPose k = Seated(0.5f);
            k.Shoulder(R, 40.0f, 20.0f, -20.0f)
                .Elbow(R, 125.0f, -20.0f)
                .Wrist(R, 0.0f, 0.0f, 20.0f);
            k.Neck(-4.0f + nod * 4.0f).Head(-2.0f + nod * 6.0f, nod * 3.0f);
            return k;
        };
        add("umpire_speak", true,
            {Key(0.0f, speak(0.0f)), Key(0.3f, speak(1.0f)), Key(0.6f, speak(-0.3f))});
    }
    add("ballboy_ready", true, {Key(0.0f, Crouch(1.0f, -1.0f)), Key(0.5f, Crouch(1.0f, 1.0f))});
    {
        auto down = [](float sway) {
            KeyPose k = Crouch(1.0f, sway);
            return k.Neck(20.0f).Head(30.0f);
        };
        add("ballboy_head_down", true, {Key(0.0f, down(-1.0f)), Key(0.5f, down(1.0f))});
    }
    // Not played by the ball kids' controller yet: their dash for a ball.
    add("ballboy_run", true, Gait(run));

    return lib;
}

}  // namespace

}  // namespace sk
