// The figure of the players and officials: the joints the player code looks up, its size on
// screen (triangles, one skinned body mesh and material, its culling box in every pose, texture
// coordinates in the body texture), the racket meeting the ball where the player data expects
// it on every stroke and on the serve, the line judge's mirrored out signal, every controller
// clip posed without a broken rotation, and the head turning toward what it looks at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Log.h"
#include "game/actors/BallFlight.h"
#include "game/actors/BodyUV.h"
#include "game/actors/HumanoidClips.h"
#include "game/actors/HumanoidPose.h"
#include "game/actors/HumanoidRig.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerVisual.h"

namespace sk {
namespace {

HumanoidOptions PlayerLook() {
    HumanoidOptions o;
    o.racket = true;
    o.cap = true;
    return o;
}

HumanoidOptions OfficialLook() {
    HumanoidOptions o;
    o.painted = false;
    return o;
}

class HumanoidTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }

    // A figure under an object that carries the animator, as the templates build them.
    void Build(const char* controller, const HumanoidOptions& o, bool withVisual = false) {
        owner = &engine.CreateObject("owner");
        owner->transform().localPosition = {3.0f, 0.0f, -12.0f};
        owner->transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
        if (controller) anim = &owner->AddComponent<Animator>(controller);
        if (withVisual) visual = &owner->AddComponent<PlayerVisual>();
        rig = &BuildHumanoid(engine, owner, o);
        pose = rig->GetComponent<HumanoidPose>();
        ASSERT_TRUE(pose);
    }
    GameObject& Part(const char* name) const {
        GameObject* g = owner->FindDeep(name);
        EXPECT_TRUE(g) << name;
        return g ? *g : *owner;
    }
    // A point of the figure in its owner's frame (x right, y up, z forward).
    glm::vec3 Local(const char* name) const {
        return owner->transform().InverseTransformPoint(Part(name).transform().position());
    }
    // The strokes of the player's shot tables with the states that play them.
    std::vector<std::pair<ShotAnim, std::string>> Strokes() const {
        const Player tables;
        std::vector<ShotAnim> shots = tables.forehands;
        shots.insert(shots.end(), tables.backhands.begin(), tables.backhands.end());
        std::vector<std::pair<ShotAnim, std::string>> out;
        for (const ShotAnim& s : shots) {
            const auto& layer = anim->controller()->layers.at(static_cast<std::size_t>(s.layer));
            const int index = layer.FindPhase(s.animID);
            EXPECT_GE(index, 0) << s.animID;
            if (index >= 0) out.emplace_back(s, layer.states[static_cast<std::size_t>(index)].name);
        }
        return out;
    }
    // Plays a state and poses the figure t seconds of clip time into it.
    void PlayAt(const std::string& state, int layer, float seconds) {
        ASSERT_TRUE(anim->Play(state, layer)) << state;
        anim->Advance(seconds);
        pose->LateUpdate();
    }

    Engine engine;
    GameObject* owner = nullptr;
    GameObject* rig = nullptr;
    Animator* anim = nullptr;
    PlayerVisual* visual = nullptr;
    HumanoidPose* pose = nullptr;
};

