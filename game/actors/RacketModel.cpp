// The racket's meshes and looks. Each model of a part differs in what a player sees first:
// the frame by its paint, the strings by their colour and weave, the grip by its wrap and
// the dampener by its shape, so a part bought in the shop is recognised in the player's hand.
#include "game/actors/RacketModel.h"

#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/actors/Racket.h"

namespace sk {

namespace {

constexpr float kPi = 3.14159265f;
// Sizes the look tables and drives the build loops below. A larger count also needs new table
// entries, or the added models would be zero-filled, and a zero in mains would make StringsTexture
// divide by zero.
constexpr int kModels = 7;
// Where the strings' centre is, along the racket from the grip (the rig's hit point).
constexpr float kHeadCentre = 0.42f;
// Half width and half height of the head's ellipse. Round the centre at 0.42 the head therefore
// runs from y = 0.26 to y = 0.58.
constexpr glm::vec2 kHeadRadius{0.125f, 0.16f};

// Collects flat faces into one mesh. Faces share no vertices, so every face keeps its own normal
// and edges stay sharp. Callers work in unscaled units, and the scale is applied once, as
// positions are stored.
class Shape {
public:
    explicit Shape(float scale) : s_(scale), mesh_(std::make_shared<Mesh>()) {}
    // Corners must run round the outline, in either direction, because the face is split along the
    // a-c diagonal. The normal must not be zero, since it is normalised and also decides the
    // winding.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n,
              glm::vec2 ua = {0, 0}, glm::vec2 ub = {1, 0}, glm::vec2 uc = {1, 1},
              glm::vec2 ud = {0, 1}) {
        Mesh& m = *mesh_;
        // Taken before the corners are added, so the local indices 0 to 3 can be shifted to where
        // this face starts.
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        const glm::vec3 p[4] = {a, b, c, d};
        const glm::vec2 uv[4] = {ua, ub, uc, ud};
        const glm::vec3 nn = glm::normalize(n);
        for (int i = 0; i < 4; ++i) {
            m.positions.push_back(p[i] * s_);
            m.normals.push_back(nn);
            m.uvs.push_back(uv[i]);
            m.colors.push_back(glm::vec4(1.0f));
        }
        // Compares the corners' own direction with n and reverses the triangles when they
        // disagree, so callers need not watch corner order. Corners (0,0,0), (1,0,0), (1,1,0) turn
        // towards +z; with n = (0,0,-1) the dot product is -1 and the second order is used.
        const bool forward = glm::dot(glm::cross(b - a, c - a), n) >= 0.0f;
        const std::uint32_t order[2][6] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
        for (std::uint32_t i : order[forward ? 0 : 1]) m.indices.push_back(base + i);
    }
    // Uses the same winding test as Quad. The default texture coordinates coincide, which is
    // enough for plainly painted parts; the string sheet passes real ones.
    void Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n, glm::vec2 ua = {0, 0},
             glm::vec2 ub = {0, 0}, glm::vec2 uc = {0, 0}) {
        Mesh& m = *mesh_;
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        const glm::vec3 p[3] = {a, b, c};
        const glm::vec2 uv[3] = {ua, ub, uc};
        for (int i = 0; i < 3; ++i) {
            m.positions.push_back(p[i] * s_);
            m.normals.push_back(glm::normalize(n));
            m.uvs.push_back(uv[i]);
            m.colors.push_back(glm::vec4(1.0f));
        }
        const bool forward = glm::dot(glm::cross(b - a, c - a), n) >= 0.0f;
        for (std::uint32_t i : forward ? std::array<std::uint32_t, 3>{0, 1, 2}
                                       : std::array<std::uint32_t, 3>{0, 2, 1})
            m.indices.push_back(base + i);
    }
    // A prism of n sides along y from y0 to y1 round (x, z), radius r0 then r1; closed ends.
    void Prism(float x, float z, float y0, float y1, float r0, float r1, int n,
               float phase = 0.0f) {
        // Each side adds one wall quad and a triangle for either end, so an octagon takes 8 * 10 =
        // 80 vertices. n must be at least 3: with 2 sides d0 and d1 point opposite ways and the
        // wall normal d0 + d1 vanishes.
        for (int k = 0; k < n; ++k) {
            const float a0 = phase + 2.0f * kPi * static_cast<float>(k) / static_cast<float>(n);
            const float a1 = phase + 2.0f * kPi * static_cast<float>(k + 1) / static_cast<float>(n);
            const glm::vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
            const glm::vec3 c0{x, y0, z}, c1{x, y1, z};
            // The sum of the two corner directions points through the middle of the side, giving a
            // flat facet. It ignores any difference between r0 and r1, so a tapered wall is lit as
            // if it were upright.
            Quad(c0 + d0 * r0, c0 + d1 * r0, c1 + d1 * r1, c1 + d0 * r1, d0 + d1);
            Tri(c1, c1 + d0 * r1, c1 + d1 * r1, {0, 1, 0});
            Tri(c0, c0 + d1 * r0, c0 + d0 * r0, {0, -1, 0});
        }
    }
    // A box round c with half sizes h.
    void Box(glm::vec3 c, glm::vec3 h) {
        // Half-extent vectors, so each corner is the centre plus or minus all three. Opposite
        // faces list their corners in the same order and rely on Quad to turn one of them round.
        const glm::vec3 X{h.x, 0, 0}, Y{0, h.y, 0}, Z{0, 0, h.z};
        Quad(c + Z - X - Y, c + Z + X - Y, c + Z + X + Y, c + Z - X + Y, {0, 0, 1});
        Quad(c - Z - X - Y, c - Z + X - Y, c - Z + X + Y, c - Z - X + Y, {0, 0, -1});
        Quad(c + X - Z - Y, c + X + Z - Y, c + X + Z + Y, c + X - Z + Y, {1, 0, 0});
        Quad(c - X - Z - Y, c - X + Z - Y, c - X + Z + Y, c - X - Z + Y, {-1, 0, 0});
        Quad(c + Y - X - Z, c + Y + X - Z, c + Y + X + Z, c + Y - X + Z, {0, 1, 0});
        Quad(c - Y - X - Z, c - Y + X - Z, c - Y + X + Z, c - Y - X + Z, {0, -1, 0});
    }
    // Call it after the last face, because the bounds come from the positions present now. The
    // mesh returned is the one held here, not a copy, so adding faces later would alter it.
    std::shared_ptr<Mesh> Finish(const std::string& name) {
        mesh_->name = name;
        mesh_->RecalculateBounds();
        mesh_->MarkChanged();
        return mesh_;
    }

private:
    float s_;
    std::shared_ptr<Mesh> mesh_;
};

