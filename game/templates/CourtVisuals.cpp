// The court models' looks. A software rasteriser pays for every pixel it shades, so the
// ground is one layer (the court as one textured quad with the lines painted in, the rest as
// plain vertex-coloured cells beside it), everything else is merged into a few large meshes
// that share a handful of materials, and the crowd is low-poly blocks coloured per vertex.
#include "game/templates/CourtVisuals.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/ui2d/Text2D.h"
#include "game/match/CourtController.h"
#include "game/match/Linesman.h"
#include "game/match/SpeedMeter.h"
#include "game/match/Umpire.h"
#include "game/templates/CourtData.h"
#include "game/templates/CourtFile.h"

namespace sk {

namespace {

// ---------------------------------------------------------------------------------------
// Reading the data file.

// One entry per court model.
template <class T, class Parse>
void PerModel(const std::string& key, const std::string& value, CourtFile& file,
              std::array<CourtLook, CourtVisualsData::MODEL_COUNT>& courts, T CourtLook::*field,
              Parse parse) {
    const auto parts = CourtFile::Split(value);
    std::array<T, CourtVisualsData::MODEL_COUNT> read{};
    bool ok = parts.size() == courts.size();
    for (std::size_t k = 0; ok && k < parts.size(); ++k) ok = parse(parts[k], read[k]);
    if (!ok) return file.Bad(key, "expected five values, one per court model");
    for (std::size_t k = 0; k < courts.size(); ++k) courts[k].*field = read[k];
}

bool ParseColor(const std::string& s, glm::vec4& out) {
    return ParseHexColor(s, out);
}
bool ParseRows(const std::string& s, int& out) {
    float v = 0.0f;
    if (!CourtFile::Number(s, v) || v < 0.0f || v > 40.0f || v != std::floor(v)) return false;
    out = static_cast<int>(v);
    return true;
}
bool ParseSide(const std::string& s, int& out) {
    if (s != "1" && s != "-1" && s != "+1") return false;
    out = s == "-1" ? -1 : 1;
    return true;
}
bool ParseKind(const std::string& s, CourtLook::Kind& out) {
    if (s == "hard")
        out = CourtLook::Kind::Hard;
    else if (s == "clay")
        out = CourtLook::Kind::Clay;
    else if (s == "grass")
        out = CourtLook::Kind::Grass;
    else
        return false;
    return true;
}
bool ParseUnit(const std::string& s, std::string& out) {
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (c != 'K' && c != 'M' && c != 'H' && c != 'P' && c != '/') return false;
    out = s;
    return true;
}

}  // namespace

CourtVisualsData CourtVisualsData::Defaults() {
    CourtVisualsData d;
    d.shirts = {{0.9f, 0.9f, 0.9f, 1},  {0.75f, 0.15f, 0.15f, 1}, {0.15f, 0.3f, 0.7f, 1},
                {0.9f, 0.75f, 0.2f, 1}, {0.12f, 0.12f, 0.14f, 1}, {0.2f, 0.55f, 0.3f, 1}};
    d.skins = {{0.93f, 0.76f, 0.62f, 1}, {0.78f, 0.57f, 0.42f, 1}, {0.5f, 0.34f, 0.24f, 1}};
    d.hair = {{0.12f, 0.09f, 0.07f, 1},
              {0.4f, 0.28f, 0.16f, 1},
              {0.75f, 0.62f, 0.38f, 1},
              {0.6f, 0.6f, 0.6f, 1}};
    d.judges = {glm::vec3{-6.7f, 7.9f, 90.0f}, {0.0f, 15.6f, 180.0f}, {6.7f, 7.9f, -90.0f},
                {6.7f, -7.9f, -90.0f},         {0.0f, -15.6f, 0.0f},  {-6.7f, -7.9f, 90.0f}};
    d.kids = {glm::vec3{-7.3f, 0.5f, -90.0f}, {5.0f, 14.9f, 180.0f}};
    d.courts[0].standRows = 0;
    d.courts[4].chairSide = -1;
    return d;
}

CourtVisualsData CourtVisualsData::Read(const Resources& resources) {
    CourtVisualsData d = Defaults();
    CourtFile file(PATH, d.faults);
    auto bad = [&file](const std::string& key, const std::string& what) { file.Bad(key, what); };
    auto colorList = [&](const std::string& key, const std::string& value,
                         std::vector<glm::vec4>& into) {
        std::vector<glm::vec4> read;
        for (const auto& p : CourtFile::Split(value)) {
            glm::vec4 c;
            if (!ParseHexColor(p, c)) return bad(key, "expected colours #RRGGBB");
            read.push_back(c);
        }
        if (read.empty()) return bad(key, "expected at least one colour");
        into = std::move(read);
    };
    auto color = [&](const std::string& key, const std::string& value, glm::vec4& into) {
        if (!ParseHexColor(value, into)) bad(key, "expected a colour #RRGGBB");
    };
    auto number = [&](const std::string& key, const std::string& value, float& into) {
        float v = 0.0f;
        if (CourtFile::Number(value, v) && v > 0.0f)
            into = v;
        else
            bad(key, "expected a positive number");
    };
    auto spot = [&](const std::string& key, const std::string& value, glm::vec3& into) {
        std::vector<float> v;
        if (CourtFile::Numbers(value, 3, v))
            into = {v[0], v[1], v[2]};
        else
            bad(key, "expected x, z, yaw");
    };

    using Str = const std::string&;
    auto model = [&d, &file](auto field, auto parse) {
        return [&d, &file, field, parse](Str k, Str v) {
            PerModel(k, v, file, d.courts, field, parse);
        };
    };
    const std::map<std::string, std::function<void(Str, Str)>> entries = {
        {"kind", model(&CourtLook::kind, ParseKind)},
        {"court", model(&CourtLook::court, ParseColor)},
        {"runoff", model(&CourtLook::runoff, ParseColor)},
        {"lines", model(&CourtLook::lines, ParseColor)},
        {"outer", model(&CourtLook::outer, ParseColor)},
        {"park", model(&CourtLook::park, ParseColor)},
        {"wall", model(&CourtLook::wall, ParseColor)},
        {"wallTrim", model(&CourtLook::wallTrim, ParseColor)},
        {"seats", model(&CourtLook::seats, ParseColor)},
        {"concrete", model(&CourtLook::concrete, ParseColor)},
        {"chair", model(&CourtLook::chair, ParseColor)},
        {"standRows", model(&CourtLook::standRows, ParseRows)},
        {"crowdFill", model(&CourtLook::crowdFill, CourtFile::Number)},
        {"stripe", model(&CourtLook::stripe, CourtFile::Number)},
        {"wear", model(&CourtLook::wear, CourtFile::Number)},
        {"grain", model(&CourtLook::grain, CourtFile::Number)},
        {"blotch", model(&CourtLook::blotch, CourtFile::Number)},
        {"speedUnit", model(&CourtLook::speedUnit, ParseUnit)},
        {"chairSide", model(&CourtLook::chairSide, ParseSide)},
        {"shirts", [&](Str k, Str v) { colorList(k, v, d.shirts); }},
        {"skins", [&](Str k, Str v) { colorList(k, v, d.skins); }},
        {"hair", [&](Str k, Str v) { colorList(k, v, d.hair); }},
        {"led", [&](Str k, Str v) { color(k, v, d.led); }},
        {"ledOff", [&](Str k, Str v) { color(k, v, d.ledOff); }},
        {"panel", [&](Str k, Str v) { color(k, v, d.panel); }},
        {"net", [&](Str k, Str v) { color(k, v, d.net); }},
        {"netPost", [&](Str k, Str v) { color(k, v, d.netPost); }},
        {"netPostX", [&](Str k, Str v) { number(k, v, d.netPostX); }},
        {"wallHeight", [&](Str k, Str v) { number(k, v, d.wallHeight); }},
        {"chairX", [&](Str k, Str v) { number(k, v, d.chairX); }},
        {"chairHeight", [&](Str k, Str v) { number(k, v, d.chairHeight); }},
    };

    file.Read(resources, [&](Str key, Str value) {
        if (auto it = entries.find(key); it != entries.end())
            it->second(key, value);
        else if (key.size() == 6 && key.rfind("judge", 0) == 0 && key[5] >= '0' && key[5] <= '5')
            spot(key, value, d.judges[static_cast<std::size_t>(key[5] - '0')]);
        else if (key.size() == 4 && key.rfind("kid", 0) == 0 && key[3] >= '0' && key[3] <= '1')
            spot(key, value, d.kids[static_cast<std::size_t>(key[3] - '0')]);
        else
            bad(key, "unknown key");
    });
    for (auto& look : d.courts) look.crowdFill = std::clamp(look.crowdFill, 0.0f, 1.0f);
    return d;
}

namespace {

// ---------------------------------------------------------------------------------------
// Small tools.

constexpr float kLineWidth = 0.05f;
constexpr float kBaseLineWidth = 0.10f;
constexpr float kCentreMarkLength = 0.10f;
// The court texture covers the doubles court and the worn ground behind the baselines, so
// the colour edge at the doubles side lines is the quad's own, sharp at any distance. Its
// texels are three times finer along the court than across it: seen from behind a baseline
// the far court is squeezed along z, and a square texel grid would be blurred across as
// much as along, smearing the side lines. So the lines across the court are painted, and
// the lines along it are thin quads over the texture, sharp at any distance.
constexpr float kTexHalfZ = 14.0f;  // across, it reaches the doubles side lines
constexpr int kTexW = 256, kTexH = 2048;
constexpr float kLineLift = 0.004f;  // under the blob shadows' 0.01
// The stands: rows of seats, the walkway between the walls and the first row, the roof.
constexpr float kRowDepth = 0.85f, kRowRise = 0.42f, kSeatPitch = 0.56f, kAisleEvery = 14.0f;
constexpr float kAisleWidth = 1.1f, kStandGap = 0.9f, kBackWall = 0.9f, kWallThick = 0.15f;
constexpr float kRoofRise = 2.6f, kRoofOverhang = 3.2f, kRoofThick = 0.45f;
constexpr float kPlaza = 6.0f;          // paved round the stands, then grass
constexpr std::size_t kSidePieces = 4;  // crowd meshes along each stand beside the court
constexpr float kNetCell = 0.045f;      // mesh size of the netting
constexpr float kBandHeight = 0.06f;

std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
float Hash01(int a, int b, std::uint32_t seed) {
    const auto ua = static_cast<std::uint32_t>(a), ub = static_cast<std::uint32_t>(b);
    return static_cast<float>(Hash(ua * 73856093u ^ Hash(ub * 19349663u ^ seed)) & 0xFFFFFFu) /
           16777216.0f;
}
// Smooth noise in -1 … 1 with features about one unit apart.
float ValueNoise(float x, float z, std::uint32_t seed) {
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    float tx = x - fx, tz = z - fz;
    tx = tx * tx * (3.0f - 2.0f * tx);
    tz = tz * tz * (3.0f - 2.0f * tz);
    const float a = Hash01(ix, iz, seed), b = Hash01(ix + 1, iz, seed);
    const float c = Hash01(ix, iz + 1, seed), d = Hash01(ix + 1, iz + 1, seed);
    return (a + (b - a) * tx + (c - a) * tz + (a - b - c + d) * tx * tz) * 2.0f - 1.0f;
}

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

glm::vec4 Shade(glm::vec4 c, float k) {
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

std::shared_ptr<Material> MakeMaterial(const std::string& name, int queue) {
    auto m = std::make_shared<Material>(name, glm::vec4(1.0f));
    m->renderQueue = queue;
    return m;
}

GameObject& Renderer(Engine& e, GameObject& parent, const std::string& name,
                     std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
    GameObject& g = e.CreateObject(name, &parent);
    g.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return g;
}

// ---------------------------------------------------------------------------------------
// Court geometry from the match's markers.

struct Dims {
    float base, service, singles, doubles, postH, centreH;
    CourtRect walls;
    glm::vec3 machineSpawn;
};

Dims Measure(const CourtData& d, int model) {
    const int courtId = model == 0 ? 0 : model - 1;
    return {std::abs(d.Marker("BaseLine2").z),
            std::abs(d.Marker("ServiceLine2").z),
            std::abs(d.Marker("RightSideLine").x),
            d.doublesSideLine,
            d.netPostHeight,
            d.netCenterHeight,
            d.courtBounds[static_cast<std::size_t>(std::clamp(courtId, 0, 3))],
            d.machineBallSpawn};
}

// Nine mowing bands in each half, the net on a band edge.
float StripeFactor(const CourtLook& look, const Dims& dim, float z) {
    if (look.stripe <= 0.0f) return 1.0f;
    const int band = static_cast<int>(std::floor(z / (dim.base / 9.0f)));
    return 1.0f + look.stripe * ((band & 1) ? 0.5f : -0.5f);
}

// The court's lines as rectangles of the floor (x0 < x1, z0 < z1). Every line lies inside
// the area it bounds: its outer edge is the measure.
struct LineRect {
    float x0, x1, z0, z1;
    bool across;  // runs across the court (painted), else along it (a quad)
};

std::vector<LineRect> CourtLines(const Dims& dim) {
    const float B = dim.base, S = dim.service, s = dim.singles, D = dim.doubles;
    const float w = kLineWidth, half = kLineWidth * 0.5f;
    std::vector<LineRect> out;
    for (float sign : {-1.0f, 1.0f}) {
        const bool far = sign > 0.0f;
        out.push_back({-D, D, far ? B - kBaseLineWidth : -B, far ? B : -B + kBaseLineWidth, true});
        out.push_back({-s, s, far ? S - w : -S, far ? S : -S + w, true});
        out.push_back({far ? D - w : -D, far ? D : -D + w, -B, B, false});
        out.push_back({far ? s - w : -s, far ? s : -s + w, -B, B, false});
        const float m0 = far ? B - kBaseLineWidth - kCentreMarkLength : -B + kBaseLineWidth;
        out.push_back({-half, half, m0, m0 + kCentreMarkLength, false});
    }
    out.push_back({-half, half, -S, S, false});
    return out;
}

// ---------------------------------------------------------------------------------------
// The court texture: surface, run-off, wear and the lines across the court.

std::shared_ptr<Texture> PaintCourt(const CourtLook& look, const Dims& dim, int model) {
    auto tex = std::make_shared<Texture>(kTexW, kTexH);
    tex->name = "court_surface_" + std::to_string(model);
    tex->wrap = Texture::Wrap::Clamp;
    const float halfX = dim.doubles;
    const float sx = 2.0f * halfX / kTexW, sz = 2.0f * kTexHalfZ / kTexH;
    const auto seed = static_cast<std::uint32_t>(model * 7919 + 17);

    // Line coverage, antialiased by the share of each texel a line covers.
    std::vector<float> cover(static_cast<std::size_t>(kTexW) * kTexH, 0.0f);
    auto line = [&](float x0, float x1, float z0, float z1) {
        const int i0 = std::max(0, static_cast<int>(std::floor((x0 + halfX) / sx)));
        const int i1 = std::min(kTexW - 1, static_cast<int>(std::floor((x1 + halfX) / sx)));
        const int j0 = std::max(0, static_cast<int>(std::floor((z0 + kTexHalfZ) / sz)));
        const int j1 = std::min(kTexH - 1, static_cast<int>(std::floor((z1 + kTexHalfZ) / sz)));
        for (int j = j0; j <= j1; ++j) {
            const float tz0 = -kTexHalfZ + static_cast<float>(j) * sz;
            const float oz = std::max(0.0f, std::min(z1, tz0 + sz) - std::max(z0, tz0)) / sz;
            for (int i = i0; i <= i1; ++i) {
                const float tx0 = -halfX + static_cast<float>(i) * sx;
                const float ox = std::max(0.0f, std::min(x1, tx0 + sx) - std::max(x0, tx0)) / sx;
                float& c = cover[static_cast<std::size_t>(j) * kTexW + static_cast<std::size_t>(i)];
                c = std::min(1.0f, c + ox * oz);
            }
        }
    };
    for (const LineRect& r : CourtLines(dim))
        if (r.across) line(r.x0, r.x1, r.z0, r.z1);
    const float B = dim.base, D = dim.doubles;

    const glm::vec4 worn = look.kind == CourtLook::Kind::Grass
                               ? glm::vec4(0.52f, 0.45f, 0.28f, 1.0f)
                               : Shade(look.court, 0.86f);

    // The broad patterns (blotches, wear) change slowly: worked out on a coarse grid of
    // texel corners and blended, which keeps painting a court to a few milliseconds.
    constexpr int stepX = 2, stepZ = 8;
    const int cw = kTexW / stepX + 1, ch = kTexH / stepZ + 1;
    std::vector<glm::vec2> coarse(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch));
    for (int cj = 0; cj < ch; ++cj) {
        const float z = -kTexHalfZ + static_cast<float>(cj * stepZ) * sz;
        for (int ci = 0; ci < cw; ++ci) {
            const float x = -halfX + static_cast<float>(ci * stepX) * sx;
            // Noise fades out towards the texture's edges where plain cells go on beside
            // it: behind the baselines (beside the court the side lines part them anyway).
            const float edgeZ = (kTexHalfZ - std::abs(z)) / 0.6f;
            const float edgeX = std::abs(z) > B ? (halfX - std::abs(x)) / 0.6f : 1.0f;
            const float edge = std::clamp(std::min(edgeX, edgeZ), 0.0f, 1.0f);
            float blotch = 0.0f, w = 0.0f;
            if (look.blotch > 0.0f)
                blotch = look.blotch * edge *
                         (0.7f * ValueNoise(x / 1.7f, z / 1.7f, seed + 1) +
                          0.3f * ValueNoise(x / 0.45f, z / 0.45f, seed + 2));
            if (look.wear > 0.0f) {
                // Behind each baseline where the rallies are played, thinning to the sides.
                const float dz = (std::abs(z) - (B + 0.4f)) / 1.5f, dx = x / 2.8f;
                w = std::exp(-dz * dz - dx * dx);
                w += 0.35f * std::exp(-dz * dz * 4.0f - (x / 4.5f) * (x / 4.5f));
                w *= 0.75f + 0.45f * ValueNoise(x / 0.6f, z / 0.6f, seed + 3);
                w = std::clamp(w * look.wear * edge, 0.0f, 1.0f);
            }
            coarse[static_cast<std::size_t>(cj) * static_cast<std::size_t>(cw) +
                   static_cast<std::size_t>(ci)] = {blotch, w};
        }
    }
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    auto& px = tex->pixels();
    for (int j = 0; j < kTexH; ++j) {
        const float z = -kTexHalfZ + (static_cast<float>(j) + 0.5f) * sz;
        const float fz = (static_cast<float>(j) + 0.5f) / stepZ;
        const int cj = std::min(ch - 2, static_cast<int>(fz));
        const float tz = fz - static_cast<float>(cj);
        const float stripe = StripeFactor(look, dim, z);
        const bool rowInside = std::abs(z) <= B;
        const float edgeZ = std::clamp((kTexHalfZ - std::abs(z)) / 0.6f, 0.0f, 1.0f);
        for (int i = 0; i < kTexW; ++i) {
            const float x = -halfX + (static_cast<float>(i) + 0.5f) * sx;
            const float fx = (static_cast<float>(i) + 0.5f) / stepX;
            const int ci = std::min(cw - 2, static_cast<int>(fx));
            const float tx = fx - static_cast<float>(ci);
            const std::size_t c00 = static_cast<std::size_t>(cj) * static_cast<std::size_t>(cw) +
                                    static_cast<std::size_t>(ci);
            const glm::vec2 m =
                glm::mix(glm::mix(coarse[c00], coarse[c00 + 1], tx),
                         glm::mix(coarse[c00 + static_cast<std::size_t>(cw)],
                                  coarse[c00 + static_cast<std::size_t>(cw) + 1], tx),
                         tz);
            const bool inside = rowInside && std::abs(x) <= D;
            const float edgeX =
                rowInside ? 1.0f : std::clamp((halfX - std::abs(x)) / 0.6f, 0.0f, 1.0f);
            const std::uint32_t h = Hash(static_cast<std::uint32_t>(j * kTexW + i) ^ seed);
            const float grain = static_cast<float>(h & 0xFFFFu) / 32768.0f - 1.0f;
            const float k = stripe + look.grain * std::min(edgeX, edgeZ) * grain + m.x;
            glm::vec3 c = glm::vec3(inside ? look.court : look.runoff) * k;
            if (m.y > 0.0f) {
                const float jitter = 0.95f + 0.1f * static_cast<float>(h >> 24) / 255.0f;
                c = glm::mix(c, glm::vec3(worn) * jitter, m.y);
            }
            c = glm::mix(c, glm::vec3(look.lines),
                         cover[static_cast<std::size_t>(j) * kTexW + static_cast<std::size_t>(i)]);
            px[static_cast<std::size_t>(j) * kTexW + static_cast<std::size_t>(i)] = {
                byte(c.r), byte(c.g), byte(c.b), 255};
        }
    }
    tex->Apply();
    return tex;
}

std::shared_ptr<Texture> NetTexture(glm::vec4 colour) {
    // One mesh square: cords along two edges, open in between.
    constexpr int n = 16, cord = 3;
    auto tex = std::make_shared<Texture>(n, n);
    tex->name = "net";
    Color32 c = ToColor32(colour);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            c.a = (x < cord || y < cord) ? 235 : 0;
            tex->SetPixel32(x, y, c);
        }
    tex->Apply();
    return tex;
}

// Seven-segment digits and a 5 x 7 dot font for the units, on a plane facing -z.
constexpr const char* kSegments[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                       "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
constexpr float kDigitW = 0.36f, kDigitH = 0.62f, kSeg = 0.075f, kSlant = 0.07f;

void AddSegments(Builder& b, const std::string& segs, glm::vec3 at, glm::vec4 col) {
    const float w = kDigitW * 0.5f, h = kDigitH * 0.5f, t = kSeg * 0.5f, g = 0.012f;
    auto rect = [&](float x0, float y0, float x1, float y1) {
        auto p = [&](float x, float y) { return at + glm::vec3(x + y * kSlant, y, 0.0f); };
        b.Quad(p(x0, y0), p(x1, y0), p(x1, y1), p(x0, y1), {0, 0, -1}, col);
    };
    for (char s : segs) {
        switch (s) {
            case 'a':
                rect(-w + t + g, h - 2 * t, w - t - g, h);
                break;
            case 'g':
                rect(-w + t + g, -t, w - t - g, t);
                break;
            case 'd':
                rect(-w + t + g, -h, w - t - g, -h + 2 * t);
                break;
            case 'b':
                rect(w - 2 * t, t + g, w, h - t - g);
                break;
            case 'c':
                rect(w - 2 * t, -h + t + g, w, -t - g);
                break;
            case 'f':
                rect(-w, t + g, -w + 2 * t, h - t - g);
                break;
            case 'e':
                rect(-w, -h + t + g, -w + 2 * t, -t - g);
                break;
            default:
                break;
        }
    }
}

const char* DotGlyph(char c) {
    switch (c) {
        case 'K':
            return "10001100101010011000101001001010001";
        case 'M':
            return "10001110111010110101100011000110001";
        case 'H':
            return "10001100011000111111100011000110001";
        case 'P':
            return "11110100011000111110100001000010000";
        case '/':
            return "00001000100001000100010000100010000";
        default:
            return "00000000000000000000000000000000000";
    }
}

// Text of dots, runs of lit dots merged; `at` is the top left corner.
void AddDotText(Builder& b, const std::string& text, glm::vec3 at, float dot, glm::vec4 col) {
    float x = 0.0f;
    for (char ch : text) {
        const char* g = DotGlyph(ch);
        for (int row = 0; row < 7; ++row) {
            for (int c0 = 0; c0 < 5;) {
                if (g[row * 5 + c0] != '1') {
                    ++c0;
                    continue;
                }
                int c1 = c0;
                while (c1 < 5 && g[row * 5 + c1] == '1') ++c1;
                const float y1 = -static_cast<float>(row) * dot, y0 = y1 - dot * 0.85f;
                const float x0 = x + static_cast<float>(c0) * dot;
                const float x1 = x + static_cast<float>(c1) * dot - dot * 0.15f;
                b.Quad(at + glm::vec3(x0, y0, 0), at + glm::vec3(x1, y0, 0),
                       at + glm::vec3(x1, y1, 0), at + glm::vec3(x0, y1, 0), {0, 0, -1}, col);
                c0 = c1;
            }
        }
        x += dot * 6.0f;
    }
}

// What one engine keeps between court loads: the looks and the generated pictures.
struct VisualsCache {
    bool loaded = false;
    CourtVisualsData data;
    std::array<std::shared_ptr<Texture>, CourtVisualsData::MODEL_COUNT> surfaces{};
    std::shared_ptr<Texture> net;
    std::array<std::shared_ptr<Mesh>, 10> glyphs{};
};

VisualsCache& Cache(Engine& e) {
    VisualsCache& c = e.Service<VisualsCache>();
    if (!c.loaded) {
        c.loaded = true;
        c.data = CourtVisualsData::Read(e.resources);
        for (const auto& fault : c.data.faults) Log::Error(fault);
    }
    return c;
}

// The materials of one court: few, so the scenery merges into few draws.
struct Materials {
    std::shared_ptr<Material> surface, lines, ground, arena, stands, crowd, net, led;
};

Materials MakeMaterials(const std::shared_ptr<Texture>& court,
                        const std::shared_ptr<Texture>& net) {
    Materials m;
    // The ground goes last among the opaque draws: what stands on it hides its pixels first.
    m.surface = MakeMaterial("CourtSurface", 100);
    m.surface->mainTexture = court;
    m.ground = MakeMaterial("CourtGround", 100);
    // Before the ground, which then skips the pixels under them.
    m.lines = MakeMaterial("CourtLines", 90);
    m.arena = MakeMaterial("CourtArena", 0);
    // The tiers are drawn after the people sitting on them.
    m.stands = MakeMaterial("CourtStands", 50);
    m.crowd = MakeMaterial("CourtCrowd", 0);
    m.crowd->doubleSided = true;  // the blocks have no backs
    m.net = MakeMaterial("CourtNet", 0);
    m.net->mainTexture = net;
    m.net->transparent = true;
    m.net->doubleSided = true;
    m.led = MakeMaterial("CourtLed", 0);
    m.led->unlit = true;
    return m;
}

// ---------------------------------------------------------------------------------------
// The parts.

void BuildGround(Engine& e, GameObject& visual, const CourtLook& look, const Dims& dim,
                 const Materials& mat) {
    // The court quad, textured.
    Builder court("court_surface");
    const float X = dim.doubles, Z = kTexHalfZ;
    court.Quad({-X, 0, -Z}, {X, 0, -Z}, {X, 0, Z}, {-X, 0, Z}, {0, 1, 0}, glm::vec4(1.0f), {0, 0},
               {1, 0}, {1, 1}, {0, 1});
    Renderer(e, visual, "surface", court.Finish(), mat.surface);

    Builder lines("court_lines");
    for (const LineRect& r : CourtLines(dim))
        if (!r.across)
            lines.Quad({r.x0, kLineLift, r.z0}, {r.x1, kLineLift, r.z0}, {r.x1, kLineLift, r.z1},
                       {r.x0, kLineLift, r.z1}, {0, 1, 0}, look.lines);
    Renderer(e, visual, "lines", lines.Finish(), mat.lines);

    // Around it: the run-off up to the walls, then the ground under and beyond the stands.
    const float far = 220.0f;
    const float wx0 = dim.walls.xMin(), wx1 = dim.walls.xMax();
    const float wz0 = dim.walls.yMin(), wz1 = dim.walls.yMax();
    // Paving round the stands' footprint, grass beyond.
    const float pave = look.standRows > 0
                           ? kWallThick + kStandGap +
                                 static_cast<float>(look.standRows) * kRowDepth + 0.3f + kPlaza
                           : 0.0f;
    const float px0 = wx0 - pave, px1 = wx1 + pave, pz0 = wz0 - pave, pz1 = wz1 + pave;
    // Under the stands nothing is ever seen: their tiers are closed down to the ground.
    const float front = kWallThick + kStandGap;
    const float under =
        look.standRows > 0 ? static_cast<float>(look.standRows) * kRowDepth + 0.3f - 0.05f : 0.0f;
    const float fx0 = wx0 - front, fx1 = wx1 + front, fz0 = wz0 - front, fz1 = wz1 + front;
    std::vector<float> xs = {-far, px0, fx0 - under,      fx0, std::min(wx0, -X),
                             -X,   X,   std::max(wx1, X), fx1, fx1 + under,
                             px1,  far};
    std::vector<float> zs = {-far, pz0, fz0 - under,      fz0, std::min(wz0, -Z),
                             -Z,   Z,   std::max(wz1, Z), fz1, fz1 + under,
                             pz1,  far};
    auto sorted = [](std::vector<float> v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end(),
                            [](float a, float b) { return std::abs(a - b) < 1e-3f; }),
                v.end());
        return v;
    };
    // The mowing bands cut the cells between the stands only: beyond them no cell meets one
    // of those (the ground under the side stands is left out), so no corner of a band ends
    // on the edge of a plain cell beside it.
    std::vector<float> banded = zs;
    if (look.stripe > 0.0f) {
        const float band = dim.base / 9.0f;
        for (float z = std::ceil(wz0 / band) * band; z < wz1; z += band) banded.push_back(z);
    }
    xs = sorted(xs);
    zs = sorted(zs);
    banded = sorted(banded);
    Builder ground("court_ground");
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const bool between = look.standRows == 0 ||
                             ((xs[i] + xs[i + 1]) * 0.5f > fx0 && (xs[i] + xs[i + 1]) * 0.5f < fx1);
        const std::vector<float>& cuts = between ? banded : zs;
        for (std::size_t j = 0; j + 1 < cuts.size(); ++j) {
            const float x0 = xs[i], x1 = xs[i + 1], z0 = cuts[j], z1 = cuts[j + 1];
            const float cx = (x0 + x1) * 0.5f, cz = (z0 + z1) * 0.5f;
            if (std::abs(cx) < X && std::abs(cz) < Z) continue;  // the textured court
            const bool inFront = cx > fx0 && cx < fx1 && cz > fz0 && cz < fz1;
            const bool inStands =
                cx > fx0 - under && cx < fx1 + under && cz > fz0 - under && cz < fz1 + under;
            if (inStands && !inFront) continue;
            const bool runoff = cx > wx0 && cx < wx1 && cz > wz0 && cz < wz1;
            const bool paved = cx > px0 && cx < px1 && cz > pz0 && cz < pz1;
            const glm::vec4 c = runoff  ? Shade(look.runoff, StripeFactor(look, dim, cz))
                                : paved ? look.outer
                                        : look.park;
            ground.Quad({x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, {0, 1, 0}, c);
        }
    }
    Renderer(e, visual, "ground", ground.Finish(), mat.ground);
}

