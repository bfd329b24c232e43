// The figure's joints and part meshes. Each part is a few rings of vertices round its bone
// (eight sides for the body, six for the arms), mapped into its BodyUV rectangle the way the
// texture tool paints it: round parts wrap their rectangle with the middle facing forward
// (limbs: outward-forward), the torso and shorts project their front and back faces flat.
#include "game/actors/HumanoidRig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/BodyUV.h"
#include "game/actors/HumanoidPose.h"
#include "game/actors/PlayerVisual.h"

namespace sk {

namespace {

constexpr float kPi = 3.14159265358979f;
// Texture coordinates stay this many pixels inside a rectangle (the texture is filtered).
constexpr float kInset = 2.5f;

glm::vec2 In(const BodyUV::UVRect& r, float s, float t) {
    const float is = kInset / static_cast<float>(r.width),
                it = kInset / static_cast<float>(r.height);
    return r.At(is + std::clamp(s, 0.0f, 1.0f) * (1.0f - 2.0f * is),
                it + std::clamp(t, 0.0f, 1.0f) * (1.0f - 2.0f * it));
}

// One ring of a part: an ellipse round the bone at height y (the bone runs along y).
struct Ring {
    float y;
    float rx;         // half width (x)
    float rz;         // half depth (z)
    float cz = 0.0f;  // centre offset forward
    float cx = 0.0f;
};

// How a band of a part takes its texture.
struct Skin {
    const BodyUV::UVRect* rect = nullptr;  // null: untextured
    float t0 = 0.0f, t1 = 1.0f;            // the band's share of the rectangle's height
    float s0 = 0.0f, s1 = 1.0f;            // and of its width
    float front = 0.0f;                    // heading (degrees, +x = 90) of the rectangle's middle
    const BodyUV::UVRect* back = nullptr;  // flat parts: the back rectangle (front is rect)
    glm::vec4 color{1.0f};
};

class PartBuilder {
public:
    explicit PartBuilder(float scale) : s_(scale), mesh_(std::make_shared<Mesh>()) {}

    // A tube between two rings: sides segments round, wrapped or projected flat.
    void Band(const Ring& a, const Ring& b, int sides, const Skin& skin) {
        if (skin.back) {
            // Front half (heading -90 … 90) and back half, each projected flat.
            HalfBand(a, b, sides / 2, skin, true);
            HalfBand(a, b, sides / 2, skin, false);
            return;
        }
        const auto base = static_cast<std::uint32_t>(mesh_->positions.size());
        for (int i = 0; i <= sides; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(sides);
            // u = 0 at the back, 0.25 to the right, 0.5 at the front (the rectangle's middle).
            const float heading = skin.front + (0.5f - u) * 360.0f;
            for (const Ring* r : {&a, &b}) {
                const float t = r == &a ? skin.t0 : skin.t1;
                Vertex(*r, heading, Uv(skin, skin.s0 + u * (skin.s1 - skin.s0), t), skin.color,
                       Slope(a, b));
            }
        }
        for (int i = 0; i < sides; ++i)
            Quad(base + 2 * i, base + 2 * i + 2, base + 2 * i + 3, base + 2 * i + 1);
    }

    // Closes a ring with a fan; up says which way the cap faces, st is the point of the
    // rectangle the middle takes.
    void Cap(const Ring& r, int sides, bool up, const Skin& skin, glm::vec2 st,
             float front = 0.0f) {
        const auto centre = static_cast<std::uint32_t>(mesh_->positions.size());
        const glm::vec3 n{0.0f, up ? 1.0f : -1.0f, 0.0f};
        Push(glm::vec3(r.cx, r.y, r.cz), n, Uv(skin, st.x, st.y), skin.color);
        for (int i = 0; i <= sides; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(sides);
            const float heading = front + (0.5f - u) * 360.0f;
            const float h = glm::radians(heading);
            glm::vec3 p{r.cx + r.rx * std::sin(h), r.y, r.cz + r.rz * std::cos(h)};
            // The rim takes the texture a little out from the middle, toward its own side.
            const float su = st.x + 0.35f * (u - 0.5f) * (skin.s1 - skin.s0);
            Push(p, n, Uv(skin, su, st.y + (up ? -0.06f : 0.06f)), skin.color);
        }
        for (int i = 0; i < sides; ++i) Tri(centre, centre + 1 + i, centre + 2 + i, n);
    }

    // One flat four-sided face, corners in order round it, facing n.
    void Face(const std::array<glm::vec3, 4>& p, const glm::vec3& n,
              const std::array<glm::vec2, 4>& uv, const glm::vec4& color) {
        const auto base = static_cast<std::uint32_t>(mesh_->positions.size());
        for (int k = 0; k < 4; ++k) Push(p[k], n, uv[k], color);
        Quad(base, base + 1, base + 2, base + 3);
    }