glm::vec2 HeadPoint(float angle, float grow) {
    return {(kHeadRadius.x + grow) * std::sin(angle),
            kHeadCentre + (kHeadRadius.y + grow) * std::cos(angle)};
}

std::shared_ptr<Mesh> FrameMesh(float sc) {
    Shape f(sc);
    constexpr int n = 28;
    // Half thicknesses of the rim: w across the head's plane and d along z, making a section 0.018
    // wide and 0.024 deep.
    const float w = 0.009f, d = 0.012f;
    for (int i = 0; i < n; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / n;
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / n;
        const glm::vec2 o0 = HeadPoint(a0, w), o1 = HeadPoint(a1, w), i0 = HeadPoint(a0, -w),
                        i1 = HeadPoint(a1, -w);
        // Direction at the middle of the segment, taken as on a circle. On this mildly stretched
        // ellipse it is close to the true normal, and it tells Quad which way is out; the inner
        // wall uses its negative.
        const glm::vec3 radial{std::sin((a0 + a1) * 0.5f), std::cos((a0 + a1) * 0.5f), 0.0f};
        f.Quad({o0, -d}, {o1, -d}, {o1, d}, {o0, d}, radial);
        f.Quad({i0, -d}, {i1, -d}, {i1, d}, {i0, d}, -radial);
        f.Quad({o0, d}, {o1, d}, {i1, d}, {i0, d}, {0, 0, 1});
        f.Quad({o0, -d}, {o1, -d}, {i1, -d}, {i0, -d}, {0, 0, -1});
    }
    // The throat: two arms from the shaft's top to the head's lower side, and the bridge.
    const glm::vec2 bottom = HeadPoint(kPi, 0.0f);
    for (float side : {-1.0f, 1.0f}) {
        // With bottom.y = 0.26, the right arm runs from (0.012, 0.13) to (0.07, 0.295), and the
        // left one mirrors it. The start lies at a height inside the shaft box, which spans 0.09
        // to 0.14, and the end reaches into the rim, so no end faces are built.
        const glm::vec2 a{0.012f * side, 0.13f}, b{0.07f * side, bottom.y + 0.035f};
        // A unit vector at right angles to the arm, pointing towards +x for both sides. That is
        // why A1 and B1 can take +across as their normal whichever arm is being built.
        const glm::vec2 along = glm::normalize(b - a), across{along.y, -along.x};
        const float h = 0.007f;
        // The arm is 0.85 of the rim's depth, which keeps its front and back from lying in the
        // same plane as the rim's where they overlap.
        const glm::vec3 A0(a - across * h, 0.0f), A1(a + across * h, 0.0f),
            B0(b - across * h, 0.0f), B1(b + across * h, 0.0f), dz{0, 0, d * 0.85f};
        f.Quad(A0 + dz, B0 + dz, B1 + dz, A1 + dz, {0, 0, 1});
        f.Quad(A0 - dz, B0 - dz, B1 - dz, A1 - dz, {0, 0, -1});
        f.Quad(A0 - dz, B0 - dz, B0 + dz, A0 + dz, -glm::vec3(across, 0.0f));
        f.Quad(A1 - dz, B1 - dz, B1 + dz, A1 + dz, glm::vec3(across, 0.0f));
    }
    // The bridge spans y = 0.266 to 0.278. DampenerMesh places its shapes from the same bottom
    // point, so moving the head moves both.
    f.Box({0.0f, bottom.y + 0.012f, 0.0f}, {0.055f, 0.006f, d * 0.8f});
    // The shaft between the grip and the throat.
    f.Box({0.0f, 0.115f, 0.0f}, {0.014f, 0.025f, 0.012f});
    return f.Finish("RacketFrame");
}