void BuildNet(Engine& e, GameObject& visual, const CourtVisualsData& data, const Dims& dim,
              const Materials& mat) {
    GameObject& net = e.CreateObject("net", &visual);
    const float px = data.netPostX;
    // The top cord hangs from the posts to the centre strap.
    auto top = [&](float x) {
        const float t = std::abs(x) / px;
        return dim.centreH + (dim.postH - dim.centreH) * std::pow(t, 1.4f);
    };
    constexpr int segments = 16;
    Builder mesh("net_mesh");
    Builder frame("net_frame");
    const glm::vec4 white{0.97f, 0.97f, 0.97f, 1.0f};
    for (int k = 0; k < segments; ++k) {
        const float x0 = -px + 2.0f * px * static_cast<float>(k) / segments;
        const float x1 = -px + 2.0f * px * static_cast<float>(k + 1) / segments;
        const float t0 = top(x0) - kBandHeight, t1 = top(x1) - kBandHeight;
        mesh.Quad({x0, 0.0f, 0}, {x1, 0.0f, 0}, {x1, t1, 0}, {x0, t0, 0}, {0, 0, -1},
                  glm::vec4(1.0f), {x0 / kNetCell, 0}, {x1 / kNetCell, 0},
                  {x1 / kNetCell, t1 / kNetCell}, {x0 / kNetCell, t0 / kNetCell});
        // The white band over the top, both faces and its upper edge.
        const float b0 = t0 + kBandHeight, b1 = t1 + kBandHeight, d = 0.012f;
        for (float side : {-1.0f, 1.0f})
            frame.Quad({x0, t0 - 0.005f, side * d}, {x1, t1 - 0.005f, side * d}, {x1, b1, side * d},
                       {x0, b0, side * d}, {0, 0, side}, white);
        frame.Quad({x0, b0, -d}, {x1, b1, -d}, {x1, b1, d}, {x0, b0, d}, {0, 1, 0}, white);
    }
    // The centre strap.
    const float strapTop = top(0.0f) - kBandHeight;
    for (float side : {-1.0f, 1.0f})
        frame.Quad({-0.025f, 0.0f, side * 0.014f}, {0.025f, 0.0f, side * 0.014f},
                   {0.025f, strapTop, side * 0.014f}, {-0.025f, strapTop, side * 0.014f},
                   {0, 0, side}, white);
    // The posts at the cord's ends, a little taller than it, with caps.
    for (float side : {-1.0f, 1.0f}) {
        frame.Prism({side * px, 0, 0}, 0.0f, dim.postH + 0.025f, 0.045f, 0.045f, 10, data.netPost);
        // The winder box on the outside of each post.
        frame.Box({side * (px + 0.07f), 0.45f, 0.0f}, {0.06f, 0.14f, 0.05f}, data.netPost, "FBLRT");
    }
    Renderer(e, net, "mesh", mesh.Finish(), mat.net);
    Renderer(e, net, "frame", frame.Finish(), mat.arena);
}

