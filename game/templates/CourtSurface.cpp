// The court's ground and net: the surface texture with the lines across the court painted in,
// the lines along it as thin quads, the run-off, paving and grass, the netting and its posts.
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
#include "game/templates/CourtBuild.h"
#include "game/templates/CourtData.h"
#include "game/templates/CourtFile.h"

namespace sk::court_build {

// ---------------------------------------------------------------------------------------
// The court texture: surface, run-off, wear and the lines across the court.

std::shared_ptr<Texture> PaintCourt(const CourtLook& look, const Dims& dim, int model) {
    auto tex = std::make_shared<Texture>(kTexW, kTexH);
    tex->name = "court_surface_" + std::to_string(model);
    tex->wrap = Texture::Wrap::Clamp;
    tex->keepPixels = false;  // 4 MiB nothing reads once it is drawn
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
    tex->keepPixels = false;
    Color32 c = ToColor32(colour);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            c.a = (x < cord || y < cord) ? 235 : 0;
            tex->SetPixel32(x, y, c);
        }
    tex->Apply();
    return tex;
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

}  // namespace sk::court_build