std::shared_ptr<Mesh> StringsMesh(float sc) {
    // The head's inside as one sheet, both faces, with the weave in its texture.
    Shape s(sc);
    constexpr int n = 28;
    const glm::vec2 c{0.0f, kHeadCentre};
    // Maps the head's bounding box to the whole texture: the centre gives (0.5, 0.5) and x = 0.125
    // gives u = 1. The sheet ends short of that, at x = 0.116 and u = 0.964.
    auto uv = [&](glm::vec2 p) {
        return glm::vec2((p.x - c.x) / (2 * kHeadRadius.x) + 0.5f,
                         (p.y - c.y) / (2 * kHeadRadius.y) + 0.5f);
    };
    for (int i = 0; i < n; ++i) {
        // The -0.009 repeats FrameMesh's rim half width, so the sheet ends exactly at the rim's
        // inner wall. Changing one without the other leaves a gap or an overlap, as would a
        // different segment count.
        const glm::vec2 a = HeadPoint(2.0f * kPi * static_cast<float>(i) / n, -0.009f);
        const glm::vec2 b = HeadPoint(2.0f * kPi * static_cast<float>(i + 1) / n, -0.009f);
        // The triangles face +z only; the back is visible because BuildRacketModel makes the
        // strings' material double-sided.
        s.Tri({c, 0}, {a, 0}, {b, 0}, {0, 0, 1}, uv(c), uv(a), uv(b));
    }
    return s.Finish("RacketStrings");
}

// The weave: mains and crosses over a see-through bed; the denser models have more strings.
std::shared_ptr<Texture> StringsTexture(glm::vec4 colour, int mains) {
    constexpr int size = 128;
    auto tex = std::make_shared<Texture>(size, size, Color32{0, 0, 0, 0});
    tex->name = "racket_strings";
    tex->keepPixels = false;
    const Color32 c = ToColor32(colour);
    // Distance between strands in texels: 16 mains give 8, and 12 give about 10.67. The same pitch
    // serves both directions, so there are as many crosses as mains, spread wider because the head
    // is taller than it is wide.
    const float pitch = static_cast<float>(size) / static_cast<float>(mains);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float fx = std::fmod(static_cast<float>(x) + 0.5f, pitch);
            const float fy = std::fmod(static_cast<float>(y) + 0.5f, pitch);
            // Tested at texel centres: with a pitch of 8, offsets 0.5 and 1.5 pass, giving strands
            // two texels wide. With fractional pitches some strands are only one texel wide. The
            // other texels keep the transparent fill from the constructor.
            if (fx < 1.6f || fy < 1.6f) tex->SetPixel32(x, y, c);
        }
    tex->Apply();
    return tex;
}

