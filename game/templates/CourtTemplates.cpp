// The court models "Courts/court_0" (the practice court, with the ball machine) to
// "Courts/court_4": surface and lines at real singles and doubles dimensions, the net, the
// arena walls, the stands, the six line judges, the umpire in his chair, two ball kids and
// the serve-speed boards; and the net's colliders the match root carries. This file places
// what the match drives (officials, markers, colliders); the look comes from CourtVisuals.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/actors/HumanoidRig.h"
#include "game/match/BallBoy.h"
#include "game/match/CourtController.h"
#include "game/match/GameController.h"
#include "game/match/Linesman.h"
#include "game/match/Umpire.h"
#include "game/templates/CourtData.h"
#include "game/templates/CourtVisuals.h"
#include "game/templates/MatchTemplateParts.h"

namespace sk::match_templates {

namespace {

constexpr float kNetPostX = 6.4f;  // 0.914 outside the doubles side lines

struct Dimensions {
    float base, service, singles, doubles;
};

Dimensions Measure(const CourtData& d) {
    return {std::abs(d.Marker("BaseLine2").z), std::abs(d.Marker("ServiceLine2").z),
            std::abs(d.Marker("RightSideLine").x), d.doublesSideLine};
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
    const float midZ = walls.yMax() - 0.6f;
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
    GameObject& ump = Official(e, officials, "umpire", {chairX, 1.8f, 0.0f},
                               chairOnLeft ? 90.0f : -90.0f, "animation/umpire", uniform, 0.9f);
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

    BuildOfficials(e, court, cc, dim, chairOnLeft, walls);
    // Surface, net, walls, stands and crowd, the chair, the speed boards and the practice
    // court's ball machine, placed round the officials.
    BuildCourtVisuals(e, court, model);
    return court;
}

}  // namespace sk::match_templates
