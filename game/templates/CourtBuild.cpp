// The court looks builders' shared tools: noise, materials, the court's measures and lines,
// and the pictures one game keeps between court loads.
#include "game/templates/CourtBuild.h"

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

namespace sk::court_build {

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

float StripeFactor(const CourtLook& look, const Dims& dim, float z) {
    if (look.stripe <= 0.0f) return 1.0f;
    const int band = static_cast<int>(std::floor(z / (dim.base / 9.0f)));
    return 1.0f + look.stripe * ((band & 1) ? 0.5f : -0.5f);
}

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

VisualsCache& Cache(Engine& e) {
    VisualsCache& c = e.Service<VisualsCache>();
    if (!c.loaded) {
        c.loaded = true;
        c.data = CourtVisualsData::Read(e.resources);
        for (const auto& fault : c.data.faults) Log::Error(fault);
    }
    return c;
}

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
    // One-sided: the blocks face the court, and a face seen from behind is one they hide
    // (or a cap's top from below, a stray sliver), so culling it spares the rasteriser.
    m.net = MakeMaterial("CourtNet", 0);
    m.net->mainTexture = net;
    m.net->transparent = true;
    m.net->doubleSided = true;
    m.led = MakeMaterial("CourtLed", 0);
    m.led->unlit = true;
    return m;
}

}  // namespace sk::court_build