TEST_F(HumanoidTest, HasTheJointsAndPointsThePlayerLooksUp) {
    Build("animation/player", PlayerLook());
    const char* paths[] = {
        "Armature/Pelvis/Spine1",  // the player's hips
        "Armature/Pelvis/Spine1/Spine2/Neck/Head/Cap",
        "Armature/Pelvis/Spine1/Spine2/RightShoulder/RightUpperArm/RightForearm/RightHand/"
        "RacketSocket/hitPoint",
        "Armature/Pelvis/Spine1/Spine2/RightShoulder/RightUpperArm/RightForearm/RightHand/"
        "RacketSocket/Racket/racket_frame/Strings",
        "Armature/Pelvis/Spine1/Spine2/LeftShoulder/LeftUpperArm/LeftForearm/LeftHand/BallHold",
        "Armature/Pelvis/LeftThigh/LeftShin/LeftFoot",
        "Armature/Pelvis/RightThigh/RightShin/RightFoot",
    };
    for (const char* p : paths) EXPECT_TRUE(owner->Find(p)) << p;
    for (std::string_view name : HumanoidJointNames()) EXPECT_TRUE(owner->FindDeep(name)) << name;

    // Standing in the rest pose: feet on the ground, head at the figure's height.
    pose->Apply(HumanoidBlend{});
    EXPECT_NEAR(Local("LeftFoot").y, HumanoidBody::ANKLE_Y, 1e-4f);
    EXPECT_NEAR(Local("Head").y + 0.24f, 1.8f, 0.02f);

    // The figure is built to its height, with no scale on any transform (a ball held in the
    // hand keeps its size).
    GameObject& small = BuildHumanoid(engine, nullptr, [] {
        HumanoidOptions o = OfficialLook();
        o.height = 1.35f;
        return o;
    }());
    EXPECT_NEAR(small.Find("Pelvis")->transform().localPosition.y, 0.95f * 1.35f / 1.8f, 1e-4f);
    EXPECT_EQ(small.FindDeep("BallHold")->transform().lossyScale(), glm::vec3(1.0f));
}

TEST_F(HumanoidTest, IsCheapAndPaintsTheBodyAsOne) {
    Build("animation/player", PlayerLook(), true);
    EXPECT_LE(CountTriangles(*rig), 1500);
    GameObject& official = BuildHumanoid(engine, nullptr, OfficialLook());
    EXPECT_LE(CountTriangles(official), 1500);
    EXPECT_FALSE(official.FindDeep("Racket"));

    // One renderer and material for the whole body, none of it on the racket; the painter gets
    // the body.
    ASSERT_EQ(pose->bodyRenderers.size(), 1u);
    const Material* shared = pose->bodyRenderers.front()->sharedMaterial().get();
    for (const auto& r : pose->bodyRenderers) {
        EXPECT_EQ(r->sharedMaterial().get(), shared) << r->gameObject().name;
        EXPECT_FALSE(r->gameObject().Path().find("Racket") != std::string::npos);
    }
    const auto all = rig->GetComponentsInChildren<MeshRenderer>(true);
    EXPECT_GT(all.size(), pose->bodyRenderers.size());  // the racket's own parts
    ASSERT_EQ(visual->playerRenderer.size(), pose->bodyRenderers.size());
    visual->UpdateMaterials();
    for (MeshRenderer* r : all) {
        const bool racket = r->gameObject().Path().find("Racket") != std::string::npos;
        EXPECT_EQ(r->sharedMaterial()->mainTexture == visual->playerTexture, !racket)
            << r->gameObject().Path();
    }
}