// Boards along the arena walls (or the practice court's windscreen fence).
void BuildWallsInto(Builder& b, const CourtVisualsData& data, const CourtLook& look,
                    const Dims& dim) {
    const bool fence = look.standRows == 0;
    const float h = fence ? 2.6f : data.wallHeight, t = kWallThick, trim = fence ? 0.0f : 0.07f;
    const float x0 = dim.walls.xMin(), x1 = dim.walls.xMax();
    const float z0 = dim.walls.yMin(), z1 = dim.walls.yMax();
    struct Side {
        glm::vec3 c, size;
    };
    const float w = x1 - x0 + 2.0f * t, d = z1 - z0;
    const Side sides[4] = {
        {{(x0 + x1) * 0.5f, 0, z1 + t * 0.5f}, {w, h, t}},
        {{(x0 + x1) * 0.5f, 0, z0 - t * 0.5f}, {w, h, t}},
        {{x0 - t * 0.5f, 0, (z0 + z1) * 0.5f}, {t, h, d}},
        {{x1 + t * 0.5f, 0, (z0 + z1) * 0.5f}, {t, h, d}},
    };
    for (const Side& s : sides) {
        b.Box(s.c + glm::vec3(0, (h - trim) * 0.5f, 0), {s.size.x, h - trim, s.size.z}, look.wall,
              "FBLR");
        if (trim > 0.0f)
            b.Box(s.c + glm::vec3(0, h - trim * 0.5f, 0), {s.size.x, trim, s.size.z}, look.wallTrim,
                  "FBLRT");
        else
            b.Box(s.c + glm::vec3(0, h - 0.02f, 0), {s.size.x, 0.04f, s.size.z}, look.wallTrim,
                  "T");
    }
    if (!fence) return;
    // Fence posts every few metres.
    const glm::vec4 post = Shade(look.wall, 0.6f);
    for (float x = x0; x <= x1 + 0.01f; x += (x1 - x0) / 6.0f)
        for (float z : {z0 - t - 0.04f, z1 + t + 0.04f})
            b.Box({x, h * 0.5f + 0.05f, z}, {0.07f, h + 0.1f, 0.07f}, post, "FBLRT");
    for (float z = z0; z <= z1 + 0.01f; z += (z1 - z0) / 10.0f)
        for (float x : {x0 - t - 0.04f, x1 + t + 0.04f})
            b.Box({x, h * 0.5f + 0.05f, z}, {0.07f, h + 0.1f, 0.07f}, post, "FBLRT");
}