    void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& n,
                  const glm::vec4& color) {
        const auto base = static_cast<std::uint32_t>(mesh_->positions.size());
        for (const glm::vec3* p : {&a, &b, &c}) Push(*p, n, glm::vec2(0.0f), color);
        Tri(base, base + 1, base + 2, n);
    }

    // A box between two corners. Each face maps (s0, t0, s1, t1) of rect with s running along
    // sDir and t along tDir.
    struct BoxFace {
        glm::vec4 q{0.0f, 0.0f, 1.0f, 1.0f};
        glm::vec3 sDir{1.0f, 0.0f, 0.0f};
        glm::vec3 tDir{0.0f, 1.0f, 0.0f};
    };
    // Faces in the order +x, -x, +y, -y, +z, -z.
    void Box(const glm::vec3& lo, const glm::vec3& hi, const BodyUV::UVRect* rect,
             const std::array<BoxFace, 6>& faces, const glm::vec4& color) {
        const glm::vec3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
        for (int f = 0; f < 6; ++f) {
            glm::vec3 n{0.0f};
            n[f / 2] = f % 2 == 0 ? 1.0f : -1.0f;
            const BoxFace& face = faces[static_cast<std::size_t>(f)];
            const glm::vec3 ex = face.sDir * glm::abs(glm::dot(face.sDir, h));
            const glm::vec3 ey = face.tDir * glm::abs(glm::dot(face.tDir, h));
            const glm::vec3 mid = c + n * glm::abs(glm::dot(n, h));
            const glm::vec4 q = face.q;
            auto uv = [&](float s, float t) { return rect ? In(*rect, s, t) : glm::vec2(0.0f); };
            Face({mid - ex - ey, mid + ex - ey, mid + ex + ey, mid - ex + ey}, n,
                 {uv(q.x, q.y), uv(q.z, q.y), uv(q.z, q.w), uv(q.x, q.w)}, color);
        }
    }

    std::shared_ptr<Mesh> Finish(const std::string& name) {
        mesh_->name = name;
        mesh_->RecalculateBounds();
        mesh_->MarkChanged();
        return mesh_;
    }

private:
    static float Slope(const Ring& a, const Ring& b) {
        const float dy = b.y - a.y;
        if (std::fabs(dy) < 1e-6f) return 0.0f;
        return -((b.rx + b.rz) - (a.rx + a.rz)) * 0.5f / dy;
    }

    static glm::vec2 Uv(const Skin& skin, float s, float t) {
        return skin.rect ? In(*skin.rect, s, t) : glm::vec2(0.0f);
    }

    void HalfBand(const Ring& a, const Ring& b, int sides, const Skin& skin, bool front) {
        const auto base = static_cast<std::uint32_t>(mesh_->positions.size());
        const BodyUV::UVRect* rect = front ? skin.rect : skin.back;
        for (int i = 0; i <= sides; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(sides);
            // Front: from the right side (+x) across to the left; back: left across to right.
            const float heading = front ? 90.0f - 180.0f * k : -90.0f - 180.0f * k;
            const float sx = std::sin(glm::radians(heading));
            // Seen from the front the figure's right is on the left of the picture; seen from
            // behind its left is.
            const float sCoord = front ? 0.5f - 0.5f * sx : 0.5f + 0.5f * sx;
            for (const Ring* r : {&a, &b}) {
                const float t = r == &a ? skin.t0 : skin.t1;
                Vertex(
                    *r, heading,
                    rect ? In(*rect, skin.s0 + sCoord * (skin.s1 - skin.s0), t) : glm::vec2(0.0f),
                    skin.color, Slope(a, b));
            }
        }
        for (int i = 0; i < sides; ++i)
            Quad(base + 2 * i, base + 2 * i + 2, base + 2 * i + 3, base + 2 * i + 1);
    }

    void Vertex(const Ring& r, float heading, glm::vec2 uv, const glm::vec4& color, float slope) {
        const float h = glm::radians(heading);
        const float sh = std::sin(h), ch = std::cos(h);
        glm::vec3 p{r.cx + r.rx * sh, r.y, r.cz + r.rz * ch};
        glm::vec3 n{sh / std::max(r.rx, 1e-4f), 0.0f, ch / std::max(r.rz, 1e-4f)};
        n = glm::normalize(n);
        n.y = slope;
        Push(p, glm::normalize(n), uv, color);
    }

    void Push(const glm::vec3& p, const glm::vec3& n, glm::vec2 uv, const glm::vec4& color) {
        mesh_->positions.push_back(p * s_);
        mesh_->normals.push_back(n);
        mesh_->uvs.push_back(uv);
        mesh_->colors.push_back(color);
    }

    // Winds each triangle so that its face points the way of the vertices' normals.
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& hint) {
        const auto& P = mesh_->positions;
        const glm::vec3 n = glm::cross(P[b] - P[a], P[c] - P[a]);
        if (glm::dot(n, hint) < 0.0f) std::swap(b, c);
        mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        const auto& N = mesh_->normals;
        const glm::vec3 hint = N[a] + N[b] + N[c] + N[d];
        Tri(a, b, c, hint);
        Tri(a, c, d, hint);
    }

