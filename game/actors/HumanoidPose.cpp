// Poses the figure from the animator: clip key poses blended per layer, the upper-body layer
// over the base, then the head turned toward the look-at position.
#include "game/actors/HumanoidPose.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Log.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerVisual.h"

namespace sk {

namespace {
// A float's bits as the cache's key (the browser build's library has no std::bit_cast).
std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
}  // namespace

// Clip samples in joint rotations, shared by every figure of the game: a sample is the same
// whoever asks, so officials playing one clip in step sample it once, and a held clip end is
// sampled once for as long as it is held. The main camera's position is looked up once a
// frame here too.
struct PoseSampleCache {
    struct Entry {
        const HumanoidClip* clip = nullptr;
        std::uint32_t time = 0;
        std::uint32_t reach = 0;
        bool mirror = false;
        std::array<glm::quat, JOINT_COUNT> rotation;
        glm::vec3 pelvisOffset{0.0f};
    };
    std::array<Entry, 64> entries;

    const Entry& Sample(const HumanoidClip& clip, float t, float reach, bool mirror) {
        // A clip without reaches, or no height, samples the same at any reach.
        const bool reaches = clip.reaches.size() >= 2 && std::isfinite(reach);
        const std::uint32_t tb = Bits(t);
        const std::uint32_t rb = reaches ? Bits(reach) : 0x7fc00000u;
        std::uint64_t h = reinterpret_cast<std::uintptr_t>(&clip) >> 4;
        h = (h ^ tb) * 0x9E3779B97F4A7C15ull;
        h = (h ^ rb ^ (mirror ? 0x5bd1e995u : 0u)) * 0xC2B2AE3D27D4EB4Full;
        Entry& e = entries[(h >> 58) & (entries.size() - 1)];
        if (e.clip == &clip && e.time == tb && e.reach == rb && e.mirror == mirror) return e;
        HumanoidKeyPose key = SampleClip(clip, t, reach);
        if (mirror) key = MirrorPose(key);
        for (std::size_t j = 0; j < e.rotation.size(); ++j)
            e.rotation[j] = EulerToQuat(key.euler[j]);
        e.pelvisOffset = key.pelvisOffset;
        e.clip = &clip;
        e.time = tb;
        e.reach = rb;
        e.mirror = mirror;
        return e;
    }