// One stand: stepped tiers along a side of the arena, the crowd on them.
struct StandFrame {
    glm::vec3 origin;  // the middle of the front edge, on the ground
    glm::vec3 along;   // along the front edge
    glm::vec3 out;     // away from the court
    float halfLength;  // of the tiers
    float roofHalf;    // of the back wall and the roof, which close the corners
    glm::vec3 At(float a, float o, float y) const {
        return origin + along * a + out * o + glm::vec3(0, y, 0);
    }
};

bool InAisle(float a, float halfLength) {
    // Aisles every few metres, one in the middle.
    const float spacing = kAisleEvery * kSeatPitch;
    const float k = std::round(a / spacing);
    return std::abs(a - k * spacing) < kAisleWidth * 0.5f || std::abs(a) > halfLength - 0.35f;
}

void BuildStandInto(Builder& b, const StandFrame& f, int rows, float y0, const CourtLook& look) {
    const glm::vec3 up{0, 1, 0};
    const glm::vec4 riser = look.concrete, aisle = Shade(look.concrete, 1.12f);
    const float L = f.halfLength;
    const float spacing = kAisleEvery * kSeatPitch;
    // Segment edges along the stand: aisle edges.
    std::vector<float> cuts = {-L};
    for (float k = std::ceil((-L) / spacing); k * spacing < L; k += 1.0f) {
        const float c = k * spacing;
        for (float e : {c - kAisleWidth * 0.5f, c + kAisleWidth * 0.5f})
            if (e > -L && e < L) cuts.push_back(e);
    }
    cuts.push_back(L);
    for (int r = 0; r < rows; ++r) {
        const float o0 = static_cast<float>(r) * kRowDepth, o1 = o0 + kRowDepth;
        const float y = y0 + static_cast<float>(r) * kRowRise;
        const float yLow = r == 0 ? 0.0f : y - kRowRise;
        b.Quad(f.At(-L, o0, yLow), f.At(L, o0, yLow), f.At(L, o0, y), f.At(-L, o0, y), -f.out,
               riser);
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            const float a0 = cuts[k], a1 = cuts[k + 1];
            const bool isAisle = InAisle((a0 + a1) * 0.5f, L + 1.0f);
            const glm::vec4 seat = Shade(look.seats, (r & 1) ? 0.94f : 1.0f);
            b.Quad(f.At(a0, o0, y), f.At(a1, o0, y), f.At(a1, o1, y), f.At(a0, o1, y), up,
                   isAisle ? aisle : seat);
        }
        // The ends of the tiers.
        for (float side : {-1.0f, 1.0f})
            b.Quad(f.At(side * L, o0, 0), f.At(side * L, o1, 0), f.At(side * L, o1, y),
                   f.At(side * L, o0, y), f.along * side, riser);
    }
    // Over the top row: the back wall with a band of box windows, and a roof reaching out
    // over the back rows, its underside in shadow and its edge in the arena's colour.
    const float R = f.roofHalf;
    const float oBack = static_cast<float>(rows) * kRowDepth, oOut = oBack + 0.3f;
    const float yLast = y0 + static_cast<float>(rows - 1) * kRowRise;
    const float yRoof = yLast + kBackWall + kRoofRise;
    const float oEdge = std::max(0.0f, oBack - kRoofOverhang);
    const glm::vec4 back = Shade(look.concrete, 0.78f), glass{0.13f, 0.16f, 0.2f, 1.0f};
    const glm::vec4 under = Shade(look.concrete, 0.5f), fascia = look.wall;
    const float yGlass0 = yLast + kBackWall, yGlass1 = yGlass0 + kRoofRise * 0.55f;
    b.Quad(f.At(-R, oBack, yLast), f.At(R, oBack, yLast), f.At(R, oBack, yGlass0),
           f.At(-R, oBack, yGlass0), -f.out, back);
    // Round a corner the wall comes down to the ground: it closes the gap over the other
    // stand's low front rows.
    if (R > L)
        for (float side : {-1.0f, 1.0f})
            b.Quad(f.At(side * L, oBack, 0), f.At(side * R, oBack, 0), f.At(side * R, oBack, yLast),
                   f.At(side * L, oBack, yLast), -f.out, back);
    b.Quad(f.At(-R, oBack, yGlass0), f.At(R, oBack, yGlass0), f.At(R, oBack, yGlass1),
           f.At(-R, oBack, yGlass1), -f.out, glass);
    b.Quad(f.At(-R, oBack, yGlass1), f.At(R, oBack, yGlass1), f.At(R, oBack, yRoof),
           f.At(-R, oBack, yRoof), -f.out, back);
    const float yRoofTop = yRoof + kRoofThick;
    b.Quad(f.At(-R, oEdge, yRoof), f.At(R, oEdge, yRoof), f.At(R, oBack, yRoof),
           f.At(-R, oBack, yRoof), -up, under);
    b.Quad(f.At(-R, oEdge, yRoof), f.At(R, oEdge, yRoof), f.At(R, oEdge, yRoofTop),
           f.At(-R, oEdge, yRoofTop), -f.out, fascia);
    b.Quad(f.At(-R, oEdge, yRoofTop), f.At(R, oEdge, yRoofTop), f.At(R, oOut, yRoofTop),
           f.At(-R, oOut, yRoofTop), up, Shade(look.concrete, 0.72f));
    b.Quad(f.At(-R, oOut, 0), f.At(R, oOut, 0), f.At(R, oOut, yRoofTop), f.At(-R, oOut, yRoofTop),
           f.out, back);
    for (float side : {-1.0f, 1.0f}) {
        b.Quad(f.At(side * R, oBack, 0), f.At(side * R, oOut, 0), f.At(side * R, oOut, yRoofTop),
               f.At(side * R, oBack, yRoofTop), f.along * side, back);
        b.Quad(f.At(side * R, oEdge, yRoof), f.At(side * R, oBack, yRoof),
               f.At(side * R, oBack, yRoofTop), f.At(side * R, oEdge, yRoofTop), f.along * side,
               fascia);
    }
}

