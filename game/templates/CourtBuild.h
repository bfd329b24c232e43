// What the court looks builders share: the measures of the scenery, flat-shaded geometry in
// vertex colours, the court's few materials and the pictures kept between court loads.
// Internal to game/templates.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/match/CourtRect.h"
#include "game/templates/CourtVisuals.h"

namespace sk {

class CourtData;
class Engine;
class GameObject;
class Material;
class SpeedMeter;
class Texture;

namespace court_build {

inline constexpr float kLineWidth = 0.05f;
inline constexpr float kBaseLineWidth = 0.10f;
inline constexpr float kCentreMarkLength = 0.10f;
// The court texture covers the doubles court and the worn ground behind the baselines, so
// the colour edge at the doubles side lines is the quad's own, sharp at any distance. Its
// texels are three times finer along the court than across it: seen from behind a baseline
// the far court is squeezed along z, and a square texel grid would be blurred across as
// much as along, smearing the side lines. So the lines across the court are painted, and
// the lines along it are thin quads over the texture, sharp at any distance.
inline constexpr float kTexHalfZ = 14.0f;  // across, it reaches the doubles side lines
inline constexpr int kTexW = 256, kTexH = 2048;
inline constexpr float kLineLift = 0.004f;  // under the blob shadows' 0.01
// The stands: rows of seats, the walkway between the walls and the first row, the roof.
inline constexpr float kRowDepth = 0.85f, kRowRise = 0.42f, kSeatPitch = 0.56f, kAisleEvery = 14.0f;
inline constexpr float kAisleWidth = 1.1f, kStandGap = 0.9f, kBackWall = 0.9f, kWallThick = 0.15f;
inline constexpr float kRoofRise = 2.6f, kRoofOverhang = 3.2f, kRoofThick = 0.45f;
inline constexpr float kPlaza = 6.0f;          // paved round the stands, then grass
inline constexpr std::size_t kSidePieces = 4;  // crowd meshes along each stand beside the court
inline constexpr float kNetCell = 0.045f;      // mesh size of the netting
inline constexpr float kBandHeight = 0.06f;

inline constexpr const char* kSegments[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                              "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
inline constexpr float kDigitW = 0.36f, kDigitH = 0.62f, kSeg = 0.075f, kSlant = 0.07f;

std::uint32_t Hash(std::uint32_t x);
float Hash01(int a, int b, std::uint32_t seed);
// Smooth noise in -1 … 1 over the floor.
float ValueNoise(float x, float z, std::uint32_t seed);

// The crowd's own draws, so building a court never moves the game's random sequence.
struct Dice {
    std::uint32_t state;
    float Next() {
        state = Hash(state + 0x9e3779b9u);
        return static_cast<float>(state & 0xFFFFFFu) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
    std::size_t Pick(std::size_t n) {
        return std::min(n - 1, static_cast<std::size_t>(Next() * static_cast<float>(n)));
    }
};

inline glm::vec4 Shade(glm::vec4 c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
            std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

// Flat-shaded geometry in vertex colours.
class Builder {
public:
    explicit Builder(std::string name) : mesh_(std::make_shared<Mesh>()) {
        mesh_->name = std::move(name);
    }

    // A quad p0 p1 p2 p3 (in order round its edge) facing the side of n.
    void Quad(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 n, glm::vec4 c,
              glm::vec2 uv0 = {0, 0}, glm::vec2 uv1 = {1, 0}, glm::vec2 uv2 = {1, 1},
              glm::vec2 uv3 = {0, 1}) {
        Mesh& m = *mesh_;
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        const glm::vec3 nn = glm::normalize(n);
        const glm::vec3 p[4] = {p0, p1, p2, p3};
        const glm::vec2 uv[4] = {uv0, uv1, uv2, uv3};
        for (int i = 0; i < 4; ++i) {
            m.positions.push_back(p[i]);
            m.normals.push_back(nn);
            m.uvs.push_back(uv[i]);
            m.colors.push_back(c);
        }
        const bool forward = glm::dot(glm::cross(p1 - p0, p2 - p0), n) >= 0.0f;
        const std::uint32_t order[2][6] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
        for (std::uint32_t i : order[forward ? 0 : 1]) m.indices.push_back(base + i);
    }

    // A box on axes r, y, f (unit, at right angles) round centre c with half sizes h; the
    // faces named in faces ("FBLRTU": front +f, back -f, left -r, right +r, top, underside).
    void Box(glm::vec3 c, glm::vec3 r, glm::vec3 y, glm::vec3 f, glm::vec3 h, glm::vec4 col,
             const char* faces = "FBLRT") {
        const glm::vec3 R = r * h.x, Y = y * h.y, F = f * h.z;
        for (const char* p = faces; *p; ++p) {
            switch (*p) {
                case 'F':
                    Quad(c + F - R - Y, c + F + R - Y, c + F + R + Y, c + F - R + Y, f, col);
                    break;
                case 'B':
                    Quad(c - F - R - Y, c - F + R - Y, c - F + R + Y, c - F - R + Y, -f, col);
                    break;
                case 'R':
                    Quad(c + R - F - Y, c + R + F - Y, c + R + F + Y, c + R - F + Y, r, col);
                    break;
                case 'L':
                    Quad(c - R - F - Y, c - R + F - Y, c - R + F + Y, c - R - F + Y, -r, col);
                    break;
                case 'T':
                    Quad(c + Y - R - F, c + Y + R - F, c + Y + R + F, c + Y - R + F, y, col);
                    break;
                case 'U':
                    Quad(c - Y - R - F, c - Y + R - F, c - Y + R + F, c - Y - R + F, -y, col);
                    break;
                default:
                    break;
            }
        }
    }
    // An axis-aligned box.
    void Box(glm::vec3 c, glm::vec3 size, glm::vec4 col, const char* faces = "FBLRT") {
        Box(c, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, size * 0.5f, col, faces);
    }
    // An upright prism of n sides from y0 to y1, radius r0 at the bottom and r1 at the top,
    // its first corner turned phase radians from +x.
    void Prism(glm::vec3 base, float y0, float y1, float r0, float r1, int n, glm::vec4 col,
               bool cap = true, float phase = 0.0f) {
        for (int k = 0; k < n; ++k) {
            const float a0 = phase + 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
            const float a1 = phase + 6.2831853f * static_cast<float>(k + 1) / static_cast<float>(n);
            const glm::vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
            const glm::vec3 mid = glm::normalize(d0 + d1);
            const glm::vec3 n0 = glm::normalize(mid * (y1 - y0) + glm::vec3(0, r0 - r1, 0));
            Quad(base + d0 * r0 + glm::vec3(0, y0, 0), base + d1 * r0 + glm::vec3(0, y0, 0),
                 base + d1 * r1 + glm::vec3(0, y1, 0), base + d0 * r1 + glm::vec3(0, y1, 0), n0,
                 col);
            if (cap && r1 > 0.0f) {
                const glm::vec3 top = base + glm::vec3(0, y1, 0);
                Tri(top, top + d0 * r1, top + d1 * r1, {0, 1, 0}, col);
            }
        }
    }
    void Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n, glm::vec4 col) {
        Mesh& m = *mesh_;
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        for (const glm::vec3& p : {a, b, c}) {
            m.positions.push_back(p);
            m.normals.push_back(glm::normalize(n));
            m.uvs.push_back({0, 0});
            m.colors.push_back(col);
        }
        const bool forward = glm::dot(glm::cross(b - a, c - a), n) >= 0.0f;
        for (std::uint32_t i : forward ? std::array<std::uint32_t, 3>{0, 1, 2}
                                       : std::array<std::uint32_t, 3>{0, 2, 1})
            m.indices.push_back(base + i);
    }

    // Moves what is built so far into the frame placed at origin turned by rotation, for a
    // renderer standing there: its box then fits the mesh along the frame's axes.
    void IntoFrame(glm::vec3 origin, const glm::quat& rotation) {
        const glm::quat back = glm::conjugate(rotation);
        for (glm::vec3& p : mesh_->positions) p = back * (p - origin);
        for (glm::vec3& n : mesh_->normals) n = back * n;
    }

    bool empty() const { return mesh_->indices.empty(); }
    std::shared_ptr<Mesh> Finish() {
        mesh_->RecalculateBounds();
        mesh_->MarkChanged();
        return mesh_;
    }

private:
    std::shared_ptr<Mesh> mesh_;
};

std::shared_ptr<Material> MakeMaterial(const std::string& name, int queue);
GameObject& Renderer(Engine& e, GameObject& parent, const std::string& name,
                     std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat);

// Court geometry from the match's markers.
struct Dims {
    float base, service, singles, doubles, postH, centreH;
    CourtRect walls;
    glm::vec3 machineSpawn;
};
Dims Measure(const CourtData& d, int model);
// Nine mowing bands in each half, the net on a band edge.
float StripeFactor(const CourtLook& look, const Dims& dim, float z);
// The court's lines as rectangles of the floor (x0 < x1, z0 < z1). Every line lies inside
// the area it bounds: its outer edge is the measure.
struct LineRect {
    float x0, x1, z0, z1;
    bool across;  // runs across the court (painted), else along it (a quad)
};
std::vector<LineRect> CourtLines(const Dims& dim);

// What one engine keeps between court loads: the looks and the generated pictures.
struct VisualsCache {
    bool loaded = false;
    CourtVisualsData data;
    std::array<std::shared_ptr<Texture>, CourtVisualsData::MODEL_COUNT> surfaces{};
    std::shared_ptr<Texture> net;
    std::array<std::shared_ptr<Mesh>, 10> glyphs{};
};
VisualsCache& Cache(Engine& e);

// The materials of one court: few, so the scenery merges into few draws.
struct Materials {
    std::shared_ptr<Material> surface, lines, ground, arena, stands, crowd, net, led;
};
Materials MakeMaterials(const std::shared_ptr<Texture>& court, const std::shared_ptr<Texture>& net);

// The court texture: surface, run-off, wear and the lines across the court.
std::shared_ptr<Texture> PaintCourt(const CourtLook& look, const Dims& dim, int model);
std::shared_ptr<Texture> NetTexture(glm::vec4 colour);
// The ground: the textured court, the lines along it, the run-off and beyond.
void BuildGround(Engine& e, GameObject& visual, const CourtLook& look, const Dims& dim,
                 const Materials& mat);
void BuildNet(Engine& e, GameObject& visual, const CourtVisualsData& data, const Dims& dim,
              const Materials& mat);
// Boards along the arena walls (or the practice court's windscreen fence).
void BuildWallsInto(Builder& b, const CourtVisualsData& data, const CourtLook& look,
                    const Dims& dim);
// The stands with their roofs and the seated crowd.
void BuildStands(Engine& e, GameObject& visual, const CourtVisualsData& data, const CourtLook& look,
                 const Dims& dim, const Materials& mat, int model);
// Trees round the practice court, beyond its fence.
void BuildTrees(Engine& e, GameObject& visual, const Dims& dim, const Materials& mat, int model);
void AddUmpireChair(Builder& b, glm::vec3 at, float height, float facingX, glm::vec4 colour);
void AddJudgeChair(Builder& b, glm::vec3 at, float yaw, glm::vec4 colour);
void AddBallMachine(Builder& b, glm::vec3 spawn);
void AddSegments(Builder& b, const std::string& segs, glm::vec3 at, glm::vec4 col);
SpeedMeter& BuildSpeedBoard(Engine& e, GameObject& parent, const std::string& name, glm::vec3 pos,
                            float yaw, const std::string& unit, const CourtVisualsData& data,
                            const Materials& mat,
                            const std::array<std::shared_ptr<Mesh>, 10>& glyphs);

}  // namespace court_build
}  // namespace sk