    float s_;
    std::shared_ptr<Mesh> mesh_;
};

// --- proportions of the 1.8 m figure (metres) ----------------------------------------------

constexpr float kPelvisY = HumanoidBody::PELVIS_Y;
constexpr glm::vec3 kSpine1{0.0f, 0.10f, 0.0f};
constexpr glm::vec3 kSpine2{0.0f, 0.17f, 0.0f};
constexpr glm::vec3 kNeck{0.0f, 0.26f, 0.0f};
constexpr glm::vec3 kHead{0.0f, 0.08f, 0.0f};
constexpr glm::vec3 kShoulder{0.06f, 0.22f, 0.0f};  // right side; the left mirrors x
constexpr glm::vec3 kUpperArm{0.13f, 0.0f, 0.0f};
constexpr float kUpperArmLength = HumanoidBody::UPPER_ARM_LENGTH;
constexpr float kForearmLength = HumanoidBody::FOREARM_LENGTH;
constexpr glm::vec3 kThigh{HumanoidBody::HIP_SPREAD, -HumanoidBody::HIP_DROP, 0.0f};
constexpr float kThighLength = HumanoidBody::THIGH_LENGTH;
constexpr float kShinLength = HumanoidBody::SHIN_LENGTH;
// The palm, where the racket's grip sits, below the wrist; the racket points forward out of
// the fist with its strings facing the palm's side.
constexpr glm::vec3 kRacketSocket{0.0f, -0.075f, 0.01f};
constexpr float kHitPointAlong = 0.42f;  // strings' centre along the racket from the grip
// The ball held for the serve: resting against the palm of the left hand.
constexpr glm::vec3 kBallHold{0.062f, -0.07f, 0.0f};

struct Colors {
    glm::vec4 skin, shirt, sleeve, forearm, shorts, thigh, shin, sock, shoe, cap, hair;
};

Colors PartColors(const HumanoidOptions& o) {
    if (o.painted) {
        const glm::vec4 w{1.0f};
        return {w, w, w, w, w, w, w, w, w, w, w};
    }
    Colors c{};
    c.skin = o.skinColor;
    c.shirt = o.outfitColor;
    c.sleeve = o.outfitColor;
    c.forearm = o.longSleeves ? o.outfitColor : o.skinColor;
    c.shorts = o.trousersColor;
    c.thigh = o.longTrousers ? o.trousersColor : o.skinColor;
    c.shin = o.longTrousers ? o.trousersColor : o.skinColor;
    c.sock = o.longTrousers ? o.trousersColor : glm::vec4(0.92f, 0.92f, 0.92f, 1.0f);
    c.shoe = o.shoeColor;
    c.cap = o.capColor;
    c.hair = o.hairColor;
    return c;
}

Skin Wrap(const BodyUV::UVRect& r, float t0, float t1, const glm::vec4& color, float front = 0.0f) {
    Skin s;
    s.rect = &r;
    s.t0 = t0;
    s.t1 = t1;
    s.front = front;
    s.color = color;
    return s;
}

Skin Flat(const BodyUV::UVRect& frontRect, const BodyUV::UVRect& backRect, float t0, float t1,
          const glm::vec4& color) {
    Skin s = Wrap(frontRect, t0, t1, color);
    s.back = &backRect;
    return s;
}

// The usual axes for a box face: s across and t up as the face is seen from outside.
std::array<PartBuilder::BoxFace, 6> BoxFaces(const glm::vec4& q) {
    const glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    return {
        PartBuilder::BoxFace{q, -Z, Y}, {q, Z, Y}, {q, X, -Z}, {q, X, Z}, {q, X, Y}, {q, -X, Y}};
}

std::shared_ptr<Mesh> HeadMesh(float sc, const Colors& c, bool painted) {
    PartBuilder b(sc);
    // Chin to crown; the face looks forward (+z).
    const Ring r[] = {{-0.02f, 0.05f, 0.05f, 0.035f},
                      {0.04f, 0.078f, 0.092f, 0.012f},
                      {0.12f, 0.092f, 0.105f, 0.0f},
                      {0.19f, 0.082f, 0.096f, -0.005f},
                      {0.235f, 0.045f, 0.055f, -0.01f}};
    const float t[] = {0.0f, 0.22f, 0.55f, 0.82f, 0.97f};
    for (int i = 0; i < 4; ++i) {
        // Unpainted heads: the upper bands are hair.
        const glm::vec4 col = !painted && i >= 3 ? c.hair : c.skin;
        b.Band(r[i], r[i + 1], 8, Wrap(BodyUV::HEAD, t[i], t[i + 1], col));
    }
    b.Cap(r[4], 8, true, Wrap(BodyUV::HEAD, 0.0f, 1.0f, painted ? c.skin : c.hair), {0.5f, 1.0f});
    b.Cap(r[0], 8, false, Wrap(BodyUV::HEAD, 0.0f, 1.0f, c.skin), {0.5f, 0.06f});
    return b.Finish("Head");
}

