// What a court model looks like: the playing surface with its lines painted in, the run-off,
// the net, the boards at the arena walls, the stands with a seated crowd, the umpire's chair,
// the line judges' chairs, the serve-speed boards and, on the practice court, the ball
// machine. Everything is built under the court root in court coordinates, so the whole court
// turns with it at a change of ends. Drawn cheaply on a software renderer: every ground pixel
// once, a few materials, large merged meshes.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace sk {

class Engine;
class GameObject;
class Resources;

// The look of one court model, read from resources/courts/Visuals.txt.
struct CourtLook {
    enum class Kind { Hard, Clay, Grass };
    Kind kind = Kind::Hard;
    glm::vec4 court{0.2f, 0.4f, 0.65f, 1.0f};  // inside the doubles lines
    glm::vec4 runoff{0.2f, 0.4f, 0.3f, 1.0f};  // from the lines to the walls
    glm::vec4 lines{0.95f, 0.95f, 0.95f, 1.0f};
    glm::vec4 outer{0.4f, 0.4f, 0.42f, 1.0f};  // beyond the walls, round the stands
    glm::vec4 park{0.25f, 0.4f, 0.2f, 1.0f};   // further out
    glm::vec4 wall{0.06f, 0.16f, 0.3f, 1.0f};
    glm::vec4 wallTrim{0.9f, 0.9f, 0.9f, 1.0f};
    glm::vec4 seats{0.15f, 0.3f, 0.55f, 1.0f};
    glm::vec4 concrete{0.55f, 0.55f, 0.57f, 1.0f};
    glm::vec4 chair{0.1f, 0.3f, 0.2f, 1.0f};
    int standRows = 8;       // 0: no stands (a windscreen fence and trees)
    float crowdFill = 0.8f;  // share of seats taken
    float stripe = 0.0f;     // mowing stripes: brightness difference of the bands
    float wear = 0.0f;       // worn patches behind the baselines, 0 … 1
    float grain = 0.02f;     // fine brightness noise of the surface
    float blotch = 0.0f;     // broad brightness noise (clay)
    std::string speedUnit = "KM/H";
    int chairSide = 1;  // +1: the umpire sits at +x
};

struct CourtVisualsData {
    static constexpr const char* PATH = "courts/Visuals.txt";
    static constexpr int MODEL_COUNT = 5;

    std::array<CourtLook, MODEL_COUNT> courts{};
    std::vector<glm::vec4> shirts, skins, hair;
    glm::vec4 led{1.0f, 0.72f, 0.15f, 1.0f};
    glm::vec4 ledOff{0.16f, 0.11f, 0.05f, 1.0f};
    glm::vec4 panel{0.05f, 0.05f, 0.06f, 1.0f};
    glm::vec4 net{0.06f, 0.06f, 0.07f, 1.0f};
    glm::vec4 netPost{0.08f, 0.22f, 0.15f, 1.0f};
    float netPostX = 6.40f;
    float wallHeight = 1.0f;
    float chairX = 7.3f;       // the umpire's chair, on the side of chairSide
    float chairHeight = 1.8f;  // where the umpire's feet are
    // Where the six line judges and the two ball kids stand: x, z and the yaw in degrees,
    // for a court whose chair is at +x (a chair at -x mirrors the kid at the net).
    std::array<glm::vec3, 6> judges{};
    std::array<glm::vec3, 2> kids{};

    std::vector<std::string> faults;

    static CourtVisualsData Defaults();
    // Defaults overlaid with the file; a broken entry keeps its default and is reported.
    static CourtVisualsData Read(const Resources& resources);
};

// The running game's court looks, read on first use.
const CourtVisualsData& GetCourtVisualsData(Engine& engine);

// Adds the visible court under court ("visual/surface", "visual/ground", "visual/net",
// "visual/walls", "visual/stands/...", "visual/crowd/...", "visual/UmpireChair", "visual/boards",
// "visual/spots/...") for model courtNumber (0 the practice court, 1 … 4). Leaves every
// other child alone; follows the court's officials when they are already there (chairs where
// the umpire and the side judges stand); adds its speed boards to the court's
// CourtController; on the practice court dresses the court's "ball_machine" (made when
// there is none).
void BuildCourtVisuals(Engine& engine, GameObject& court, int courtNumber);

}  // namespace sk