// A seated spectator: the body an open block (front, top and sides), the head its face and
// its hair, turned a little. The crowds behind the baselines are only ever seen from the
// other end, face on, where the sides of the body would be slivers: they leave them out.
void AddSpectator(Builder& b, glm::vec3 seat, glm::vec3 facing, bool faceOn, Dice& dice,
                  const CourtVisualsData& data) {
    const float yaw = dice.Range(-0.3f, 0.3f);
    const glm::vec3 f =
        glm::normalize(glm::vec3(facing.x * std::cos(yaw) - facing.z * std::sin(yaw), 0,
                                 facing.x * std::sin(yaw) + facing.z * std::cos(yaw)));
    const glm::vec3 up{0, 1, 0};
    const glm::vec3 r = glm::cross(up, f);
    const glm::vec4 shirt =
        Shade(data.shirts[dice.Pick(data.shirts.size())], dice.Range(0.8f, 1.1f));
    const glm::vec4 skin =
        Shade(data.skins[dice.Pick(data.skins.size())], dice.Range(0.92f, 1.05f));
    const bool cap = dice.Next() < 0.14f;
    const glm::vec4 hair = cap ? (dice.Next() < 0.5f ? glm::vec4(0.95f, 0.95f, 0.93f, 1.0f) : shirt)
                               : data.hair[dice.Pick(data.hair.size())];
    const float bw = dice.Range(0.19f, 0.23f), bh = dice.Range(0.27f, 0.33f), bd = 0.12f;
    const glm::vec3 body = seat + up * bh + f * dice.Range(-0.05f, 0.05f);
    b.Box(body, r, up, f, {bw, bh, bd}, shirt, faceOn ? "FT" : "FLRT");
    const float hs = 0.095f, hh = 0.115f;
    const glm::vec3 head =
        body + up * (bh + 0.015f + hh) + f * 0.02f + r * dice.Range(-0.03f, 0.03f);
    b.Box(head, r, up, f, {hs, hh, hs}, skin, "F");  // small enough to pass for round
    b.Box(head, r, up, f, {hs, hh, hs}, hair, "T");
}