std::shared_ptr<Mesh> CapMesh(float sc, const Colors& c) {
    PartBuilder b(sc);
    const Ring r[] = {{0.145f, 0.098f, 0.111f, 0.0f},
                      {0.205f, 0.09f, 0.103f, -0.004f},
                      {0.25f, 0.05f, 0.06f, -0.01f}};
    b.Band(r[0], r[1], 8, Wrap(BodyUV::CAP, 0.03f, 0.6f, c.cap));
    b.Band(r[1], r[2], 8, Wrap(BodyUV::CAP, 0.6f, 0.95f, c.cap));
    b.Cap(r[2], 8, true, Wrap(BodyUV::CAP, 0.0f, 1.0f, c.cap), {0.5f, 1.0f});
    // The peak: its top face in the left half of the brim rectangle, the underside in the right.
    auto faces = BoxFaces({0.0f, 0.0f, 0.5f, 0.15f});
    faces[2].q = {0.0f, 0.0f, 0.5f, 1.0f};
    faces[3].q = {0.5f, 0.0f, 1.0f, 1.0f};
    b.Box({-0.085f, 0.145f, 0.07f}, {0.085f, 0.156f, 0.205f}, &BodyUV::CAP_BRIM, faces, c.cap);
    return b.Finish("Cap");
}

std::shared_ptr<Mesh> NeckMesh(float sc, const Colors& c) {
    PartBuilder b(sc);
    b.Band({-0.03f, 0.055f, 0.055f}, {0.1f, 0.05f, 0.05f, 0.01f}, 6,
           Wrap(BodyUV::NECK, 0.0f, 1.0f, c.skin));
    return b.Finish("Neck");
}

// Belly (Spine1) and chest (Spine2) share the torso rectangles: the belly takes the lower
// 40 %, the chest the rest.
std::shared_ptr<Mesh> BellyMesh(float sc, const Colors& c) {
    PartBuilder b(sc);
    b.Band({-0.03f, 0.148f, 0.098f}, {0.19f, 0.152f, 0.1f}, 8,
           Flat(BodyUV::TORSO_FRONT, BodyUV::TORSO_BACK, 0.0f, 0.4f, c.shirt));
    return b.Finish("Belly");
}

std::shared_ptr<Mesh> ChestMesh(float sc, const Colors& c) {
    PartBuilder b(sc);
    const Ring r[] = {{-0.02f, 0.152f, 0.1f}, {0.17f, 0.18f, 0.112f}, {0.245f, 0.13f, 0.09f}};
    b.Band(r[0], r[1], 8, Flat(BodyUV::TORSO_FRONT, BodyUV::TORSO_BACK, 0.4f, 0.85f, c.shirt));
    b.Band(r[1], r[2], 8, Flat(BodyUV::TORSO_FRONT, BodyUV::TORSO_BACK, 0.85f, 1.0f, c.shirt));
    // Collar: the left half of the trim rectangle.
    Skin collar = Wrap(BodyUV::SHIRT_TRIM, 0.05f, 0.95f, c.shirt);
    collar.s1 = 0.5f;
    b.Band(r[2], {0.27f, 0.065f, 0.065f, 0.005f}, 8, collar);
    return b.Finish("Chest");
}

std::shared_ptr<Mesh> ShortsMesh(float sc, const Colors& c) {
    PartBuilder b(sc);
    const Ring r[] = {{-0.11f, 0.15f, 0.095f}, {0.0f, 0.158f, 0.1f}, {0.11f, 0.148f, 0.098f}};
    b.Band(r[0], r[1], 8, Flat(BodyUV::SHORTS_FRONT, BodyUV::SHORTS_BACK, 0.0f, 0.5f, c.shorts));
    b.Band(r[1], r[2], 8, Flat(BodyUV::SHORTS_FRONT, BodyUV::SHORTS_BACK, 0.5f, 1.0f, c.shorts));
    b.Cap(r[0], 8, false, Wrap(BodyUV::SHORTS_FRONT, 0.0f, 1.0f, c.shorts), {0.5f, 0.1f});
    return b.Finish("Shorts");
}

std::shared_ptr<Mesh> ThighMesh(float sc, const Colors& c, bool right) {
    PartBuilder b(sc);
    const float front = right ? 45.0f : -45.0f;
    const auto& leg = right ? BodyUV::SHORTS_LEG_RIGHT : BodyUV::SHORTS_LEG_LEFT;
    const Ring top{0.05f, 0.088f, 0.09f}, hem{-0.2f, 0.079f, 0.081f}, hemIn{-0.205f, 0.07f, 0.072f},
        knee{-kThighLength - 0.02f, 0.055f, 0.058f};
    b.Band(hem, top, 8, Wrap(leg, 0.0f, 1.0f, c.shorts, front));
    b.Band(hemIn, hem, 8, Wrap(leg, 0.0f, 0.03f, c.shorts, front));
    b.Band(knee, hemIn, 8,
           Wrap(right ? BodyUV::THIGH_RIGHT : BodyUV::THIGH_LEFT, 0.0f, 1.0f, c.thigh, front));
    return b.Finish(right ? "RightThigh" : "LeftThigh");
}