std::shared_ptr<Mesh> GripMesh(float sc, int model) {
    Shape g(sc);
    // The handle, an octagon, then the butt cap; wrapped models carry raised rings.
    g.Prism(0.0f, 0.0f, -0.09f, 0.09f, 0.017f, 0.015f, 8, kPi / 8.0f);
    g.Prism(0.0f, 0.0f, -0.1f, -0.09f, 0.02f, 0.02f, 8, kPi / 8.0f);
    // For model 0 the loop does not run, so the division by rings is not reached with zero.
    const int rings = model;  // 0 plain … 6 densely wrapped
    for (int k = 0; k < rings; ++k) {
        // Model 3 puts rings at -0.075, -0.025 and 0.025. Even model 6, with a spacing of 0.025,
        // leaves gaps between rings 0.008 high. Their radius of 0.0185 stands clear of the handle,
        // which is at most 0.017.
        const float y = -0.075f + 0.15f * static_cast<float>(k) / static_cast<float>(rings);
        g.Prism(0.0f, 0.0f, y, y + 0.008f, 0.0185f, 0.0185f, 8, kPi / 8.0f);
    }
    return g.Finish("RacketGrip" + std::to_string(model));
}

// Dampeners sit on the strings above the bridge; each model has its own shape.
std::shared_ptr<Mesh> DampenerMesh(float sc, int model) {
    Shape d(sc);
    // 0.26 + 0.045 = 0.305 before scaling, a little above the bridge's upper edge at 0.278.
    const float y = HeadPoint(kPi, 0.0f).y + 0.045f;
    switch (model) {
        case 0:  // a plain button
            d.Box({0, y, 0}, {0.012f, 0.008f, 0.006f});
            break;
        case 1:  // a long bar across the mains
            d.Box({0, y, 0}, {0.03f, 0.006f, 0.005f});
            break;
        case 2:  // a round disc
            d.Prism(0, 0, -0.007f, 0.007f, 0.016f, 0.016f, 12);
            break;
        case 3:  // a heavy block
            d.Box({0, y, 0}, {0.018f, 0.014f, 0.01f});
            break;
        case 4:  // a diamond
            // With four sides and no turn the corners lie on the x and z axes, so once stood up
            // the shape rests on a point. A turn of pi/4 would make it a square.
            d.Prism(0, 0, -0.008f, 0.008f, 0.02f, 0.02f, 4);
            break;
        case 5:  // a shield: wide top, pointed foot
            // Front and back are single triangles 0.014 apart; the box below gives the wide top
            // its thickness.
            d.Tri({-0.022f, y + 0.014f, 0.007f}, {0.022f, y + 0.014f, 0.007f},
                  {0, y - 0.02f, 0.007f}, {0, 0, 1});
            d.Tri({-0.022f, y + 0.014f, -0.007f}, {0.022f, y + 0.014f, -0.007f},
                  {0, y - 0.02f, -0.007f}, {0, 0, -1});
            d.Box({0, y + 0.01f, 0}, {0.022f, 0.005f, 0.007f});
            break;
        default:  // a star of two crossed bars
            d.Box({0, y, 0}, {0.026f, 0.005f, 0.006f});
            d.Box({0, y, 0}, {0.005f, 0.02f, 0.006f});
            break;
    }
    auto mesh = d.Finish("RacketDampener" + std::to_string(model));
    if (model == 2 || model == 4) {
        // The prisms were built along y round the origin: stand them on the strings.
        for (glm::vec3& p : mesh->positions) p = {p.x, p.z + y * sc, p.y};
        for (glm::vec3& n : mesh->normals) n = {n.x, n.z, n.y};
        // Finish measured the mesh while it still lay round the origin, so the bounds must be
        // taken again.
        mesh->RecalculateBounds();
        mesh->MarkChanged();
    }
    return mesh;
}

std::shared_ptr<Material> Paint(const std::string& name, glm::vec4 colour, float shine) {
    auto m = std::make_shared<Material>(name, colour);
    m->specColor = {shine, shine, shine, 1.0f};
    return m;
}

}  // namespace