    std::int64_t cameraFrame = -1;
    bool hasCamera = false;
    glm::vec3 camera{0.0f};
    int figures = 0;
};

namespace {

constexpr float kPi = 3.14159265358979f;
// Officials and ball kids pose at a lower rate below this much movement between poses, and
// beyond this distance from the main camera.
constexpr float kStillMetres = 0.005f;
constexpr float kFarMetres = 12.0f;

bool Finite(const glm::quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// A weighted sum of rotations, normalised at the end (close rotations blend well this way).
struct QuatSum {
    glm::quat sum{0.0f, 0.0f, 0.0f, 0.0f};
    void Add(const glm::quat& q, float w) {
        const float sign = glm::dot(sum, q) < 0.0f ? -1.0f : 1.0f;
        sum.w += q.w * w * sign;
        sum.x += q.x * w * sign;
        sum.y += q.y * w * sign;
        sum.z += q.z * w * sign;
    }
    glm::quat Get() const {
        const float len = glm::length(sum);
        return len > 1e-6f ? sum / len : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
};

// Where the data puts an anchor: an event of the state, or a stroke's contact, which the
// player's clip data keeps at the middle rule of its hit window (opened at the contact time,
// closed at 1.3 times it).
float AnchorTime(const AnimStateDef& s, const std::string& event) {
    if (event == ANCHOR_CONTACT) {
        float open = -1.0f, close = -1.0f;
        for (const AnimEventDef& e : s.events) {
            if (e.name == "EnableShotPossible") open = e.normalizedTime;
            if (e.name == "DisableShotPossible") close = e.normalizedTime;
        }
        if (open >= 0.0f && close > open) return (open + close) / 2.3f;
        return -1.0f;
    }
    for (const AnimEventDef& e : s.events)
        if (e.name == event) return e.normalizedTime;
    return -1.0f;
}

// Piecewise linear through the (data, key) pairs.
float Warp(const std::vector<glm::vec2>& w, float t) {
    if (w.size() < 2) return t;
    if (t <= w.front().x) return w.front().y + (t - w.front().x);
    for (std::size_t i = 1; i < w.size(); ++i)
        if (t <= w[i].x) {
            const float span = w[i].x - w[i - 1].x;
            const float u = span > 1e-6f ? (t - w[i - 1].x) / span : 0.0f;
            return w[i - 1].y + u * (w[i].y - w[i - 1].y);
        }
    return w.back().y + (t - w.back().x);
}

// glm::slerp step for step, without the sines that come out 0 or sin(angle) when the share is
// exactly 0 or 1 (most layers, most frames): the same rotation, two fewer sines.
glm::quat Slerp(const glm::quat& x, const glm::quat& y, float a) {
    glm::quat z = y;
    float cosTheta = glm::dot(x, y);
    if (cosTheta < 0.0f) {
        z = -y;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 1.0f - glm::epsilon<float>())
        return glm::quat(glm::mix(x.w, z.w, a), glm::mix(x.x, z.x, a), glm::mix(x.y, z.y, a),
                         glm::mix(x.z, z.z, a));
    const float angle = std::acos(cosTheta);
    const float s = std::sin(angle);
    const float s0 = a == 1.0f ? 0.0f : (a == 0.0f ? s : std::sin((1.0f - a) * angle));
    const float s1 = a == 0.0f ? 0.0f : (a == 1.0f ? s : std::sin(a * angle));
    return (s0 * x + s1 * z) / s;
}

}  // namespace

void HumanoidPose::Awake() {
    const auto& names = HumanoidJointNames();
    for (int j = 0; j < JOINT_COUNT; ++j) {
        auto& slot = joints[static_cast<std::size_t>(j)];
        if (!slot.get()) slot = gameObject().FindDeep(names[static_cast<std::size_t>(j)]);
        if (GameObject* g = slot.get())
            restPosition_[static_cast<std::size_t>(j)] = g->transform().localPosition;
    }
    if (!animator.get()) animator = gameObject().GetComponentInParent<Animator>();
    LinkPainter();
    samples_ = &engine().Service<PoseSampleCache>();
    phase_ = samples_->figures++;
}

void HumanoidPose::Start() {
    if (!animator.get()) animator = gameObject().GetComponentInParent<Animator>();
    LinkPainter();
    playReadsHands_ = gameObject().GetComponentInParent<Player>() != nullptr;
}

HumanoidPose::~HumanoidPose() {
    if (transform().settler() == static_cast<TransformSettler*>(this))
        transform().SetSettler(nullptr);
}

// Switched off with a pose still to work out: it is the last one the figure shows.
void HumanoidPose::OnDisable() {
    if (transform().settler() == static_cast<TransformSettler*>(this)) Settle();
}

// The painted texture belongs on the body only, never on the racket.
void HumanoidPose::LinkPainter() {
    if (GameObject* p = gameObject().parent())
        if (auto* pv = p->GetComponent<PlayerVisual>())
            if (pv->playerRenderer.empty())
                pv->playerRenderer.assign(bodyRenderers.begin(), bodyRenderers.end());
}

void HumanoidPose::LateUpdate() {
    Animator* a = animator.get();
    if (!a) {
        // Nobody animates the figure (a preview): it idles on real time.
        const HumanoidClip* idle = FindHumanoidClip(idleClip);
        if (!idle) return;
        idleTime_ += time().unscaledDeltaTime;
        if (idleTime_ > 1000.0f) idleTime_ = std::fmod(idleTime_, 2.0f);
        ApplyClip(idleClip, idleTime_ / 2.0f);
        return;
    }
    if (!a->controller()) return;
    // Headless and in the frame, nothing draws the figure: note the state, pose when read.
    const bool deferred = engine().headless() && engine().inFrame();
    if (!deferred && !DueThisFrame()) return;
    a->GetPose(pose_);
    if (poseController_ != a->sharedController()) poseController_ = a->sharedController();
    poseReach_ = Reach(a);
    if (pose_.lookAt.weight > 0.0f) {
        poseRootRot_ = transform().rotation();
        poseRootMatrix_ = transform().localToWorldMatrix();
    }
    if (deferred)
        transform().SetSettler(this);
    else
        Settle();
}

void HumanoidPose::SettleTransforms() {
    Settle();
}

void HumanoidPose::Settle() {
    transform().SetSettler(nullptr);
    ApplyWith(BlendWith(pose_, poseController_.get(), poseReach_), &pose_.lookAt, poseRootRot_,
              poseRootMatrix_);
}

// Drawn: the players every frame, the others at a rate by how much of them shows.
bool HumanoidPose::DueThisFrame() {
    if (playReadsHands_) return true;
    const std::int64_t frame = time().frameCount;
    Animator* a = animator.get();
    const int layers = a ? std::min(a->layerCount(), static_cast<int>(posedStates_.size())) : 0;
    bool fresh = posedFrame_ < 0;
    for (int l = 0; l < layers; ++l)
        fresh = fresh || a->stateSerial(l) != posedStates_[static_cast<std::size_t>(l)];
    const glm::vec3 at = transform().position();
    if (!fresh) {
        int interval = 1;
        if (glm::distance(at, posedAt_) < kStillMetres) interval *= 2;
        if (!samples_) samples_ = &engine().Service<PoseSampleCache>();
        PoseSampleCache& c = *samples_;
        if (c.cameraFrame != frame) {
            c.cameraFrame = frame;
            Camera* cam = Camera::main(engine());
            c.hasCamera = cam != nullptr;
            if (cam) c.camera = cam->transform().position();
        }
        if (!c.hasCamera || glm::distance(at, c.camera) > kFarMetres) interval *= 2;
        if ((frame + phase_) % interval != 0) return false;
    }
    posedFrame_ = frame;
    posedAt_ = at;
    for (int l = 0; l < layers; ++l) posedStates_[static_cast<std::size_t>(l)] = a->stateSerial(l);
    return true;
}

void HumanoidPose::ReadTimings(const AnimatorController* controller) {
    timingsFrom_ = controller;
    timings_.clear();
    byAddress_.clear();
    if (!controller) return;
    for (const AnimLayerDef& layer : controller->layers)
        for (const AnimStateDef& s : layer.states) {
            std::vector<std::string> clips;
            if (!s.clip.empty()) clips.push_back(s.clip);
            for (const AnimBlendChild& b : s.blend) clips.push_back(b.clip);
            for (const std::string& name : clips) {
                bool known = false;
                for (const auto& t : timings_) known = known || t.first == name;
                if (known) continue;
                ClipTiming timing;
                timing.clip = FindHumanoidClip(name);
                if (!timing.clip)
                    Log::Warn("humanoid pose: no key poses for clip " + name + " of " +
                              controller->name);
                else if (!timing.clip->anchors.empty()) {
                    timing.warp.push_back({0.0f, 0.0f});
                    for (const HumanoidClipAnchor& anchor : timing.clip->anchors) {
                        const float at = AnchorTime(s, anchor.event);
                        // An anchor the data does not place, or places out of order, stays put.
                        if (at > timing.warp.back().x + 1e-4f && at < 1.0f)
                            timing.warp.push_back({at, anchor.time});
                    }
                    timing.warp.push_back({1.0f, 1.0f});
                }
                timings_.emplace_back(name, std::move(timing));
            }
        }
}

const HumanoidPose::ClipTiming* HumanoidPose::Timing(std::string_view clip) {
    // The animator hands out the controller's own names, so the same text comes back at the
    // same address every frame: try those first, then the names.
    for (const auto& [data, index] : byAddress_)
        if (data == clip.data() && timings_[index].first == clip) {
            const ClipTiming& t = timings_[index].second;
            return t.clip ? &t : nullptr;
        }
    std::size_t index = 0;
    while (index < timings_.size() && timings_[index].first != clip) ++index;
    if (index == timings_.size()) {
        // A clip the controller does not list (a preview, a test): its keys as they are.
        ClipTiming loose;
        loose.clip = FindHumanoidClip(clip);
        timings_.emplace_back(std::string(clip), loose);
    }
    // Names from elsewhere (a test's own text) may come at a new address every time.
    if (byAddress_.size() > 2 * timings_.size() + 8) byAddress_.clear();
    byAddress_.emplace_back(clip.data(), index);
    const ClipTiming& t = timings_[index].second;
    return t.clip ? &t : nullptr;
}

float HumanoidPose::ContactHeight(const Animator& a) {
    if (&a != contactFrom_ || a.parameterLayout() != contactLayout_) {
        contactFrom_ = &a;
        contactLayout_ = a.parameterLayout();
        contactId_ = a.ParameterId(PARAM_CONTACT_HEIGHT);
    }
    return contactId_ >= 0 ? a.GetFloat(contactId_) : NAN;
}

// A stroke reaches to the height its swing meets the ball at (metres of this figure; the key
// poses are made for 1.8 m).
float HumanoidPose::Reach(Animator* a) {
    const float height = a ? ContactHeight(*a) : NAN;
    return std::isnan(height) ? NAN : height / std::max(scale, 1e-3f);
}

HumanoidBlend HumanoidPose::Blend(const AnimatorPose& pose) {
    Animator* a = animator.get();
    return BlendWith(pose, a ? a->controller() : nullptr, Reach(a));
}

HumanoidBlend HumanoidPose::BlendWith(const AnimatorPose& pose, const AnimatorController* ctl,
                                      float reach) {
    if (ctl != timingsFrom_) ReadTimings(ctl);
    if (!samples_) samples_ = &engine().Service<PoseSampleCache>();
    PoseSampleCache& cache = *samples_;

    HumanoidBlend out;
    for (std::size_t l = 0; l < pose.layers.size(); ++l) {
        const AnimLayerPose& layer = pose.layers[l];
        const bool masked = !layer.mask.empty();
        std::array<QuatSum, JOINT_COUNT> sums;
        glm::vec3 offset{0.0f};
        float total = 0.0f;
        for (const AnimClipSample& sample : layer.clips) {
            const float w = std::max(0.0f, sample.weight);
            if (w <= 0.0f) continue;
            const ClipTiming* timing = Timing(sample.clip);
            if (!timing) continue;
            const PoseSampleCache::Entry& key = cache.Sample(
                *timing->clip, Warp(timing->warp, sample.normalizedTime), reach, layer.mirror);
            for (int j = 0; j < JOINT_COUNT; ++j) {
                // An upper-body layer never shows the legs' rotations.
                if (masked && !IsUpperBodyJoint(static_cast<HumanoidJoint>(j))) continue;
                sums[static_cast<std::size_t>(j)].Add(key.rotation[static_cast<std::size_t>(j)], w);
            }
            offset += key.pelvisOffset * w;
            total += w;
        }
        if (total <= 0.0f) continue;
        // What the layer does not fill stays at rest (the base) or shows what lies below.
        const float share = std::min(total, 1.0f);
        const float influence = std::clamp(layer.weight, 0.0f, 1.0f) * share;
        for (int j = 0; j < JOINT_COUNT; ++j) {
            const auto js = static_cast<std::size_t>(j);
            if (masked && !IsUpperBodyJoint(static_cast<HumanoidJoint>(j))) continue;
            out.rotation[js] = Slerp(out.rotation[js], sums[js].Get(), influence);
        }
        if (!masked) out.pelvisOffset = glm::mix(out.pelvisOffset, offset / total, influence);
    }
    return out;
}

void HumanoidPose::Apply(const HumanoidBlend& blend, const AnimLookAt* lookAt) {
    // A pose given now replaces one still to be worked out.
    transform().SetSettler(nullptr);
    const bool turns = lookAt && lookAt->weight > 0.0f;
    ApplyWith(blend, lookAt, turns ? transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
              turns ? transform().localToWorldMatrix() : glm::mat4(1.0f));
}

void HumanoidPose::ApplyWith(const HumanoidBlend& blend, const AnimLookAt* lookAt,
                             const glm::quat& rootRot, const glm::mat4& rootMatrix) {
    std::array<GameObject*, JOINT_COUNT> live;
    for (int j = 0; j < JOINT_COUNT; ++j) {
        const auto js = static_cast<std::size_t>(j);
        GameObject* g = live[js] = joints[js].get();
        if (!g) continue;
        const glm::quat q = blend.rotation[js];
        g->transform().localRotation = Finite(q) ? q : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    if (GameObject* pelvis = live[JOINT_PELVIS]) {
        const glm::vec3 off = blend.pelvisOffset * scale;
        const bool ok = std::isfinite(off.x) && std::isfinite(off.y) && std::isfinite(off.z);
        pelvis->transform().localPosition =
            restPosition_[JOINT_PELVIS] + (ok ? off : glm::vec3(0.0f));
    }
    if (lookAt && lookAt->weight > 0.0f) LookAt(*lookAt, live, rootRot, rootMatrix);
}

void HumanoidPose::ApplyClip(std::string_view clip, float t, bool mirror) {
    HumanoidBlend b;
    const HumanoidClip* c = FindHumanoidClip(clip);
    if (c) {
        HumanoidKeyPose key = SampleClip(*c, t);
        if (mirror) key = MirrorPose(key);
        for (int j = 0; j < JOINT_COUNT; ++j)
            b.rotation[static_cast<std::size_t>(j)] =
                EulerToQuat(key.euler[static_cast<std::size_t>(j)]);
        b.pelvisOffset = key.pelvisOffset;
    }
    Apply(b);
}

// Turns the head toward the target as far as the clamp allows: the body (upper spine) takes
// its share of the turn, the neck and head the rest. A clamp weight of 1 limits the turn to
// 45 degrees either way, 0 to 90.
// The joint's world rotation (or matrix) folded down from the armature's in the same order
// Transform uses, so it comes out the same without walking above the armature again. A joint
// that is not under the armature asks its transform.
glm::quat HumanoidPose::WorldRotation(const Transform& t, const glm::quat& root) const {
    std::array<const Transform*, JOINT_COUNT + 1> chain;
    std::size_t n = 0;
    for (const Transform* c = &t; c != &transform(); c = c->parent()) {
        if (!c || n == chain.size()) return t.rotation();
        chain[n++] = c;
    }
    glm::quat r = root;
    while (n > 0) r = r * chain[--n]->localRotation;
    return r;
}

glm::mat4 HumanoidPose::WorldMatrix(const Transform& t, const glm::mat4& root) const {
    std::array<const Transform*, JOINT_COUNT + 1> chain;
    std::size_t n = 0;
    for (const Transform* c = &t; c != &transform(); c = c->parent()) {
        if (!c || n == chain.size()) return t.localToWorldMatrix();
        chain[n++] = c;
    }
    glm::mat4 m = root;
    while (n > 0) m = m * chain[--n]->localMatrix();
    return m;
}

// Turns the head toward the target as far as the clamp allows: the body (upper spine) takes
// its share of the turn, the neck and head the rest. A clamp weight of 1 limits the turn to
// 45 degrees either way, 0 to 90.
void HumanoidPose::LookAt(const AnimLookAt& look, const std::array<GameObject*, JOINT_COUNT>& live,
                          const glm::quat& rootRot, const glm::mat4& rootMatrix) {
    GameObject* head = live[JOINT_HEAD];
    GameObject* neck = live[JOINT_NECK];
    GameObject* chest = live[JOINT_SPINE2];
    if (!head || !neck || !chest) return;
    const glm::quat toRoot = glm::inverse(rootRot);
    const glm::vec3 eye = glm::vec3(WorldMatrix(head->transform(), rootMatrix) *
                                    glm::vec4(glm::vec3(0.0f, 0.12f, 0.06f) * scale, 1.0f));
    const glm::vec3 to = look.position - eye;
    if (!(glm::length(to) > 1e-3f) || !std::isfinite(to.x + to.y + to.z)) return;
    const glm::vec3 want = toRoot * glm::normalize(to);
    const glm::vec3 now =
        toRoot * (WorldRotation(head->transform(), rootRot) * glm::vec3(0.0f, 0.0f, 1.0f));

    float yaw = std::atan2(want.x, want.z) - std::atan2(now.x, now.z);
    while (yaw > kPi) yaw -= 2.0f * kPi;
    while (yaw < -kPi) yaw += 2.0f * kPi;
    float pitch =
        std::asin(std::clamp(want.y, -1.0f, 1.0f)) - std::asin(std::clamp(now.y, -1.0f, 1.0f));
    const float limit =
        glm::radians(90.0f * (1.0f - 0.5f * std::clamp(look.clampWeight, 0.0f, 1.0f)));
    yaw = std::clamp(yaw, -limit, limit);
    pitch = std::clamp(pitch, -0.6f * limit, 0.6f * limit);

    const float w = std::clamp(look.weight, 0.0f, 1.0f);
    const float bodyYaw = yaw * w * 0.5f * std::clamp(look.bodyWeight, 0.0f, 1.0f);
    const float headShare = w * std::clamp(look.headWeight, 0.0f, 1.0f);
    const float headYaw = (yaw * w - bodyYaw) * std::clamp(look.headWeight, 0.0f, 1.0f);
    const float headPitch = pitch * headShare;

    // Turns a joint about a world axis through its pivot, its parent's world rotation p.
    auto turn = [](GameObject& g, const glm::quat& p, const glm::vec3& axis, float angle) {
        if (std::fabs(angle) < 1e-5f) return;
        const glm::quat r = glm::angleAxis(angle, glm::normalize(axis));
        g.transform().localRotation =
            glm::normalize(glm::inverse(p) * r * p * g.transform().localRotation);
    };
    auto parentRotation = [&](const GameObject& g) {
        const Transform* parent = g.transform().parent();
        return parent ? WorldRotation(*parent, rootRot) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    };
    // Chest, neck and head in a row (the built figure): each world rotation follows from the
    // one above after every turn, one product instead of a walk.
    const bool inRow = head->transform().parent() == &neck->transform() &&
                       neck->transform().parent() == &chest->transform();
    const glm::quat aboveChest = parentRotation(*chest);
    glm::quat chestRot, neckRot;
    auto below = [&]() {
        chestRot = aboveChest * chest->transform().localRotation;
        neckRot = chestRot * neck->transform().localRotation;
    };
    const glm::vec3 up = rootRot * glm::vec3(0.0f, 1.0f, 0.0f);
    turn(*chest, aboveChest, up, bodyYaw);
    below();
    turn(*neck, inRow ? chestRot : parentRotation(*neck), up, 0.4f * headYaw);
    below();
    turn(*head, inRow ? neckRot : parentRotation(*head), up, 0.6f * headYaw);
    // Looking up is a turn about the head's right axis the other way round.
    const glm::quat headRot = inRow ? neckRot * head->transform().localRotation
                                    : WorldRotation(head->transform(), rootRot);
    const glm::vec3 right = headRot * glm::vec3(1.0f, 0.0f, 0.0f);
    turn(*neck, inRow ? chestRot : parentRotation(*neck), right, -0.4f * headPitch);
    below();
    turn(*head, inRow ? neckRot : parentRotation(*head), right, -0.6f * headPitch);
}

}  // namespace sk