std::shared_ptr<Mesh> ShinMesh(float sc, const Colors& c, bool right) {
    PartBuilder b(sc);
    const float front = right ? 45.0f : -45.0f;
    const Ring knee{0.02f, 0.056f, 0.06f}, calf{-0.14f, 0.058f, 0.062f, -0.008f},
        sock{-0.3f, 0.042f, 0.045f}, ankle{-kShinLength + 0.01f, 0.038f, 0.042f};
    const auto& shin = right ? BodyUV::SHIN_RIGHT : BodyUV::SHIN_LEFT;
    b.Band(calf, knee, 8, Wrap(shin, 0.62f, 1.0f, c.shin, front));
    b.Band(sock, calf, 8, Wrap(shin, 0.0f, 0.62f, c.shin, front));
    b.Band(ankle, sock, 8,
           Wrap(right ? BodyUV::SOCK_RIGHT : BodyUV::SOCK_LEFT, 0.0f, 1.0f, c.sock, front));
    return b.Finish(right ? "RightShin" : "LeftShin");
}

// The shoe: the upper in the top three quarters of its rectangle (heel to toe across it, the
// laces down the middle of the top), the sole in the lowest quarter.
std::shared_ptr<Mesh> ShoeMesh(float sc, const Colors& c, bool right) {
    PartBuilder b(sc);
    const auto& r = right ? BodyUV::SHOE_RIGHT : BodyUV::SHOE_LEFT;
    const glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    const float x0 = -0.047f, x1 = 0.047f, zb = -0.06f, zt = 0.19f;
    const float yb = -0.08f, ys = -0.062f, yt = -0.005f;
    using F = PartBuilder::BoxFace;
    const glm::vec4 side{0.0f, 0.27f, 1.0f, 0.5f};
    b.Box({x0, ys, zb}, {x1, yt, zt}, &r,
          {F{side, Z, Y}, F{side, Z, Y}, F{{0.1f, 0.5f, 0.9f, 0.97f}, X, Z},
           F{{0.1f, 0.05f, 0.9f, 0.2f}, X, Z}, F{{0.86f, 0.27f, 1.0f, 0.5f}, X, Y},
           F{{0.0f, 0.27f, 0.12f, 0.5f}, X, Y}},
          c.shoe);
    const glm::vec4 sole{0.1f, 0.04f, 0.9f, 0.2f};
    const glm::vec4 soleColor =
        c.shoe == glm::vec4(1.0f) ? c.shoe : glm::vec4(0.85f, 0.85f, 0.85f, 1.0f);
    b.Box(
        {x0 - 0.004f, yb, zb - 0.004f}, {x1 + 0.004f, ys, zt + 0.008f}, &r,
        {F{sole, Z, Y}, F{sole, Z, Y}, F{sole, X, Z}, F{sole, X, Z}, F{sole, X, Y}, F{sole, X, Y}},
        soleColor);
    return b.Finish(right ? "RightShoe" : "LeftShoe");
}

std::shared_ptr<Mesh> UpperArmMesh(float sc, const Colors& c, bool right) {
    PartBuilder b(sc);
    const float front = right ? 45.0f : -45.0f;
    const Ring top{0.04f, 0.045f, 0.05f}, shoulder{0.0f, 0.064f, 0.064f},
        cuff{-0.13f, 0.058f, 0.056f}, cuffIn{-0.14f, 0.046f, 0.046f},
        elbow{-kUpperArmLength - 0.01f, 0.04f, 0.042f};
    const auto& sleeve = right ? BodyUV::SLEEVE_RIGHT : BodyUV::SLEEVE_LEFT;
    b.Band(shoulder, top, 6, Wrap(sleeve, 0.85f, 1.0f, c.sleeve, front));
    b.Band(cuff, shoulder, 6, Wrap(sleeve, 0.0f, 0.85f, c.sleeve, front));
    // Sleeve cuffs: the right half of the trim rectangle, the left arm's first.
    Skin trim = Wrap(BodyUV::SHIRT_TRIM, 0.1f, 0.9f, c.sleeve, front);
    trim.s0 = right ? 0.75f : 0.5f;
    trim.s1 = right ? 1.0f : 0.75f;
    b.Band(cuffIn, cuff, 6, trim);
    b.Band(elbow, cuffIn, 6,
           Wrap(right ? BodyUV::UPPER_ARM_RIGHT : BodyUV::UPPER_ARM_LEFT, 0.0f, 1.0f, c.forearm,
                front));
    b.Cap(top, 6, true, Wrap(sleeve, 0.0f, 1.0f, c.sleeve), {0.5f, 1.0f}, front);
    return b.Finish(right ? "RightUpperArm" : "LeftUpperArm");
}

