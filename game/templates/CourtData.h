// The court as data: the marker positions of the lines, the arena walls and every colour of
// the match (scoreboard tables by court, the serve glow, the court models' surfaces), read
// once per game from resources/courts. A missing or broken entry keeps the built-in value
// and is reported in one line naming the file and the key.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "game/match/ColorGradient.h"
#include "game/match/CourtRect.h"

namespace sk {

class Engine;
class Resources;

struct CourtData {
    static constexpr const char* MARKERS_PATH = "courts/Markers.txt";
    static constexpr const char* COLORS_PATH = "courts/Colors.txt";
    static constexpr int MODEL_COUNT = 5;  // "Courts/court_0" … "Courts/court_4"

    // Marker name ("BaseLine1", ...) to position, for the match root's "court" object.
    std::map<std::string, glm::vec3> markers;
    float doublesSideLine = 5.485f;
    float netPostHeight = 1.07f;
    float netCenterHeight = 0.914f;
    glm::vec3 machineBallSpawn{0.6f, 1.0f, 10.8f};
    std::array<CourtRect, 4> courtBounds{};

    // Per-court tables by name ("colServe", ...), four colours each.
    std::map<std::string, std::array<glm::vec4, 4>> courtColors;
    ColorGradient serveGlow;
    // Per court model (0 practice, 1 … 4 by court id + 1).
    std::array<glm::vec4, MODEL_COUNT> surface{}, apron{}, lines{}, walls{};

    // The faults found while reading (empty when all was well).
    std::vector<std::string> faults;

    glm::vec3 Marker(const std::string& name) const;
    const std::array<glm::vec4, 4>& Colors(const std::string& table) const;

    // The built-in court: real singles dimensions and plain colours.
    static CourtData Defaults();
    // Defaults overlaid with the two files.
    static CourtData Read(const Resources& resources);
};

// The running game's court data, read on first use.
const CourtData& GetCourtData(Engine& engine);

// "#RRGGBB" or "#RRGGBBAA" to a colour; false when it is neither.
bool ParseHexColor(const std::string& text, glm::vec4& out);

}  // namespace sk
