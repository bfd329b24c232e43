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
#include "game/templates/CourtBuild.h"
#include "game/templates/CourtData.h"
#include "game/templates/CourtFile.h"

namespace sk {

using namespace court_build;

namespace {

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