std::shared_ptr<Mesh> ForearmMesh(float sc, const Colors& c, bool right) {
    PartBuilder b(sc);
    const float front = right ? 45.0f : -45.0f;
    const Ring elbow{0.02f, 0.042f, 0.044f}, band{-0.185f, 0.035f, 0.03f},
        bandOut{-0.19f, 0.039f, 0.034f}, wrist{-kForearmLength + 0.005f, 0.037f, 0.031f};
    b.Band(
        band, elbow, 6,
        Wrap(right ? BodyUV::FOREARM_RIGHT : BodyUV::FOREARM_LEFT, 0.0f, 1.0f, c.forearm, front));
    // Wristband: the first on the racket arm.
    const auto& wb = right ? BodyUV::WRISTBAND_1 : BodyUV::WRISTBAND_2;
    b.Band(bandOut, band, 6, Wrap(wb, 0.9f, 1.0f, c.forearm, front));
    b.Band(wrist, bandOut, 6, Wrap(wb, 0.1f, 0.9f, c.forearm, front));
    return b.Finish(right ? "RightForearm" : "LeftForearm");
}

std::shared_ptr<Mesh> HandMesh(float sc, const Colors& c, bool right) {
    PartBuilder b(sc);
    const float inward = right ? -0.004f : 0.004f;  // a little toward the palm
    const float s0 = right ? 0.5f : 0.0f;
    // A flat mitten from the wrist down, the palm facing the body.
    b.Box({-0.026f + inward, -0.1f, -0.042f}, {0.026f + inward, 0.005f, 0.042f}, &BodyUV::HANDS,
          BoxFaces({s0 + 0.02f, 0.05f, s0 + 0.48f, 0.95f}), c.skin);
    return b.Finish(right ? "RightHand" : "LeftHand");
}

// The racket in its socket's frame: the shaft along +y from the grip, the strings in the x-y
// plane facing z. Laid out like the shop's racket (a "racket" frame child holding "Strings"
// and the grip under "uchiti"), so a Racket component can dress it.
void BuildRacket(Engine& e, GameObject& socket, float sc, const HumanoidOptions& o) {
    auto frameMat = std::make_shared<Material>("HumanoidRacket", o.racketColor);
    frameMat->specColor = {0.35f, 0.35f, 0.35f, 1.0f};
    auto stringMat =
        std::make_shared<Material>("HumanoidStrings", glm::vec4(0.93f, 0.93f, 0.86f, 0.55f));
    stringMat->transparent = true;
    stringMat->doubleSided = true;
    auto gripMat = std::make_shared<Material>("HumanoidGrip", glm::vec4(0.12f, 0.12f, 0.14f, 1.0f));

    GameObject& holder = e.CreateObject("Racket", &socket);
    const glm::vec2 centre{0.0f, kHitPointAlong}, radius{0.125f, 0.16f};
    constexpr int kSegments = 12;
    auto ring = [&](int i, float grow) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
        return glm::vec2(centre.x + (radius.x + grow) * std::sin(a),
                         centre.y + (radius.y + grow) * std::cos(a));
    };
    const glm::vec2 uv0{0.0f};
    const std::array<glm::vec2, 4> noUv{uv0, uv0, uv0, uv0};
    const glm::vec4 white{1.0f};

    // Frame: a ring of rectangular section round the head, and the two arms of the throat.
    PartBuilder frame(sc);
    const float w = 0.007f, d = 0.011f;
    for (int i = 0; i < kSegments; ++i) {
        const glm::vec2 o0 = ring(i, w), o1 = ring(i + 1, w), i0 = ring(i, -w),
                        i1 = ring(i + 1, -w);
        const glm::vec3 radial =
            glm::normalize(glm::vec3((ring(i, 0.0f) + ring(i + 1, 0.0f)) * 0.5f - centre, 0.0f));
        frame.Face({glm::vec3(o0, -d), glm::vec3(o1, -d), glm::vec3(o1, d), glm::vec3(o0, d)},
                   radial, noUv, white);
        frame.Face({glm::vec3(i0, -d), glm::vec3(i1, -d), glm::vec3(i1, d), glm::vec3(i0, d)},
                   -radial, noUv, white);
        frame.Face({glm::vec3(o0, d), glm::vec3(o1, d), glm::vec3(i1, d), glm::vec3(i0, d)},
                   {0, 0, 1}, noUv, white);
        frame.Face({glm::vec3(o0, -d), glm::vec3(o1, -d), glm::vec3(i1, -d), glm::vec3(i0, -d)},
                   {0, 0, -1}, noUv, white);
    }
    const glm::vec2 bottom = ring(kSegments / 2, 0.0f);
    for (float side : {-1.0f, 1.0f}) {
        // From the top of the grip up to the lower side of the head.
        const glm::vec2 a{0.012f * side, 0.1f}, b{0.075f * side, bottom.y + 0.03f};
        const glm::vec2 along = glm::normalize(b - a);
        const glm::vec2 across{along.y, -along.x};
        const float h = 0.006f;
        const glm::vec3 A0(a - across * h, 0.0f), A1(a + across * h, 0.0f),
            B0(b - across * h, 0.0f), B1(b + across * h, 0.0f);
        const glm::vec3 dz{0.0f, 0.0f, d * 0.8f};
        frame.Face({A0 + dz, B0 + dz, B1 + dz, A1 + dz}, {0, 0, 1}, noUv, white);
        frame.Face({A0 - dz, B0 - dz, B1 - dz, A1 - dz}, {0, 0, -1}, noUv, white);
        frame.Face({A0 - dz, B0 - dz, B0 + dz, A0 + dz}, -glm::vec3(across, 0.0f), noUv, white);
        frame.Face({A1 - dz, B1 - dz, B1 + dz, A1 + dz}, glm::vec3(across, 0.0f), noUv, white);
    }
    GameObject& frameObj = e.CreateObject("racket_frame", &holder);
    frameObj.AddComponent<MeshRenderer>(frame.Finish("RacketFrame"), frameMat);

    // Strings: the head's inside as one sheet.
    PartBuilder strings(sc);
    for (int i = 0; i < kSegments; ++i) {
        const glm::vec3 c0(centre, 0.0f), a(ring(i, -w), 0.0f), b(ring(i + 1, -w), 0.0f);
        strings.Triangle(c0, a, b, {0, 0, 1}, white);
    }
    GameObject& stringObj = e.CreateObject("Strings", &frameObj);
    stringObj.AddComponent<MeshRenderer>(strings.Finish("RacketStrings"), stringMat);

    // Grip: an octagon-ish handle through the fist.
    PartBuilder grip(sc);
    const Ring butt{-0.09f, 0.017f, 0.014f}, top{0.1f, 0.015f, 0.012f};
    Skin plain;
    grip.Band(butt, top, 6, plain);
    grip.Cap(butt, 6, false, plain, {0.5f, 0.5f});
    GameObject& grips = e.CreateObject("uchiti", &frameObj);
    GameObject& gripObj = e.CreateObject("grip", &grips);
    gripObj.AddComponent<MeshRenderer>(grip.Finish("RacketGrip"), gripMat);
}