// The body is one skinned mesh whose parts ride on the joints; its culling box holds every
// vertex whatever the pose, a raised racket arm included.
TEST_F(HumanoidTest, BodyIsOneSkinnedMeshOnTheJoints) {
    Build("animation/player", PlayerLook(), true);
    ASSERT_EQ(pose->bodyRenderers.size(), 1u);
    MeshRenderer& body = *pose->bodyRenderers.front();
    EXPECT_EQ(&body.gameObject(), rig);
    ASSERT_TRUE(body.skinned());
    // Every other renderer of the figure belongs to the racket.
    for (MeshRenderer* r : rig->GetComponentsInChildren<MeshRenderer>(true)) {
        if (r != &body) {
            EXPECT_NE(r->gameObject().Path().find("Racket"), std::string::npos);
        }
    }
    // The bones are the figure's own joints (and the cap), not the racket's objects.
    const auto& names = HumanoidJointNames();
    for (const auto& bone : body.bones) {
        ASSERT_TRUE(bone.get());
        const bool joint = std::find(names.begin(), names.end(), bone->name) != names.end();
        EXPECT_TRUE(joint || bone->name == "Cap") << bone->name;
        EXPECT_EQ(&Part(bone->name.c_str()), bone.get());
    }

    auto world = [&](std::size_t v) {
        return glm::vec3(body.boneMatrix(body.mesh->joints[v]) *
                         glm::vec4(body.mesh->positions[v], 1.0f));
    };
    auto expectInside = [&](const char* what) {
        const Bounds b = body.worldBounds();
        glm::vec3 lo{1e9f}, hi{-1e9f};
        for (std::size_t v = 0; v < body.mesh->positions.size(); ++v) {
            const glm::vec3 p = world(v);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(lo, b.min())) &&
                    glm::all(glm::lessThanEqual(hi, b.max())))
            << what << ": body from " << lo.x << ", " << lo.y << ", " << lo.z << " to " << hi.x
            << ", " << hi.y << ", " << hi.z;
        return std::pair{lo, hi};
    };
    // Standing: shoes on the ground, the cap at about the figure's height, and each hand part
    // at its hand.
    pose->Apply(HumanoidBlend{});
    const auto [lo, hi] = expectInside("rest");
    EXPECT_NEAR(owner->transform().InverseTransformPoint(lo).y, 0.0f, 0.03f);
    EXPECT_NEAR(hi.y, 1.8f, 0.08f);
    const glm::vec3 hand = Part("RightHand").transform().position();
    for (std::size_t v = 0; v < body.mesh->positions.size(); ++v) {
        if (body.bones[body.mesh->joints[v]]->name == "RightHand") {
            EXPECT_LT(glm::distance(world(v), hand), 0.12f) << "vertex " << v;
        }
    }

    // The racket arm straight up, then the serve (the highest reach) and the other clips.
    HumanoidBlend up;
    up.rotation[JOINT_RIGHT_UPPER_ARM] = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1));
    pose->Apply(up);
    const float raised = expectInside("arm raised").second.y;
    EXPECT_GT(raised, 2.0f) << "the raised hand is above the head";
    for (const HumanoidClip& c : HumanoidClips())
        for (float t : {0.0f, 0.3f, 0.6f, 0.9f}) {
            pose->ApplyClip(c.name, t);
            expectInside(c.name.c_str());
        }
}

