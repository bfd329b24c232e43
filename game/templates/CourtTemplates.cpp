// The court models "Courts/court_0" (the practice court, with the ball machine) to
// "Courts/court_4": surface and lines at real singles and doubles dimensions, the net, the
// arena walls, the stands, the six line judges, the umpire in his chair, two ball kids and
// the serve-speed boards; and the net's colliders the match root carries. The shapes are
// plain; the structure and the names are what the match relies on.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/GroupToMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui2d/Text2D.h"
#include "game/actors/HumanoidRig.h"
#include "game/match/BallBoy.h"
#include "game/match/CourtController.h"
#include "game/match/GameController.h"
#include "game/match/Linesman.h"
#include "game/match/SpeedMeter.h"
#include "game/match/Umpire.h"
#include "game/templates/CourtData.h"
#include "game/templates/MatchTemplateParts.h"

namespace sk::match_templates {

namespace {

constexpr float kLineWidth = 0.05f;
constexpr float kBaseLineWidth = 0.10f;
constexpr float kNetPostX = 6.4f;  // 0.914 outside the doubles side lines

struct Dimensions {
    float base, service, singles, doubles;
};

Dimensions Measure(const CourtData& d) {
    return {std::abs(d.Marker("BaseLine2").z), std::abs(d.Marker("ServiceLine2").z),
            std::abs(d.Marker("RightSideLine").x), d.doublesSideLine};
}

// A flat frame: the outer rectangle with the inner one cut out (no two ground pieces overlap).
std::shared_ptr<Mesh> Ring(float outerW, float outerD, float innerW, float innerD) {
    auto m = std::make_shared<Mesh>();
    const float side = (outerW - innerW) * 0.5f, end = (outerD - innerD) * 0.5f;
    auto add = [&](float w, float d, float x, float z) {
        glm::mat4 t(1.0f);
        t[3] = glm::vec4(x, 0.0f, z, 1.0f);
        m->Append(*Mesh::Plane(w, d), t);
    };
    add(outerW, end, 0.0f, (innerD + end) * 0.5f);
    add(outerW, end, 0.0f, -(innerD + end) * 0.5f);
    add(side, innerD, (innerW + side) * 0.5f, 0.0f);
    add(side, innerD, -(innerW + side) * 0.5f, 0.0f);
    m->name = "Ring";
    return m;
}

void BuildSurface(Engine& e, GameObject& court, const Dimensions& dim, const CourtRect& walls,
                  int model, const CourtData& data) {
    const auto m = static_cast<std::size_t>(model);
    const float courtW = 2.0f * dim.doubles, courtD = 2.0f * dim.base;
    const float apronW = walls.width, apronD = walls.height;
    Solid(e, court, "Ground", Ring(200.0f, 160.0f, apronW, apronD),
          Flat("Grounds", {0.22f, 0.36f, 0.24f, 1.0f}, 100), {});
    Solid(e, court, "Apron", Ring(apronW, apronD, courtW, courtD),
          Flat("Apron", data.apron[m], 100), {});
    Solid(e, court, "Surface", Mesh::Plane(courtW, courtD), Flat("Surface", data.surface[m], 100),
          {});

    GameObject& lines = e.CreateObject("Lines", &court);
    auto white = Flat("CourtLine", data.lines[m], 110);
    auto line = [&](const std::string& name, float w, float d, float x, float z) {
        Solid(e, lines, name, Mesh::Plane(w, d), white, {x, 0.004f, z});
    };
    // Lines lie inside the areas they bound.
    line("BaseLine1", courtW, kBaseLineWidth, 0.0f, -dim.base + kBaseLineWidth * 0.5f);
    line("BaseLine2", courtW, kBaseLineWidth, 0.0f, dim.base - kBaseLineWidth * 0.5f);
    for (float sign : {-1.0f, 1.0f}) {
        line("DoublesSideLine", kLineWidth, courtD, sign * (dim.doubles - kLineWidth * 0.5f), 0.0f);
        line("SinglesSideLine", kLineWidth, courtD, sign * (dim.singles - kLineWidth * 0.5f), 0.0f);
        line("ServiceLine", 2.0f * dim.singles, kLineWidth, 0.0f,
             sign * (dim.service - kLineWidth * 0.5f));
        line("CenterMark", kLineWidth, 0.15f, 0.0f, sign * (dim.base - 0.075f));
    }
    line("CenterLine", kLineWidth, 2.0f * dim.service, 0.0f, 0.0f);
    lines.AddComponent<GroupToMesh>();
}

void BuildNet(Engine& e, GameObject& court, const CourtData& data) {
    GameObject& net = e.CreateObject("Net", &court);
    auto post = Flat("NetPost", {0.12f, 0.22f, 0.16f, 1.0f});
    for (float sign : {-1.0f, 1.0f})
        Solid(e, net, sign < 0 ? "NetPostL" : "NetPostR",
              Mesh::Cylinder(0.05f, data.netPostHeight, 10), post,
              {sign * kNetPostX, data.netPostHeight * 0.5f, 0.0f});
    auto mesh = Flat("NetMesh", {0.05f, 0.05f, 0.05f, 0.55f});
    mesh->doubleSided = true;
    const float h = data.netCenterHeight;
    Solid(e, net, "NetMesh", Mesh::Box({2.0f * kNetPostX, h - 0.05f, 0.01f}), mesh,
          {0.0f, (h - 0.05f) * 0.5f, 0.0f});
    Solid(e, net, "NetBand", Mesh::Box({2.0f * kNetPostX, 0.06f, 0.03f}),
          Flat("NetBand", {0.96f, 0.96f, 0.96f, 1.0f}), {0.0f, h - 0.03f, 0.0f});
}

// Boards along the arena walls and a few rows of stands behind them.
void BuildArena(Engine& e, GameObject& court, const CourtRect& walls, int model,
                const CourtData& data) {
    GameObject& arena = e.CreateObject("Arena", &court);
    auto board = Flat("Wall", data.walls[static_cast<std::size_t>(model)]);
    auto stand = Flat("Stand", {0.32f, 0.34f, 0.4f, 1.0f});
    const float x0 = walls.xMin(), x1 = walls.xMax(), z0 = walls.yMin(), z1 = walls.yMax();
    const float w = x1 - x0, d = z1 - z0, cx = (x0 + x1) * 0.5f, cz = (z0 + z1) * 0.5f;
    Solid(e, arena, "WallNear", Mesh::Box({w, 1.0f, 0.2f}), board, {cx, 0.5f, z0 - 0.1f});
    Solid(e, arena, "WallFar", Mesh::Box({w, 1.0f, 0.2f}), board, {cx, 0.5f, z1 + 0.1f});
    Solid(e, arena, "WallLeft", Mesh::Box({0.2f, 1.0f, d}), board, {x0 - 0.1f, 0.5f, cz});
    Solid(e, arena, "WallRight", Mesh::Box({0.2f, 1.0f, d}), board, {x1 + 0.1f, 0.5f, cz});
    if (model == 0) return;  // the practice court has no stands
    for (int row = 0; row < 3; ++row) {
        const float step = 1.2f * static_cast<float>(row);
        const float y = 1.0f + 0.6f * static_cast<float>(row);
        Solid(e, arena, "StandFar" + std::to_string(row), Mesh::Box({w + 4.0f, 0.6f, 1.2f}), stand,
              {cx, y, z1 + 0.8f + step});
        Solid(e, arena, "StandLeft" + std::to_string(row), Mesh::Box({1.2f, 0.6f, d}), stand,
              {x0 - 0.8f - step, y, cz});
        Solid(e, arena, "StandRight" + std::to_string(row), Mesh::Box({1.2f, 0.6f, d}), stand,
              {x1 + 0.8f + step, y, cz});
    }
}

// A seated or standing figure: body and head in the officials' colours.
GameObject& Official(Engine& e, GameObject& parent, const std::string& name, glm::vec3 pos,
                     float yaw, const char* controller, glm::vec4 shirt, float height = 1.0f) {
    GameObject& go = e.CreateObject(name, &parent);
    go.transform().localPosition = pos;
    go.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    go.AddComponent<Animator>(controller);
    HumanoidOptions look;
    look.painted = false;
    look.outfitColor = shirt;
    look.height = 1.8f * height;
    const bool kid = height < 0.85f;
    look.longSleeves = !kid;
    look.longTrousers = !kid;
    BuildHumanoid(e, &go, look);
    return go;
}

void BuildOfficials(Engine& e, GameObject& court, CourtController& cc, const Dimensions& dim,
                    bool chairOnLeft, const CourtRect& walls) {
    GameObject& officials = e.CreateObject("Officials", &court);
    const glm::vec4 uniform{0.12f, 0.2f, 0.42f, 1.0f};
    const float sideX = dim.doubles + 1.2f;
    const float midZ = std::min(dim.base + 3.8f, walls.yMax() - 0.6f);
    // 0-2 call the human's shots at the far end: left side line, centre line, right side line.
    // 3-5 sit at the near end placed so that, once the court has turned for a new set, each
    // stands where the judge of its role must.
    struct Seat {
        glm::vec3 pos;
        float yaw;
    };
    const Seat seats[6] = {
        {{-sideX, 0.0f, dim.service + 1.5f}, 90.0f},
        {{0.0f, 0.0f, midZ}, 180.0f},
        {{sideX, 0.0f, dim.service + 1.5f}, -90.0f},
        {{sideX, 0.0f, -dim.service - 1.5f}, -90.0f},
        {{0.0f, 0.0f, -midZ}, 0.0f},
        {{-sideX, 0.0f, -dim.service - 1.5f}, 90.0f},
    };
    for (int k = 0; k < 6; ++k) {
        GameObject& j = Official(e, officials, "linesman_" + std::to_string(k), seats[k].pos,
                                 seats[k].yaw, "animation/linesman", uniform);
        cc.linesman.emplace_back(&j.AddComponent<Linesman>());
    }

    // The umpire's chair stands at the net; the players meet beside it for the toss.
    const float chairX = (chairOnLeft ? -1.0f : 1.0f) * (kNetPostX + 0.9f);
    GameObject& chair = Solid(e, officials, "UmpireChair", Mesh::Box({0.8f, 1.8f, 0.8f}),
                              Flat("Chair", {0.55f, 0.35f, 0.2f, 1.0f}), {chairX, 0.9f, 0.0f});
    GameObject& ump = Official(e, officials, "umpire", {chairX, 1.8f, 0.0f},
                               chairOnLeft ? 90.0f : -90.0f, "animation/umpire", uniform, 0.9f);
    (void)chair;
    cc.umpire = &ump.AddComponent<Umpire>();

    // Ball kids crouch at the net on the far side from the chair and behind the far baseline.
    const glm::vec4 kit{0.15f, 0.55f, 0.3f, 1.0f};
    const Seat kids[2] = {
        {{-chairX, 0.0f, 0.5f}, chairOnLeft ? -90.0f : 90.0f},
        {{dim.doubles - 0.5f, 0.0f, std::min(dim.base + 3.0f, walls.yMax() - 0.5f)}, 180.0f}};
    for (int k = 0; k < 2; ++k) {
        GameObject& kid = Official(e, officials, "ballboy_" + std::to_string(k), kids[k].pos,
                                   kids[k].yaw, "animation/ballboy", kit, 0.7f);
        cc.ballBoy.emplace_back(&kid.AddComponent<BallBoy>());
    }
}

// One glyph of a board as seven lit segments. The board is read from its front (local +z),
// where the reader's right is the board's -x.
std::shared_ptr<Mesh> SevenSegments(int digit) {
    static constexpr int kLit[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    struct Segment {
        glm::vec3 at, size;
    };
    const glm::vec3 across{0.34f, 0.06f, 0.02f}, down{0.06f, 0.3f, 0.02f};
    // a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
    const Segment segments[7] = {{{0, 0.32f, 0}, across},     {{-0.18f, 0.16f, 0}, down},
                                 {{-0.18f, -0.16f, 0}, down}, {{0, -0.32f, 0}, across},
                                 {{0.18f, -0.16f, 0}, down},  {{0.18f, 0.16f, 0}, down},
                                 {{0, 0, 0}, across}};
    auto mesh = std::make_shared<Mesh>();
    for (int s = 0; s < 7; ++s) {
        if (!(kLit[digit] & (1 << s))) continue;
        glm::mat4 t(1.0f);
        t[3] = glm::vec4(segments[s].at, 1.0f);
        mesh->Append(*Mesh::Box(segments[s].size), t);
    }
    mesh->name = "digit_" + std::to_string(digit);
    return mesh;
}

// A board of three digit places, ten glyphs each, and its unit. Each glyph is a text for the
// 2D text renderer and a lit-segment mesh for the 3D one.
SpeedMeter& BuildSpeedBoard(Engine& e, GameObject& parent, const std::string& name, glm::vec3 pos,
                            float yaw, const std::string& unit) {
    GameObject& board = e.CreateObject(name, &parent);
    board.transform().localPosition = pos;
    board.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    const glm::vec4 amber{1.0f, 0.75f, 0.15f, 1.0f};
    auto lit = Flat("SpeedDigit", amber);
    lit->unlit = true;
    for (int place = 0; place < 3; ++place) {
        GameObject& position = e.CreateObject("digit_" + std::to_string(place), &board);
        // Hundreds on the reader's left.
        position.transform().localPosition = {0.5f * static_cast<float>(1 - place), 0.0f, 0.03f};
        for (int digit = 0; digit < 10; ++digit) {
            GameObject& glyph = e.CreateObject(std::to_string(digit), &position);
            auto& t = glyph.AddComponent<Text2D>();
            t.text = std::to_string(digit);
            t.characterSize = 0.7f;
            t.color = amber;
            glyph.AddComponent<MeshRenderer>(SevenSegments(digit), lit);
            glyph.SetActive(digit == 0);
        }
    }
    // The board itself and the unit stay out of the digit places the meter reads.
    GameObject& extras = e.CreateObject("frame", &parent);
    extras.transform().localPosition = pos;
    extras.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    Solid(e, extras, "panel", Mesh::Box({2.3f, 0.95f, 0.06f}),
          Flat("SpeedPanel", {0.05f, 0.05f, 0.06f, 1}), {-0.3f, 0.0f, 0.0f});
    GameObject& u = e.CreateObject("unit", &extras);
    u.transform().localPosition = {-1.0f, -0.2f, 0.04f};
    auto& label = u.AddComponent<Text2D>();
    label.text = unit;
    label.characterSize = 0.3f;
    label.color = amber;
    return board.AddComponent<SpeedMeter>();
}

}  // namespace

void BuildNetColliders(Engine& e, GameObject& court, const CourtData& data) {
    GameObject& colliders = e.CreateObject("colliders", &court);
    // A box around the net in which the ball checks each step for the net itself.
    GameObject& detection = e.CreateObject("net_detection", &colliders);
    detection.AddComponent<BoxCollider>(glm::vec3(0.0f, 1.25f, 0.0f),
                                        glm::vec3(2.0f * kNetPostX + 0.4f, 2.5f, 2.4f), true);
    GameObject& net = e.CreateObject("net", &colliders);
    net.layer = kNetLayer;
    const float h = data.netCenterHeight;
    net.AddComponent<BoxCollider>(glm::vec3(0.0f, h * 0.5f, 0.0f),
                                  glm::vec3(2.0f * kNetPostX, h, 0.04f));
}

GameObject& BuildCourtModel(Engine& e, GameObject* parent, int model, const CourtData& data) {
    GameObject& court = e.CreateObject("court_" + std::to_string(model), parent);
    CourtController& cc = court.AddComponent<CourtController>();
    const Dimensions dim = Measure(data);
    // Court model k + 1 is court id k; the practice court uses the first arena.
    const int courtId = model == 0 ? 0 : model - 1;
    const CourtRect walls = data.courtBounds[static_cast<std::size_t>(courtId)];
    const bool chairOnLeft = courtId == GameController::COURT_US && model != 0;

    BuildSurface(e, court, dim, walls, model, data);
    BuildNet(e, court, data);
    BuildArena(e, court, walls, model, data);
    BuildOfficials(e, court, cc, dim, chairOnLeft, walls);

    // Serve speeds: km/h on the first two courts, mph on the other two.
    const std::string unit =
        (courtId == GameController::COURT_FR || courtId == GameController::COURT_US) && model != 0
            ? "mph"
            : "km/h";
    GameObject& boards = e.CreateObject("SpeedBoards", &court);
    cc.speedMeter.emplace_back(&BuildSpeedBoard(e, boards, "speedMeter_far",
                                                {-walls.width * 0.25f, 1.6f, walls.yMax() + 0.3f},
                                                180.0f, unit));
    cc.speedMeter.emplace_back(&BuildSpeedBoard(
        e, boards, "speedMeter_side", {walls.xMin() - 0.3f, 1.6f, dim.service}, 90.0f, unit));

    if (model == 0) {
        const glm::vec3 spawn = data.machineBallSpawn;
        GameObject& machine = Solid(e, court, "ball_machine", Mesh::Box({0.6f, 0.8f, 0.7f}),
                                    Flat("BallMachine", {0.25f, 0.25f, 0.3f, 1.0f}),
                                    {spawn.x, 0.4f, spawn.z + 0.45f});
        (void)machine;
    }
    return court;
}

}  // namespace sk::match_templates