GameObject& Joint(Engine& e, GameObject& parent, std::string_view name, const glm::vec3& pos) {
    GameObject& g = e.CreateObject(std::string(name), &parent);
    g.transform().localPosition = pos;
    return g;
}

}  // namespace

const std::array<std::string_view, JOINT_COUNT>& HumanoidJointNames() {
    static const std::array<std::string_view, JOINT_COUNT> names = {
        "Pelvis",        "Spine1",       "Spine2",      "Neck",      "Head",
        "LeftShoulder",  "LeftUpperArm", "LeftForearm", "LeftHand",  "RightShoulder",
        "RightUpperArm", "RightForearm", "RightHand",   "LeftThigh", "LeftShin",
        "LeftFoot",      "RightThigh",   "RightShin",   "RightFoot"};
    return names;
}

HumanoidJoint MirrorJoint(HumanoidJoint j) {
    constexpr int arm = JOINT_RIGHT_SHOULDER - JOINT_LEFT_SHOULDER;
    constexpr int leg = JOINT_RIGHT_THIGH - JOINT_LEFT_THIGH;
    if (j >= JOINT_LEFT_SHOULDER && j <= JOINT_LEFT_HAND)
        return static_cast<HumanoidJoint>(j + arm);
    if (j >= JOINT_RIGHT_SHOULDER && j <= JOINT_RIGHT_HAND)
        return static_cast<HumanoidJoint>(j - arm);
    if (j >= JOINT_LEFT_THIGH && j <= JOINT_LEFT_FOOT) return static_cast<HumanoidJoint>(j + leg);
    if (j >= JOINT_RIGHT_THIGH && j <= JOINT_RIGHT_FOOT) return static_cast<HumanoidJoint>(j - leg);
    return j;
}

bool IsUpperBodyJoint(HumanoidJoint j) {
    return j >= JOINT_SPINE1 && j <= JOINT_RIGHT_HAND;
}