// The crowd of a stand in pieces along it, each piece the seats from a share of its length.
void BuildCrowdInto(std::vector<Builder>& pieces, const StandFrame& f, int rows, float y0,
                    float fill, bool faceOn, Dice& dice, const CourtVisualsData& data) {
    const float L = f.halfLength - 0.4f;
    const int n = static_cast<int>(pieces.size());
    const int seats = static_cast<int>(std::floor(2.0f * L / kSeatPitch));
    for (int r = 0; r < rows; ++r) {
        const float y = y0 + static_cast<float>(r) * kRowRise;
        const float o = static_cast<float>(r) * kRowDepth + kRowDepth * 0.45f;
        for (int s = 0; s <= seats; ++s) {
            const float a = -L + static_cast<float>(s) * kSeatPitch;
            if (InAisle(a, f.halfLength)) continue;
            // Fuller near the middle and the front, as the good seats go first.
            const float centre = 1.0f - 0.25f * std::abs(a) / f.halfLength;
            const float front = 1.0f - 0.15f * static_cast<float>(r) / static_cast<float>(rows);
            if (dice.Next() > std::min(1.0f, fill * centre * front * 1.15f)) continue;
            const int piece = std::clamp(
                static_cast<int>((a + L) / (2.0f * L) * static_cast<float>(n)), 0, n - 1);
            AddSpectator(pieces[static_cast<std::size_t>(piece)], f.At(a, o, y), -f.out, faceOn,
                         dice, data);
        }
    }
}

