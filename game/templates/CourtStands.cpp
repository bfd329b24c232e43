// The arena round the court: the boards along the walls, the stands with roofs and a seated
// crowd in low-poly blocks coloured per vertex, and the trees round the practice court.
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

namespace {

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

}  // namespace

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

}  // namespace sk::court_build