TEST_F(HumanoidTest, BodyMapsIntoTheTextureAndFacesOutward) {
    Build("animation/player", PlayerLook());
    using namespace BodyUV;
    const UVRect rects[] = {HEAD,
                            CAP,
                            CAP_BRIM,
                            NECK,
                            HANDS,
                            WRISTBAND_1,
                            WRISTBAND_2,
                            TORSO_FRONT,
                            TORSO_BACK,
                            SLEEVE_LEFT,
                            SLEEVE_RIGHT,
                            SHIRT_TRIM,
                            UPPER_ARM_LEFT,
                            UPPER_ARM_RIGHT,
                            FOREARM_LEFT,
                            FOREARM_RIGHT,
                            SHORTS_FRONT,
                            SHORTS_BACK,
                            SHORTS_LEG_LEFT,
                            SHORTS_LEG_RIGHT,
                            THIGH_LEFT,
                            THIGH_RIGHT,
                            SHIN_LEFT,
                            SHIN_RIGHT,
                            SOCK_LEFT,
                            SOCK_RIGHT,
                            SHOE_LEFT,
                            SHOE_RIGHT};
    // Each triangle's texture coordinates lie in one rectangle, at least two pixels inside, so
    // filtering never picks up a neighbouring part.
    auto inside = [](const UVRect& r, glm::vec2 px) {
        return px.x >= r.x + 2.0f - 1e-3f && px.y >= r.y + 2.0f - 1e-3f &&
               px.x <= r.x + r.width - 2.0f + 1e-3f && px.y <= r.y + r.height - 2.0f + 1e-3f;
    };
    ASSERT_EQ(pose->bodyRenderers.size(), 1u);
    const MeshRenderer& body = *pose->bodyRenderers.front();
    const Mesh& m = *body.mesh;
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.joints.size(), m.positions.size());
    // Each part, in its bone's own space: the triangles of one bone.
    for (std::size_t bone = 0; bone < body.bones.size(); ++bone) {
        const std::string part = body.bones[bone]->name;
        std::vector<std::uint32_t> tris;
        glm::vec3 lo{1e9f}, hi{-1e9f};
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
            ASSERT_TRUE(m.joints[a] == m.joints[b] && m.joints[b] == m.joints[c])
                << "triangle " << i / 3 << " spans two bones";
            if (m.joints[a] != bone) continue;
            tris.insert(tris.end(), {a, b, c});
            for (std::uint32_t v : {a, b, c})
                lo = glm::min(lo, m.positions[v]), hi = glm::max(hi, m.positions[v]);
        }
        ASSERT_FALSE(tris.empty()) << part;
        float volume = 0.0f;
        const glm::vec3 centre = (lo + hi) * 0.5f;
        for (std::size_t i = 0; i < tris.size(); i += 3) {
            const std::uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            bool placed = false;
            for (const UVRect& r : rects)
                placed = placed || (inside(r, m.uvs[a] * 512.0f) && inside(r, m.uvs[b] * 512.0f) &&
                                    inside(r, m.uvs[c] * 512.0f));
            EXPECT_TRUE(placed) << part << " triangle " << i / 3;
            // Front faces wind the way their normals point (culling keeps them), and the part
            // as a whole winds outward.
            const glm::vec3 pa = m.positions[a] - centre, pb = m.positions[b] - centre,
                            pc = m.positions[c] - centre;
            const glm::vec3 n = glm::cross(pb - pa, pc - pa);
            EXPECT_GT(glm::dot(n, m.normals[a] + m.normals[b] + m.normals[c]), 0.0f)
                << part << " triangle " << i / 3;
            volume += glm::dot(pa, glm::cross(pb, pc)) / 6.0f;
        }
        EXPECT_GT(volume, 0.0f) << part;
    }
}

// The strings' centre meets the ball at the contact time the player's shot tables give, on
// the side the player stands the ball on (Player::ReceiveBall).
TEST_F(HumanoidTest, RacketMeetsTheBallAtTheContactOfEveryStroke) {
    Build("animation/player", PlayerLook());
    const Player tables;
    for (const auto& [s, state] : Strokes()) {
        anim->Play("Locomotion", 0);
        anim->Play("Empty", 1);
        PlayAt(state, s.layer, s.duration);
        const bool forehand = s.animID / 100 == Player::PHASE_FOREHAND / 100;
        const glm::vec3 want = forehand ? FOREHAND_CONTACT : BACKHAND_CONTACT;
        const glm::vec3 hit = Local("hitPoint");
        EXPECT_LT(glm::distance(hit, want), 0.03f)
            << state << " layer " << s.layer << ": strings at " << hit.x << ", " << hit.y << ", "
            << hit.z;
        // The ball must pass within the player's hit reach of it in every case.
        EXPECT_LT(glm::distance(hit, want), tables.ballDistanceHit);
    }
}