void BuildStands(Engine& e, GameObject& visual, const CourtVisualsData& data, const CourtLook& look,
                 const Dims& dim, const Materials& mat, int model) {
    const int rows = look.standRows;
    if (rows <= 0) return;
    GameObject& stands = e.CreateObject("stands", &visual);
    GameObject& crowd = e.CreateObject("crowd", &visual);
    const float t = kWallThick;
    const float x1 = dim.walls.xMax() + t + kStandGap, x0 = dim.walls.xMin() - t - kStandGap;
    const float z1 = dim.walls.yMax() + t + kStandGap, z0 = dim.walls.yMin() - t - kStandGap;
    const float depth = static_cast<float>(rows) * kRowDepth + 0.3f;
    const float y0 = data.wallHeight + 0.3f;
    struct Side {
        const char* name;
        StandFrame f;
    };
    const float endHalf = (x1 - x0) * 0.5f + depth - 0.05f;
    const float sideHalf = (z1 - z0) * 0.5f;
    const float cx = (x0 + x1) * 0.5f, cz = (z0 + z1) * 0.5f;
    // The ends run the whole width; the sides' walls and roofs reach round the corners to
    // the ends' outer faces, a few centimetres short so that no two faces share a plane.
    const float endRoof = endHalf, sideRoof = sideHalf + depth - 0.05f;
    const Side sides[4] = {
        {"far", {{cx, 0, z1}, {1, 0, 0}, {0, 0, 1}, endHalf, endRoof}},
        {"near", {{cx, 0, z0}, {-1, 0, 0}, {0, 0, -1}, endHalf, endRoof}},
        {"left", {{x0, 0, cz}, {0, 0, 1}, {-1, 0, 0}, sideHalf, sideRoof}},
        {"right", {{x1, 0, cz}, {0, 0, -1}, {1, 0, 0}, sideHalf, sideRoof}},
    };
    // Each piece stands in a frame that climbs with the tiers, so that its box hugs the
    // slope: from a baseline the stand behind the camera falls wholly under the view (a box
    // on the court's axes would reach up in front of the camera), and the long stands
    // beside the court come in pieces that leave the view one by one.
    const glm::vec3 up{0, 1, 0};
    auto place = [&](Builder& b, GameObject& parent, const std::string& name, const StandFrame& f,
                     float a, const std::shared_ptr<Material>& m) {
        const glm::vec3 climb = glm::normalize(f.out * kRowDepth + up * kRowRise);
        const glm::quat turn =
            glm::quat_cast(glm::mat3(f.along, glm::cross(climb, f.along), climb));
        const glm::vec3 origin = f.At(a, 0.0f, y0);
        b.IntoFrame(origin, turn);
        GameObject& g = Renderer(e, parent, name, b.Finish(), m);
        g.transform().localPosition = origin;
        g.transform().localRotation = turn;
    };
    Dice dice{static_cast<std::uint32_t>(0x5eed + model * 101)};
    for (const Side& s : sides) {
        Builder tiers(std::string("stand_") + s.name);
        BuildStandInto(tiers, s.f, rows, y0, look);
        place(tiers, stands, s.name, s.f, 0.0f, mat.stands);
        const bool behindBaseline = std::abs(s.f.out.z) > 0.5f;
        // The stands behind the baselines are either all in view or all behind the camera.
        const std::size_t count = behindBaseline ? 1 : kSidePieces;
        std::vector<Builder> pieces;
        for (std::size_t k = 0; k < count; ++k)
            pieces.emplace_back(std::string("crowd_") + s.name + "_" + std::to_string(k));
        BuildCrowdInto(pieces, s.f, rows, y0, look.crowdFill, behindBaseline, dice, data);
        GameObject& people = e.CreateObject(s.name, &crowd);
        const float L = s.f.halfLength - 0.4f;
        for (std::size_t k = 0; k < count; ++k) {
            if (pieces[k].empty()) continue;
            const float mid =
                -L + 2.0f * L * (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
            place(pieces[k], people, std::to_string(k), s.f, mid, mat.crowd);
        }
    }
}

// Trees round the practice court, beyond its fence.
void BuildTrees(Engine& e, GameObject& visual, const Dims& dim, const Materials& mat, int model) {
    Builder b("trees");
    Dice dice{static_cast<std::uint32_t>(0x7733u + static_cast<std::uint32_t>(model))};
    const glm::vec4 trunk{0.3f, 0.22f, 0.15f, 1.0f};
    // A row of trees a few metres behind the fence, all round.
    const float x0 = dim.walls.xMin() - 6.0f, x1 = dim.walls.xMax() + 6.0f;
    const float z0 = dim.walls.yMin() - 6.0f, z1 = dim.walls.yMax() + 6.0f;
    auto tree = [&](glm::vec3 at) {
        const float h = dice.Range(6.0f, 10.0f), r = dice.Range(1.6f, 2.6f);
        const glm::vec4 leaf{dice.Range(0.13f, 0.2f), dice.Range(0.3f, 0.42f),
                             dice.Range(0.12f, 0.18f), 1};
        b.Prism(at, 0.0f, h * 0.35f, 0.18f, 0.14f, 5, trunk, false);
        b.Prism(at, h * 0.25f, h * 0.7f, r, r * 0.75f, 7, leaf, false);
        b.Prism(at, h * 0.7f, h, r * 0.75f, 0.0f, 7, Shade(leaf, 1.1f), false);
    };
    for (float x = x0; x <= x1; x += 4.2f) {
        tree({x + dice.Range(-1.0f, 1.0f), 0, z1 + dice.Range(0.0f, 4.0f)});
        tree({x + dice.Range(-1.0f, 1.0f), 0, z0 - dice.Range(0.0f, 4.0f)});
    }
    for (float z = z0 + 4.0f; z <= z1 - 4.0f; z += 4.2f) {
        tree({x1 + dice.Range(0.0f, 4.0f), 0, z + dice.Range(-1.0f, 1.0f)});
        tree({x0 - dice.Range(0.0f, 4.0f), 0, z + dice.Range(-1.0f, 1.0f)});
    }
    Renderer(e, visual, "trees", b.Finish(), mat.arena);
}

// The umpire's chair: legs, a platform at the umpire's feet, rails, a backrest, a ladder.
void AddUmpireChair(Builder& b, glm::vec3 at, float height, float facingX, glm::vec4 colour) {
    const glm::vec3 f{facingX, 0, 0}, up{0, 1, 0};
    const glm::vec3 r = glm::cross(up, f);
    const glm::vec4 dark = Shade(colour, 0.7f), light = Shade(colour, 1.25f);
    auto box = [&](glm::vec3 local, glm::vec3 half, glm::vec4 c, const char* faces = "FBLRT") {
        b.Box(at + r * local.x + up * local.y + f * local.z, r, up, f, half, c, faces);
    };
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            box({sx * 0.36f, height * 0.5f, sz * 0.36f}, {0.035f, height * 0.5f, 0.035f}, colour);
    for (float y : {0.5f, height * 0.55f})
        for (float s : {-1.0f, 1.0f}) {
            box({s * 0.36f, y, 0.0f}, {0.02f, 0.025f, 0.36f}, dark);
            box({0.0f, y, s * 0.36f}, {0.36f, 0.025f, 0.02f}, dark);
        }
    box({0, height - 0.04f, 0}, {0.46f, 0.04f, 0.46f}, light, "FBLRTU");
    // The front board in front of the umpire's knees, side rails and the backrest.
    box({0, height + 0.28f, 0.43f}, {0.42f, 0.28f, 0.025f}, colour, "FBLRT");
    for (float s : {-1.0f, 1.0f})
        box({s * 0.43f, height + 0.3f, 0.0f}, {0.025f, 0.025f, 0.43f}, dark);
    box({0, height + 0.55f, -0.43f}, {0.42f, 0.55f, 0.025f}, colour, "FBLRT");
    // The ladder at the back.
    for (float s : {-1.0f, 1.0f})
        box({s * 0.22f, height * 0.5f, -0.75f}, {0.025f, height * 0.5f, 0.025f}, dark);
    for (int k = 1; k <= 5; ++k)
        box({0, height * static_cast<float>(k) / 6.0f, -0.75f}, {0.22f, 0.018f, 0.03f}, dark);
}

// A line judge's chair, turned to face the court.
void AddJudgeChair(Builder& b, glm::vec3 at, float yaw, glm::vec4 colour) {
    const float a = glm::radians(yaw);
    const glm::vec3 f{std::sin(a), 0.0f, std::cos(a)}, up{0, 1, 0};
    const glm::vec3 r = glm::cross(up, f);
    auto box = [&](glm::vec3 local, glm::vec3 half, glm::vec4 c, const char* faces = "FBLRT") {
        b.Box(at + r * local.x + up * local.y + f * local.z, r, up, f, half, c, faces);
    };
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            box({sx * 0.2f, 0.22f, sz * 0.2f}, {0.02f, 0.22f, 0.02f}, Shade(colour, 0.6f), "FBLR");
    box({0, 0.46f, 0}, {0.23f, 0.03f, 0.23f}, colour, "FBLRT");
    box({0, 0.75f, -0.21f}, {0.23f, 0.26f, 0.02f}, colour, "FBLRT");
}

// The ball machine: a box on two wheels with a hopper of balls on top and its mouth, at the
// spawn, in the front face.
void AddBallMachine(Builder& b, glm::vec3 spawn) {
    const glm::vec4 body{0.16f, 0.2f, 0.28f, 1.0f}, dark{0.08f, 0.08f, 0.09f, 1.0f};
    const glm::vec4 ball{0.82f, 0.92f, 0.22f, 1.0f}, hopper{0.55f, 0.58f, 0.6f, 1.0f};
    const glm::vec3 c{spawn.x, 0.0f, spawn.z + 0.45f};
    const float top = spawn.y + 0.08f, bottom = 0.28f;
    b.Box(c + glm::vec3(0, (top + bottom) * 0.5f, 0), {0.56f, top - bottom, 0.7f}, body, "FBLRT");
    // Wheels at the back, a foot at the front.
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec3 hub = c + glm::vec3(s * 0.31f, 0.17f, 0.18f);
        constexpr int n = 8;
        for (int k = 0; k < n; ++k) {
            const float a0 = 6.2831853f * static_cast<float>(k) / n;
            const float a1 = 6.2831853f * static_cast<float>(k + 1) / n;
            const glm::vec3 d0{0, std::cos(a0), std::sin(a0)}, d1{0, std::cos(a1), std::sin(a1)};
            const glm::vec3 w{0.03f, 0, 0};
            b.Quad(hub - w + d0 * 0.17f, hub + w + d0 * 0.17f, hub + w + d1 * 0.17f,
                   hub - w + d1 * 0.17f, glm::normalize(d0 + d1), dark);
            b.Tri(hub + w * s, hub + w * s + d0 * 0.17f, hub + w * s + d1 * 0.17f, {s, 0, 0}, dark);
        }
    }
    b.Box(c + glm::vec3(0, 0.14f, -0.28f), {0.1f, 0.28f, 0.1f}, dark, "FBLR");
    // The hopper widens upwards; balls heaped inside.
    b.Prism(c + glm::vec3(0, top, 0), 0.0f, 0.36f, 0.36f, 0.52f, 4, hopper, false, 0.785398f);
    for (int k = 0; k < 14; ++k) {
        const float a = static_cast<float>(k) * 2.4f,
                    rr = 0.08f + 0.03f * static_cast<float>(k % 4);
        b.Box(c + glm::vec3(std::cos(a) * rr, top + 0.3f + 0.02f * static_cast<float>(k % 3),
                            std::sin(a) * rr),
              {0.07f, 0.07f, 0.07f}, ball, "FBLRT");
    }
    // The mouth: a short barrel out of the front face.
    const float front = c.z - 0.35f;
    b.Box({spawn.x, spawn.y, (spawn.z + front) * 0.5f}, {0.14f, 0.14f, std::abs(front - spawn.z)},
          dark, "FBLRT");
}

// One serve-speed board facing -z: the panel with the dark segments, its "meter" (a
// SpeedMeter whose children are the three digit places of ten lit glyphs and nothing else)
// and the unit in "frame/unit".
SpeedMeter& BuildSpeedBoard(Engine& e, GameObject& parent, const std::string& name, glm::vec3 pos,
                            float yaw, const std::string& unit, const CourtVisualsData& data,
                            const Materials& mat,
                            const std::array<std::shared_ptr<Mesh>, 10>& glyphs) {
    GameObject& board = e.CreateObject(name, &parent);
    board.transform().localPosition = pos;
    board.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    constexpr float w = 2.7f, h = 1.0f, d = 0.12f, pitch = 0.48f;
    const float digitsX = -w * 0.5f + 0.42f;
    Builder panel("speed_panel");
    panel.Box({0, 0, 0}, {w, h, d}, data.panel, "FBLRT");
    const glm::vec4 frame = Shade(data.panel, 2.5f);
    panel.Box({0, h * 0.5f + 0.02f, 0}, {w + 0.04f, 0.04f, d + 0.02f}, frame, "FBLRT");
    for (float s : {-1.0f, 1.0f})
        panel.Box({s * 0.9f, -h * 0.5f - 0.5f, 0.08f}, {0.08f, 1.0f, 0.08f}, frame, "FBLR");
    for (int p = 0; p < 3; ++p)
        AddSegments(panel, kSegments[8],
                    {digitsX + pitch * static_cast<float>(p), 0.0f, -d * 0.5f - 0.004f},
                    data.ledOff);
    board.AddComponent<MeshRenderer>(panel.Finish(), mat.led);

    GameObject& meter = e.CreateObject("meter", &board);
    for (int p = 0; p < 3; ++p) {
        GameObject& place = e.CreateObject("digit_" + std::to_string(p), &meter);
        place.transform().localPosition = {digitsX + pitch * static_cast<float>(p), 0.0f,
                                           -d * 0.5f - 0.008f};
        for (int digit = 0; digit < 10; ++digit) {
            GameObject& glyph = Renderer(e, place, std::to_string(digit),
                                         glyphs[static_cast<std::size_t>(digit)], mat.led);
            // The text says what the glyph shows, for whoever reads the board.
            glyph.AddComponent<Text2D>().text = std::to_string(digit);
            glyph.SetActive(false);  // dark until the first serve
        }
    }
    // The unit in dots; its text names it (a text on a mesh is the mesh's to draw).
    GameObject& named = e.CreateObject("frame", &board);
    Builder dots("speed_unit");
    AddDotText(dots, unit, {digitsX + pitch * 2.0f + 0.36f, -0.1f, -d * 0.5f - 0.004f}, 0.045f,
               data.led);
    GameObject& label = Renderer(e, named, "unit", dots.Finish(), mat.led);
    std::string lower = unit;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    label.AddComponent<Text2D>().text = lower;
    return meter.AddComponent<SpeedMeter>();
}