GameObject& BuildHumanoid(Engine& e, GameObject* parent, const HumanoidOptions& o) {
    const float sc = std::max(0.3f, o.height / 1.8f);
    const Colors c = PartColors(o);
    auto body = std::make_shared<Material>(o.painted ? "HumanoidBody" : "HumanoidOfficial");
    // Each part is built in its joint's space and rides on that joint as a bone of the one
    // skinned body mesh: the whole figure is a single draw.
    auto skin = std::make_shared<Mesh>();
    skin->name = "HumanoidBody";
    std::vector<Ref<GameObject>> bones;
    auto dress = [&](GameObject& g, const std::shared_ptr<Mesh>& part) {
        skin->Append(*part, glm::mat4(1.0f), static_cast<int>(bones.size()));
        bones.emplace_back(&g);
    };
    const auto& names = HumanoidJointNames();
    std::array<GameObject*, JOINT_COUNT> j{};

    GameObject& root = e.CreateObject("Armature", parent);
    j[JOINT_PELVIS] = &Joint(e, root, names[JOINT_PELVIS], {0.0f, kPelvisY * sc, 0.0f});
    j[JOINT_SPINE1] = &Joint(e, *j[JOINT_PELVIS], names[JOINT_SPINE1], kSpine1 * sc);
    j[JOINT_SPINE2] = &Joint(e, *j[JOINT_SPINE1], names[JOINT_SPINE2], kSpine2 * sc);
    j[JOINT_NECK] = &Joint(e, *j[JOINT_SPINE2], names[JOINT_NECK], kNeck * sc);
    j[JOINT_HEAD] = &Joint(e, *j[JOINT_NECK], names[JOINT_HEAD], kHead * sc);
    dress(*j[JOINT_PELVIS], ShortsMesh(sc, c));
    dress(*j[JOINT_SPINE1], BellyMesh(sc, c));
    dress(*j[JOINT_SPINE2], ChestMesh(sc, c));
    dress(*j[JOINT_NECK], NeckMesh(sc, c));
    dress(*j[JOINT_HEAD], HeadMesh(sc, c, o.painted));
    if (o.cap) dress(Joint(e, *j[JOINT_HEAD], "Cap", glm::vec3(0.0f)), CapMesh(sc, c));

    for (bool right : {false, true}) {
        const float side = right ? 1.0f : -1.0f;
        const glm::vec3 mirror{side, 1.0f, 1.0f};
        const int arm = right ? JOINT_RIGHT_SHOULDER : JOINT_LEFT_SHOULDER;
        const int leg = right ? JOINT_RIGHT_THIGH : JOINT_LEFT_THIGH;
        j[arm] = &Joint(e, *j[JOINT_SPINE2], names[arm], kShoulder * mirror * sc);
        j[arm + 1] = &Joint(e, *j[arm], names[arm + 1], kUpperArm * mirror * sc);
        j[arm + 2] =
            &Joint(e, *j[arm + 1], names[arm + 2], glm::vec3(0.0f, -kUpperArmLength, 0.0f) * sc);
        j[arm + 3] =
            &Joint(e, *j[arm + 2], names[arm + 3], glm::vec3(0.0f, -kForearmLength, 0.0f) * sc);
        dress(*j[arm + 1], UpperArmMesh(sc, c, right));
        dress(*j[arm + 2], ForearmMesh(sc, c, right));
        dress(*j[arm + 3], HandMesh(sc, c, right));

        j[leg] = &Joint(e, *j[JOINT_PELVIS], names[leg], kThigh * mirror * sc);
        j[leg + 1] = &Joint(e, *j[leg], names[leg + 1], glm::vec3(0.0f, -kThighLength, 0.0f) * sc);
        j[leg + 2] =
            &Joint(e, *j[leg + 1], names[leg + 2], glm::vec3(0.0f, -kShinLength, 0.0f) * sc);
        dress(*j[leg], ThighMesh(sc, c, right));
        dress(*j[leg + 1], ShinMesh(sc, c, right));
        dress(*j[leg + 2], ShoeMesh(sc, c, right));
    }

    // The ball waits against the left palm; the racket's grip sits in the right fist, its
    // shaft forward out of the fist and its strings facing the way the palm does.
    Joint(e, *j[JOINT_LEFT_HAND], "BallHold", kBallHold * sc);
    GameObject& socket = Joint(e, *j[JOINT_RIGHT_HAND], "RacketSocket", kRacketSocket * sc);
    socket.transform().localRotation =
        glm::quat_cast(glm::mat3(glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)));
    Joint(e, socket, "hitPoint", glm::vec3(0.0f, kHitPointAlong, 0.0f) * sc);
    if (o.racket) BuildRacket(e, socket, sc, o);

    auto& renderer = root.AddComponent<MeshRenderer>(skin, body);
    renderer.bones = std::move(bones);

    HumanoidPose& pose = root.AddComponent<HumanoidPose>();
    pose.scale = sc;
    for (int k = 0; k < JOINT_COUNT; ++k)
        pose.joints[static_cast<std::size_t>(k)] = j[static_cast<std::size_t>(k)];
    pose.bodyRenderers.emplace_back(&renderer);
    if (parent)
        if (auto* pv = parent->GetComponent<PlayerVisual>())
            pv->playerRenderer.assign(pose.bodyRenderers.begin(), pose.bodyRenderers.end());
    return root;
}

int CountTriangles(const GameObject& obj) {
    int n = 0;
    for (MeshRenderer* r : obj.GetComponentsInChildren<MeshRenderer>(true))
        if (r->mesh) n += r->mesh->triangleCount();
    return n;
}

}  // namespace sk