// A stroke reaches to the height the player gives it: a low ball with the knees bent and the
// feet still on the ground, a high one at the shoulder, the strings at the same spot beside
// the player; beyond the reach they stay at its end.
TEST_F(HumanoidTest, StrokesReachTheBallsHeightAtTheContact) {
    Build("animation/player", PlayerLook());
    const struct {
        float asked, strings;
    } heights[] = {
        {0.05f, STROKE_LOW_CONTACT_Y},
        {STROKE_LOW_CONTACT_Y, STROKE_LOW_CONTACT_Y},
        {0.6f, 0.6f},
        {1.3f, 1.3f},
        {STROKE_HIGH_CONTACT_Y, STROKE_HIGH_CONTACT_Y},
        {2.5f, STROKE_HIGH_CONTACT_Y},
    };
    for (const auto& [s, state] : Strokes()) {
        const bool forehand = s.animID / 100 == Player::PHASE_FOREHAND / 100;
        const glm::vec3 spot = forehand ? FOREHAND_CONTACT : BACKHAND_CONTACT;
        for (const auto& h : heights) {
            anim->SetFloat(PARAM_CONTACT_HEIGHT, h.asked);
            anim->Play("Locomotion", 0);
            anim->Play("Empty", 1);
            PlayAt(state, s.layer, s.duration);
            const glm::vec3 hit = Local("hitPoint");
            SCOPED_TRACE(testing::Message()
                         << state << " layer " << s.layer << " asked " << h.asked << ": strings at "
                         << hit.x << ", " << hit.y << ", " << hit.z);
            EXPECT_NEAR(hit.y, h.strings, 0.05f);
            EXPECT_LT(std::hypot(hit.x - spot.x, hit.z - spot.z), 0.1f);
            for (const char* foot : {"LeftFoot", "RightFoot"})
                EXPECT_NEAR(Local(foot).y, HumanoidBody::ANKLE_Y, 0.03f) << foot;
        }
    }
}

// A rally ball reaches the player between 0.7 and 1.7 times the clip's contact time (its
// speed changes at the bounce), at 0.3 to 1.6 m, passing the player's side at the stroke's
// offset: the strings stay within reach of that whole band while it can arrive.
TEST_F(HumanoidTest, StringsStayNearTheBallsPathWhileItCanArrive) {
    Build("animation/player", PlayerLook());
    const Player tables;
    for (const auto& [s, state] : Strokes()) {
        const bool forehand = s.animID / 100 == Player::PHASE_FOREHAND / 100;
        const float side = forehand ? FOREHAND_CONTACT.x : BACKHAND_CONTACT.x;
        float worst = 0.0f, worstAt = 0.0f;
        for (float k = 0.7f; k <= 1.701f; k += 0.05f) {
            anim->Play("Locomotion", 0);
            anim->Play("Empty", 1);
            PlayAt(state, s.layer, k * s.duration);
            const glm::vec3 hit = Local("hitPoint");
            const float dy = std::max(hit.y - 0.3f, 1.6f - hit.y);
            const float d = std::hypot(hit.x - side, dy);
            if (d > worst) worst = d, worstAt = k;
        }
        // The reach is 1.2; a tenth is left for the ball's steps from frame to frame.
        EXPECT_LT(worst, tables.ballDistanceHit - 0.1f)
            << state << " layer " << s.layer << " at " << worstAt << " x the contact time";
    }
}

TEST_F(HumanoidTest, ServeStrikesTheTossedBallAboveTheHand) {
    Build("animation/player", PlayerLook());
    const AnimLayerDef& base = anim->controller()->layers.at(0);
    const AnimStateDef& serve =
        base.states.at(static_cast<std::size_t>(base.FindPhase(Player::PHASE_SERVE_SHOT)));
    float tossAt = -1.0f, strikeAt = -1.0f, elevation = 0.0f;
    for (const AnimEventDef& e : serve.events) {
        if (e.name == "BallThrow") tossAt = e.normalizedTime, elevation = e.floatParameter;
        if (e.name == "BallServe") strikeAt = e.normalizedTime;
    }
    ASSERT_GT(tossAt, 0.0f);
    ASSERT_GT(strikeAt, tossAt);

    PlayAt(serve.name, 0, tossAt * serve.length);
    const glm::vec3 release = Local("BallHold");
    anim->Advance((strikeAt - tossAt) * serve.length);
    pose->LateUpdate();
    // Free flight straight up from the hand: v t - g t^2 / 2.
    const float t = (strikeAt - tossAt) * serve.length;
    const float rise = elevation * t - 0.5f * BallFlight{}.gravity * t * t;
    const glm::vec3 ball = release + glm::vec3(0.0f, rise, 0.0f);
    const glm::vec3 hit = Local("hitPoint");
    EXPECT_LT(glm::distance(hit, ball), 0.05f) << "strings " << hit.y << ", ball " << ball.y;
    EXPECT_GT(hit.y, Local("Head").y + 0.5f);  // above the head
}