// Where an official stands, in court coordinates: x, z and yaw.
GameObject& Spot(Engine& e, GameObject& parent, const std::string& name, glm::vec3 spot) {
    GameObject& g = e.CreateObject(name, &parent);
    g.transform().localPosition = {spot.x, 0.0f, spot.y};
    g.transform().SetLocalEulerAngles({0.0f, spot.z, 0.0f});
    return g;
}

// A point of an object below the court in court coordinates.
glm::vec3 InCourt(const GameObject& court, const GameObject& g) {
    return court.transform().InverseTransformPoint(g.transform().position());
}

}  // namespace

const CourtVisualsData& GetCourtVisualsData(Engine& engine) {
    return Cache(engine).data;
}

void BuildCourtVisuals(Engine& e, GameObject& court, int courtNumber) {
    VisualsCache& cache = Cache(e);
    const CourtVisualsData& data = cache.data;
    const int model = std::clamp(courtNumber, 0, CourtVisualsData::MODEL_COUNT - 1);
    const CourtLook& look = data.courts[static_cast<std::size_t>(model)];
    const Dims dim = Measure(GetCourtData(e), model);

    auto& surface = cache.surfaces[static_cast<std::size_t>(model)];
    if (!surface) surface = PaintCourt(look, dim, model);
    if (!cache.net) cache.net = NetTexture(data.net);
    if (!cache.glyphs[0])
        for (int k = 0; k < 10; ++k) {
            Builder g("glyph_" + std::to_string(k));
            AddSegments(g, kSegments[k], {0, 0, 0}, data.led);
            cache.glyphs[static_cast<std::size_t>(k)] = g.Finish();
        }
    const Materials mat = MakeMaterials(surface, cache.net);

    GameObject& visual = e.CreateObject("visual", &court);
    BuildGround(e, visual, look, dim, mat);
    BuildNet(e, visual, data, dim, mat);
    {
        Builder walls("walls");
        BuildWallsInto(walls, data, look, dim);
        Renderer(e, visual, "walls", walls.Finish(), mat.arena);
    }
    BuildStands(e, visual, data, look, dim, mat, model);
    if (look.standRows == 0) BuildTrees(e, visual, dim, mat, model);

    // Officials' places: from the data, unless the officials already stand somewhere.
    GameObject& spots = e.CreateObject("spots", &visual);
    const float side = static_cast<float>(look.chairSide);
    std::array<glm::vec3, 6> judges = data.judges;
    std::array<glm::vec3, 2> kids = data.kids;
    if (side < 0.0f) kids[0] = {-kids[0].x, kids[0].y, -kids[0].z};
    for (std::size_t k = 0; k < judges.size(); ++k)
        Spot(e, spots, "judge_" + std::to_string(k), judges[k]);
    for (std::size_t k = 0; k < kids.size(); ++k)
        Spot(e, spots, "kid_" + std::to_string(k), kids[k]);

    glm::vec3 chairAt{side * data.chairX, 0.0f, 0.0f};
    float chairHeight = data.chairHeight;
    if (Umpire* u = court.GetComponentInChildren<Umpire>(true)) {
        const glm::vec3 p = InCourt(court, u->gameObject());
        chairAt = {p.x, 0.0f, p.z};
        if (p.y > 0.5f) chairHeight = p.y;
    }
    GameObject& seat =
        Spot(e, spots, "umpire", {chairAt.x, chairAt.z, chairAt.x > 0.0f ? -90.0f : 90.0f});
    seat.transform().localPosition.y = chairHeight;
    {
        // The umpire's chair, built round its own place so that its shadow goes with it.
        Builder chair("umpire_chair");
        AddUmpireChair(chair, {0, 0, 0}, chairHeight, chairAt.x > 0.0f ? -1.0f : 1.0f, look.chair);
        // Named as the match cameras look for it.
        GameObject& c = Renderer(e, visual, "UmpireChair", chair.Finish(), mat.arena);
        c.transform().localPosition = chairAt;
        auto& shadow = c.AddComponent<BlobShadow>();
        shadow.radius = 0.75f;
        shadow.opacity = 0.3f;
    }
    {
        // The judges on the side lines have a chair behind them, facing the court.
        std::vector<glm::vec3> sideJudges;
        const auto present = court.GetComponentsInChildren<Linesman>(true);
        if (!present.empty()) {
            for (Linesman* l : present) {
                const glm::vec3 p = InCourt(court, l->gameObject());
                if (std::abs(p.x) > dim.doubles) sideJudges.push_back({p.x, p.z, 0.0f});
            }
        } else {
            for (const glm::vec3& j : judges)
                if (std::abs(j.x) > dim.doubles) sideJudges.push_back(j);
        }
        Builder chairs("judge_chairs");
        for (const glm::vec3& j : sideJudges) {
            const float out = j.x > 0.0f ? 1.0f : -1.0f;
            AddJudgeChair(chairs, {j.x + out * 0.55f, 0.0f, j.y}, out > 0.0f ? -90.0f : 90.0f,
                          look.chair);
        }
        if (!chairs.empty()) Renderer(e, visual, "judge_chairs", chairs.Finish(), mat.arena);
    }

    // Speed boards at both ends, behind the wall on the left as seen from the other end.
    GameObject& boards = e.CreateObject("boards", &visual);
    const float bx = std::max(dim.doubles + 1.0f, dim.walls.width * 0.5f - 2.4f);
    const float by = data.wallHeight + 0.62f;
    SpeedMeter& far = BuildSpeedBoard(e, boards, "speed_far", {-bx, by, dim.walls.yMax() + 0.45f},
                                      0.0f, look.speedUnit, data, mat, cache.glyphs);
    SpeedMeter& near = BuildSpeedBoard(e, boards, "speed_near", {bx, by, dim.walls.yMin() - 0.45f},
                                       180.0f, look.speedUnit, data, mat, cache.glyphs);
    if (auto* cc = court.GetComponent<CourtController>()) {
        cc->speedMeter.emplace_back(&far);
        cc->speedMeter.emplace_back(&near);
    }

    if (model == 0) {
        // The match hides "ball_machine" in the power drill: dress the court's own, if any.
        GameObject* machine = court.FindDeep("ball_machine");
        if (!machine) machine = &e.CreateObject("ball_machine", &court);
        if (auto* r = machine->GetComponent<MeshRenderer>()) r->SetEnabled(false);
        // Built round its own place, in court coordinates whatever the machine object's.
        const glm::vec3 at{dim.machineSpawn.x, 0.0f, dim.machineSpawn.z + 0.45f};
        Builder b("ball_machine");
        AddBallMachine(b, dim.machineSpawn - at);
        GameObject& m = Renderer(e, *machine, "model", b.Finish(), mat.arena);
        const glm::mat4 toMachine =
            machine->transform().worldToLocalMatrix() * court.transform().localToWorldMatrix();
        m.transform().localPosition = glm::vec3(toMachine * glm::vec4(at, 1.0f));
        m.transform().localRotation = glm::quat_cast(glm::mat3(toMachine));
        auto& shadow = m.AddComponent<BlobShadow>();
        shadow.radius = 0.6f;
        shadow.opacity = 0.35f;
    }
}

}  // namespace sk