// Builds all seven models of every part at once, so changing a part later only swaps a material or
// toggles an object. The position in each table is the id that Racket's setters take. The object
// names matter too, because Racket::CollectParts finds the pieces by them.
Racket& BuildRacketModel(Engine& e, GameObject& parent, float sc) {
    // Frames: black, white, deep red, yellow, green, blue carbon and the slam's gold.
    static const std::array<glm::vec4, kModels> frames{{{0.12f, 0.12f, 0.14f, 1},
                                                        {0.92f, 0.93f, 0.95f, 1},
                                                        {0.62f, 0.08f, 0.1f, 1},
                                                        {0.98f, 0.8f, 0.08f, 1},
                                                        {0.1f, 0.55f, 0.3f, 1},
                                                        {0.12f, 0.3f, 0.78f, 1},
                                                        {0.85f, 0.62f, 0.18f, 1}}};
    static const std::array<glm::vec4, kModels> strings{{{0.94f, 0.94f, 0.9f, 0.9f},
                                                         {0.98f, 0.92f, 0.35f, 0.9f},
                                                         {0.25f, 0.25f, 0.28f, 0.95f},
                                                         {0.35f, 0.85f, 0.45f, 0.9f},
                                                         {0.95f, 0.45f, 0.2f, 0.9f},
                                                         {0.4f, 0.85f, 1.0f, 0.95f},
                                                         {1.0f, 0.3f, 0.75f, 0.95f}}};
    // Strand counts matched by index to the colours above; model 6, with 20, has the tightest
    // pitch at 6.4 texels.
    static const std::array<int, kModels> mains{{12, 14, 16, 14, 18, 16, 20}};
    static const std::array<glm::vec4, kModels> grips{{{0.1f, 0.1f, 0.11f, 1},
                                                       {0.85f, 0.85f, 0.82f, 1},
                                                       {0.45f, 0.27f, 0.14f, 1},
                                                       {0.15f, 0.35f, 0.75f, 1},
                                                       {0.7f, 0.12f, 0.12f, 1},
                                                       {0.2f, 0.2f, 0.22f, 1},
                                                       {0.1f, 0.75f, 0.8f, 1}}};
    static const std::array<glm::vec4, kModels> dampeners{{{0.9f, 0.9f, 0.9f, 1},
                                                           {0.98f, 0.85f, 0.1f, 1},
                                                           {0.95f, 0.35f, 0.1f, 1},
                                                           {0.3f, 0.3f, 0.35f, 1},
                                                           {0.2f, 0.75f, 0.95f, 1},
                                                           {0.15f, 0.65f, 0.3f, 1},
                                                           {0.85f, 0.2f, 0.85f, 1}}};
    GameObject& holder = e.CreateObject("Racket", &parent);
    Racket& racket = holder.AddComponent<Racket>();
    // Must run before the renderers are created, since they take entry 0 of both lists as their
    // first material.
    for (int k = 0; k < kModels; ++k) {
        const auto i = static_cast<std::size_t>(k);
        racket.matRacket.push_back(Paint("RacketFrame" + std::to_string(k), frames[i], 0.45f));
        // White, so that the colour comes from the weave texture alone.
        auto s = std::make_shared<Material>("RacketStrings" + std::to_string(k), glm::vec4(1.0f));
        s->mainTexture = StringsTexture(strings[i], mains[i]);
        s->transparent = true;
        s->doubleSided = true;
        racket.matStrings.push_back(std::move(s));
    }
    // The name has to contain "racket" and the object has to be a direct child of the holder, or
    // CollectParts passes it over together with the strings and grips beneath it.
    GameObject& frame = e.CreateObject("racket_frame", &holder);
    frame.AddComponent<MeshRenderer>(FrameMesh(sc), racket.matRacket[0]);
    GameObject& str = e.CreateObject("Strings", &frame);
    str.AddComponent<MeshRenderer>(StringsMesh(sc), racket.matStrings[0]);
    GameObject& gripHolder = e.CreateObject("uchiti", &frame);
    // Creation order sets the grip ids, because CollectParts numbers the grips by their place
    // among the children of "uchiti".
    for (int k = 0; k < kModels; ++k) {
        GameObject& g = e.CreateObject("grip_" + std::to_string(k), &gripHolder);
        g.AddComponent<MeshRenderer>(
            GripMesh(sc, k),
            Paint("RacketGrip" + std::to_string(k), grips[static_cast<std::size_t>(k)], 0.1f));
        g.SetActive(k == 0);
    }
    for (int k = 0; k < kModels; ++k) {
        GameObject& d = e.CreateObject("dampener_" + std::to_string(k), &holder);
        auto mat = Paint("RacketDampener" + std::to_string(k),
                         dampeners[static_cast<std::size_t>(k)], 0.3f);
        mat->doubleSided = true;  // some shapes are stood up by a mirror turn
        d.AddComponent<MeshRenderer>(DampenerMesh(sc, k), mat);
        d.SetActive(k == 0);
        // Registered by hand, as CollectParts does not look for dampeners; the push order makes
        // dampener k answer to SetDampener(k).
        racket.dampeners.emplace_back(&d);
    }
    return racket;
}

}  // namespace sk