TEST_F(HumanoidTest, MirroredOutSignalRaisesTheOtherArm) {
    Build("animation/linesman", OfficialLook());
    anim->SetInteger("State", 40);
    for (int frame = 0; frame < 60; ++frame) anim->Advance(1.0f / 60.0f);  // into the signal, held
    pose->LateUpdate();
    ASSERT_TRUE(anim->GetCurrentStateInfo(0).IsName("Out"));
    EXPECT_GT(Local("RightHand").y, Local("LeftHand").y + 0.4f);
    EXPECT_GT(Local("RightHand").x, 0.5f);  // out to the side

    anim->SetBool("Mirror", true);
    anim->Advance(0.02f);
    pose->LateUpdate();
    EXPECT_GT(Local("LeftHand").y, Local("RightHand").y + 0.4f);
    EXPECT_LT(Local("LeftHand").x, -0.5f);
}

TEST_F(HumanoidTest, EveryControllerClipHasKeysAndPosesCleanly) {
    for (const char* controller :
         {"animation/player", "animation/linesman", "animation/umpire", "animation/ballboy"}) {
        Build(controller, PlayerLook());
        for (std::size_t l = 0; l < anim->controller()->layers.size(); ++l)
            for (const AnimStateDef& s : anim->controller()->layers[l].states) {
                std::vector<std::string> clips;
                if (!s.clip.empty()) clips.push_back(s.clip);
                for (const AnimBlendChild& b : s.blend) clips.push_back(b.clip);
                for (const std::string& clip : clips)
                    EXPECT_TRUE(FindHumanoidClip(clip)) << controller << ": " << clip;
                for (float t : {0.0f, 0.5f, 1.0f, 1.7f})
                    for (bool mirror : {false, true}) {
                        pose->ApplyClip(s.clip.empty() ? "idle" : s.clip, t, mirror);
                        anim->SetBool("Mirror", mirror);
                        anim->Play(s.name, static_cast<int>(l), t);
                        anim->Advance(0.0f);
                        pose->LateUpdate();
                        for (std::string_view j : HumanoidJointNames()) {
                            const glm::quat q = owner->FindDeep(j)->transform().localRotation;
                            ASSERT_TRUE(std::isfinite(q.w + q.x + q.y + q.z)) << s.name << " " << j;
                            ASSERT_NEAR(glm::length(q), 1.0f, 1e-3f) << s.name << " " << j;
                        }
                        const glm::vec3 p = owner->FindDeep("Pelvis")->transform().localPosition;
                        ASSERT_TRUE(std::isfinite(p.x + p.y + p.z)) << s.name;
                    }
            }
        engine.DestroyImmediate(owner);
    }
    // The clips no controller plays yet keep sane too.
    for (const HumanoidClip& c : HumanoidClips())
        for (float t : {0.0f, 0.5f, 1.0f, 1.7f}) {
            const HumanoidKeyPose k = SampleClip(c, t);
            for (const glm::vec3& e : k.euler)
                ASSERT_TRUE(std::isfinite(e.x + e.y + e.z)) << c.name;
        }
}

