// The court models' looks as built: the looks file, one ground layer, the parts the match
// and a player expect, a modest triangle and material budget, speed boards wired to the
// court, chairs where the officials stand and the practice court's ball machine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui2d/Text2D.h"
#include "game/match/CourtController.h"
#include "game/match/SpeedMeter.h"
#include "game/match/Umpire.h"
#include "game/templates/CourtData.h"
#include "game/templates/CourtVisuals.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

TEST(CourtVisualsData, TheShippedLooksReadWithoutFaults) {
    Engine engine;
    const CourtVisualsData d = CourtVisualsData::Read(engine.resources);
    EXPECT_TRUE(d.faults.empty()) << d.faults.front();
    using Kind = CourtLook::Kind;
    const Kind kinds[5] = {Kind::Hard, Kind::Hard, Kind::Clay, Kind::Grass, Kind::Hard};
    const char* units[5] = {"KM/H", "KM/H", "KM/H", "MPH", "MPH"};
    for (std::size_t m = 0; m < 5; ++m) {
        EXPECT_EQ(d.courts[m].kind, kinds[m]) << m;
        EXPECT_EQ(d.courts[m].speedUnit, units[m]) << m;
        EXPECT_EQ(d.courts[m].standRows > 0, m > 0) << m;  // the practice court has none
        EXPECT_EQ(d.courts[m].chairSide, m == 4 ? -1 : 1) << m;
    }
}

TEST(CourtVisualsData, ABrokenEntryKeepsItsDefaultAndIsNamed) {
    const fs::path dir =
        fs::temp_directory_path() / ("skorvell_looks_" + std::to_string(::getpid()));
    fs::create_directories(dir / "courts");
    std::ofstream(dir / "courts" / "Visuals.txt") << "court = #123456\n"
                                                     "standRows = 1, 2, 3, 4, many\n"
                                                     "speedUnit = KM/H, KM/H, KM/H, MPH, knots\n"
                                                     "kid1 = 1, 2\n"
                                                     "roof = blue\n"
                                                     "no equals sign\n"
                                                     "wallHeight = 1.4\n";
    Resources resources;
    resources.SetRoot(dir.string());
    const CourtVisualsData d = CourtVisualsData::Read(resources);
    const CourtVisualsData defaults = CourtVisualsData::Defaults();
    fs::remove_all(dir);

    ASSERT_EQ(d.faults.size(), 6u);
    for (const char* key :
         {":1: court:", ":2: standRows:", ":3: speedUnit:", ":4: kid1:", ":5: roof:", ":6: "}) {
        bool named = false;
        for (const auto& f : d.faults) named = named || f.find(key) != std::string::npos;
        EXPECT_TRUE(named) << key;
    }
    EXPECT_EQ(d.courts[1].court, defaults.courts[1].court);
    EXPECT_EQ(d.courts[1].standRows, defaults.courts[1].standRows);
    EXPECT_EQ(d.courts[3].speedUnit, defaults.courts[3].speedUnit);
    EXPECT_EQ(d.kids[1], defaults.kids[1]);
    EXPECT_FLOAT_EQ(d.wallHeight, 1.4f);  // the good entries still count
}

class CourtVisualsTest : public ::testing::Test {
protected:
    // A court root as the match's court model has one, then its looks.
    GameObject& Court(int model, const std::function<void(GameObject&)>& before = {}) {
        GameObject* built = engine.Build([&](Engine& e, GameObject*) -> GameObject& {
            GameObject& court = e.CreateObject("court_" + std::to_string(model));
            court.AddComponent<CourtController>();
            e.CreateObject("BaseLine1", &court).transform().localPosition = {0, 0, -11.885f};
            if (before) before(court);
            BuildCourtVisuals(e, court, model);
            return court;
        });
        return *built;
    }

    static std::vector<MeshRenderer*> Drawn(const GameObject& g) {
        std::vector<MeshRenderer*> out;
        for (MeshRenderer* r : g.GetComponentsInChildren<MeshRenderer>())
            if (r->enabled() && r->mesh) out.push_back(r);
        return out;
    }

    // What a board shows, hundreds first.
    static std::string Shown(const SpeedMeter& meter) {
        std::string out;
        for (const auto& place : meter.digits)
            for (const auto& glyph : place)
                if (glyph->activeSelf()) out += glyph->GetComponent<Text2D>()->text;
        return out;
    }