TEST_F(HumanoidTest, HeadTurnsTowardWhatItWatches) {
    Build("animation/linesman", OfficialLook());
    anim->Advance(0.1f);
    pose->LateUpdate();
    auto facing = [&] {
        const glm::vec3 f = glm::inverse(owner->transform().rotation()) *
                            (Part("Head").transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
        return glm::degrees(std::atan2(f.x, f.z));
    };
    const float ahead = facing();
    // A target far to the right and a little up.
    anim->SetLookAtPosition(owner->transform().TransformPoint({10.0f, 2.5f, 2.0f}));
    anim->SetLookAtWeight(0.8f, 0.1f, 0.8f, 0.0f, 1.0f);
    pose->LateUpdate();
    const float turned = facing();
    EXPECT_GT(turned - ahead, 20.0f);
    EXPECT_LT(turned - ahead, 46.0f);  // clamped
    // Without weight the head stays with the clip.
    anim->SetLookAtWeight(0.0f);
    pose->LateUpdate();
    EXPECT_NEAR(facing(), ahead, 0.5f);
}

// Headless the frame only notes the figure's state; reading a joint's world position poses it,
// bit for bit as posing at once would have.
TEST_F(HumanoidTest, HeadlessFigureIsPosedWhenReadExactlyAsAtOnce) {
    Build("animation/player", PlayerLook());
    ASSERT_TRUE(engine.headless());
    anim->SetLookAtPosition(owner->transform().TransformPoint({2.0f, 1.5f, 6.0f}));
    anim->SetLookAtWeight(0.9f, 0.2f, 0.8f, 0.0f, 0.5f);
    engine.Step(1 / 60.f);
    GameObject& hit = Part("hitPoint");
    GameObject& wrist = Part("RightHand");
    for (int frame = 0; frame < 40; ++frame) {
        const glm::quat unread = wrist.transform().localRotation;
        if (frame == 5) {
            ASSERT_TRUE(anim->Play("Forehand", -1));
        }
        engine.Step(1 / 60.f);
        // Not posed yet: the frame only noted the state.
        EXPECT_EQ(std::memcmp(&unread, &wrist.transform().localRotation, sizeof unread), 0);
        const glm::vec3 read = hit.transform().position();
        pose->Apply(pose->Blend(anim->GetPose()), &anim->lookAt());
        const glm::vec3 atOnce = hit.transform().position();
        ASSERT_EQ(std::memcmp(&read, &atOnce, sizeof read), 0) << "frame " << frame;
        // The owner moves after the pose was noted: the noted pose still holds.
        owner->transform().localPosition.x += 0.01f;
    }
}

// Drawn, a figure play does not read and nobody sees up close poses at a lower rate while it
// stands still, and at once when it enters a new state.
TEST_F(HumanoidTest, StillOfficialFarFromTheCameraPosesEveryFourthFrame) {
    Engine drawn([] {
        EngineConfig c;
        c.headless = false;
        return c;
    }());
    GameObject& judge = drawn.CreateObject("judge");
    Animator& a = judge.AddComponent<Animator>("animation/linesman");
    BuildHumanoid(drawn, &judge, OfficialLook());
    auto joints = [&] {
        std::vector<glm::quat> q;
        for (std::string_view j : HumanoidJointNames())
            q.push_back(judge.FindDeep(j)->transform().localRotation);
        return q;
    };
    auto moved = [&](const std::vector<glm::quat>& before) {
        const std::vector<glm::quat> now = joints();
        return std::memcmp(before.data(), now.data(), now.size() * sizeof(glm::quat)) != 0;
    };
    drawn.Step(1 / 60.f);
    int posed = 0;
    for (int frame = 0; frame < 16; ++frame) {
        const std::vector<glm::quat> before = joints();
        drawn.Step(1 / 60.f);
        posed += moved(before) ? 1 : 0;
    }
    EXPECT_EQ(posed, 4);
    // Off its turn, yet the out call shows in the frame it starts.
    for (int frame = 0; frame < 4; ++frame) {
        const std::vector<glm::quat> before = joints();
        drawn.Step(1 / 60.f);
        if (moved(before)) break;
    }
    const std::vector<glm::quat> before = joints();
    ASSERT_TRUE(a.Play("Out", 0));
    drawn.Step(1 / 60.f);
    EXPECT_TRUE(moved(before));
}

}  // namespace
}  // namespace sk