    Engine engine;
};

TEST_F(CourtVisualsTest, EveryCourtHasItsPartsOnABudget) {
    for (int model = 0; model < CourtVisualsData::MODEL_COUNT; ++model) {
        SCOPED_TRACE(model);
        GameObject& court = Court(model);
        for (const char* part :
             {"visual/surface", "visual/ground", "visual/lines", "visual/net/mesh",
              "visual/net/frame", "visual/walls", "visual/UmpireChair", "visual/boards/speed_far",
              "visual/boards/speed_near", "visual/spots/judge_5", "visual/spots/kid_1",
              "visual/spots/umpire"})
            EXPECT_NE(court.Find(part), nullptr) << part;
        const bool arena = model > 0;
        for (const char* side : {"far", "near", "left", "right"}) {
            EXPECT_EQ(court.Find(std::string("visual/stands/") + side) != nullptr, arena) << side;
            EXPECT_EQ(court.Find(std::string("visual/crowd/") + side) != nullptr, arena) << side;
        }
        EXPECT_EQ(court.Find("visual/trees") != nullptr, !arena);
        EXPECT_NE(court.Find("BaseLine1"), nullptr);  // the match's own children stay

        int triangles = 0;
        std::set<const Material*> materials;
        for (MeshRenderer* r : Drawn(court)) {
            triangles += r->mesh->triangleCount();
            materials.insert(r->sharedMaterial().get());
        }
        EXPECT_LT(triangles, 20000);
        EXPECT_LE(materials.size(), 8u);
        std::printf("court_%d: %d triangles, %zu materials\n", model, triangles, materials.size());
    }
}

TEST_F(CourtVisualsTest, TheCrowdSitsOnItsStandsInPiecesThatHugTheSlope) {
    // Each piece of a stand stands in its own frame; brought back to the court, its people sit
    // between the walls and the back of the stand, and in the frame they make a thin layer.
    GameObject& court = Court(1);
    const CourtRect walls = GetCourtData(engine).courtBounds[0];
    const float wallHeight = GetCourtVisualsData(engine).wallHeight;
    for (const char* side : {"far", "near", "left", "right"}) {
        SCOPED_TRACE(side);
        const auto pieces = Drawn(*court.Find(std::string("visual/crowd/") + side));
        const bool beside = side[0] == 'l' || side[0] == 'r';
        EXPECT_EQ(pieces.size(), beside ? 4u : 1u);
        for (MeshRenderer* r : pieces) {
            EXPECT_LT(r->mesh->bounds.size().y, 1.6f);
            const glm::mat4 toCourt = r->transform().localToWorldMatrix();
            for (const glm::vec3& local : r->mesh->positions) {
                const glm::vec3 p(toCourt * glm::vec4(local, 1.0f));
                const bool inside = p.x > walls.xMin() && p.x < walls.xMax() &&
                                    p.z > walls.yMin() && p.z < walls.yMax();
                ASSERT_FALSE(inside) << p.x << ", " << p.z;
                ASSERT_GT(p.y, wallHeight);
                ASSERT_LT(std::max(std::abs(p.x) - walls.xMax(), std::abs(p.z) - walls.yMax()),
                          9.0f);
            }
        }
    }
}

TEST_F(CourtVisualsTest, TheGroundIsOneLayer) {
    // Nothing of the plain ground lies under the textured court, and the painted court and the
    // plain ground meet without a gap at the doubles side lines.
    GameObject& court = Court(3);
    const Mesh& surface = *court.Find("visual/surface")->GetComponent<MeshRenderer>()->mesh;
    const Mesh& ground = *court.Find("visual/ground")->GetComponent<MeshRenderer>()->mesh;
    const Bounds s = surface.bounds;
    EXPECT_NEAR(s.max().x, GetCourtData(engine).doublesSideLine, 1e-4f);
    for (std::size_t i = 0; i + 2 < ground.indices.size(); i += 3) {
        const glm::vec3 c =
            (ground.positions[ground.indices[i]] + ground.positions[ground.indices[i + 1]] +
             ground.positions[ground.indices[i + 2]]) /
            3.0f;
        EXPECT_FALSE(std::abs(c.x) < s.max().x && std::abs(c.z) < s.max().z) << c.x << ", " << c.z;
        EXPECT_EQ(c.y, 0.0f);
    }
    int seam = 0;  // ground corners on the court's edge, beside the court
    for (const glm::vec3& p : ground.positions)
        seam += std::abs(std::abs(p.x) - s.max().x) < 1e-4f && std::abs(p.z) <= s.max().z + 1e-4f;
    EXPECT_GE(seam, 8);
    // The lines along the court lie just above it, under the blob shadows.
    const Bounds lines = court.Find("visual/lines")->GetComponent<MeshRenderer>()->mesh->bounds;
    EXPECT_GT(lines.min().y, 0.0f);
    EXPECT_LT(lines.max().y, 0.01f);
}

TEST_F(CourtVisualsTest, SpeedBoardsJoinTheCourtAndShowTheServe) {
    for (int model : {1, 4}) {
        SCOPED_TRACE(model);
        GameObject& court = Court(model);
        auto* cc = court.GetComponent<CourtController>();
        ASSERT_EQ(cc->speedMeter.size(), 2u);
        for (const auto& meter : cc->speedMeter) {
            ASSERT_EQ(meter->digits.size(), 3u);
            for (const auto& place : meter->digits) ASSERT_EQ(place.size(), 10u);
            EXPECT_EQ(Shown(*meter), "");  // dark until a serve
            meter->SetValue(207);
            EXPECT_EQ(Shown(*meter), "207");
            EXPECT_EQ(Drawn(meter->gameObject()).size(), 3u);  // the lit glyphs, nothing else
            GameObject* unit = meter->gameObject().parent()->Find("frame/unit");
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(unit->GetComponent<Text2D>()->text, model == 4 ? "mph" : "km/h");
        }
    }
}

TEST_F(CourtVisualsTest, TheChairStandsWhereTheUmpireSits) {
    // Without an umpire the looks file places the chair: on the left on the last court.
    EXPECT_GT(Court(1).Find("visual/UmpireChair")->transform().localPosition.x, 6.0f);
    EXPECT_LT(Court(4).Find("visual/UmpireChair")->transform().localPosition.x, -6.0f);

    GameObject& court = Court(2, [](GameObject& c) {
        GameObject& u = c.engine().CreateObject("umpire", &c);
        u.transform().localPosition = {-7.8f, 2.1f, 0.4f};
        u.AddComponent<Umpire>();
    });
    const glm::vec3 chair = court.Find("visual/UmpireChair")->transform().localPosition;
    EXPECT_FLOAT_EQ(chair.x, -7.8f);
    EXPECT_FLOAT_EQ(chair.z, 0.4f);
    EXPECT_FLOAT_EQ(court.Find("visual/spots/umpire")->transform().localPosition.y, 2.1f);
}

TEST_F(CourtVisualsTest, ThePracticeCourtDressesItsBallMachine) {
    // The court's own machine object gets the model, its plain box goes dark.
    GameObject& court = Court(0, [](GameObject& c) {
        GameObject& m = c.engine().CreateObject("ball_machine", &c);
        m.transform().localPosition = {0.6f, 0.4f, 11.25f};
        m.AddComponent<MeshRenderer>(Mesh::Box({0.6f, 0.8f, 0.7f}),
                                     std::make_shared<Material>("Box"));
    });
    GameObject* machine = court.Find("ball_machine");
    ASSERT_NE(machine, nullptr);
    EXPECT_FALSE(machine->GetComponent<MeshRenderer>()->enabled());
    ASSERT_EQ(Drawn(*machine).size(), 1u);
    // Its model stands at the spawn in court coordinates, whatever the object's own place.
    const glm::vec3 at = Drawn(*machine)[0]->transform().position();
    const glm::vec3 spawn = GetCourtData(engine).machineBallSpawn;
    EXPECT_NEAR(at.x, spawn.x, 1e-4f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    EXPECT_GT(at.z, spawn.z);

    // Without one, the looks make it, once.
    GameObject& bare = Court(0);
    int found = 0;
    for (const auto& child : bare.children()) found += child->name == "ball_machine";
    EXPECT_EQ(found, 1);
    EXPECT_EQ(Court(1).FindDeep("ball_machine"), nullptr);
}

}  // namespace
}  // namespace sk
