// Reading resources/courts/Visuals.txt: the looks of every court model, each entry checked.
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
#include "game/templates/CourtVisuals.h"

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
    // The five parts are parsed into a scratch array first, so one bad part rejects the whole
    // entry and no court model ends up with half of it. With "hard", "clay", "gras", "hard",
    // "hard" the third part fails and all five courts keep the kind they had.
    std::array<T, CourtVisualsData::MODEL_COUNT> read{};
    // The count is checked before parsing because read has exactly five slots; a sixth part would
    // be written past its end. Once ok turns false the loop stops, so later parts are not parsed.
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
    // Rows are read as a float and must be whole: 8 passes, while 8.5 fails because its floor is
    // 8. Zero is allowed and means a court without stands. A NaN passes both range tests but is
    // caught by the last one, since it never equals itself.
    if (!CourtFile::Number(s, v) || v < 0.0f || v > 40.0f || v != std::floor(v)) return false;
    out = static_cast<int>(v);
    return true;
}
bool ParseSide(const std::string& s, int& out) {
    // The value is later multiplied into the chair's x position, so just the two signs are
    // accepted; 0 would put the umpire in the middle of the net.
    if (s != "1" && s != "-1" && s != "+1") return false;
    out = s == "-1" ? -1 : 1;
    return true;
}
bool ParseKind(const std::string& s, CourtLook::Kind& out) {
    // Matching is case-sensitive: "Hard" is refused, and through PerModel that refuses the entry
    // for all five courts.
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
    // One to six characters, each from the set K, M, H, P and slash. "KM/H" and "MPH" pass;
    // lower-case "km/h" does not.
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
    // Each vector packs x, z and yaw into its x, y and z members. The first judge therefore stands
    // at x -6.7, z 7.9, turned by 90 degrees, and the middle number is not a height.
    d.judges = {glm::vec3{-6.7f, 7.9f, 90.0f}, {0.0f, 15.6f, 180.0f}, {6.7f, 7.9f, -90.0f},
                {6.7f, -7.9f, -90.0f},         {0.0f, -15.6f, 0.0f},  {-6.7f, -7.9f, 90.0f}};
    d.kids = {glm::vec3{-7.3f, 0.5f, -90.0f}, {5.0f, 14.9f, 180.0f}};
    // Model 0 is the practice court; with zero rows BuildCourtVisuals plants trees around it.
    d.courts[0].standRows = 0;
    // On the last model the chair goes to -1 * 7.3 = -7.3, and BuildCourtVisuals mirrors the first
    // kid from x -7.3 to 7.3 so that he stays across the net from the umpire.
    d.courts[4].chairSide = -1;
    return d;
}

CourtVisualsData CourtVisualsData::Read(const Resources& resources) {
    // Starting from the defaults means that a key the file leaves out needs no handling of its
    // own.
    CourtVisualsData d = Defaults();
    CourtFile file(PATH, d.faults);
    auto bad = [&file](const std::string& key, const std::string& what) { file.Bad(key, what); };
    // The file's list replaces the default one as a whole and may have any length above zero. It
    // is collected aside and moved in at the end, so a bad colour in the middle leaves the old
    // list intact.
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
        // Zero, negative numbers and NaN all fail the comparison and are reported, leaving the
        // previous size in place.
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
    // Turns a CourtLook member and a parser into a handler for one key. The member pointer and
    // parser are captured by value because they are parameters that end with this call, while d
    // and file are locals of Read that outlive the table. The parser's output type has to match
    // the member's type, since PerModel passes it an element of that type.
    auto model = [&d, &file](auto field, auto parse) {
        return [&d, &file, field, parse](Str k, Str v) {
            PerModel(k, v, file, d.courts, field, parse);
        };
    };
    // Maps each fixed key to the handler that checks and stores its value. A new per-court setting
    // needs a CourtLook member and a row here; without the row its key is reported as unknown. The
    // numbered judge and kid keys are matched separately below.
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

    // Fixed keys are looked up first, then judge0 to judge5 and kid0 to kid1. The length and digit
    // tests keep the index inside the arrays: "judge5" gives '5' - '0' = 5, the last slot, while
    // "judge6" and "judge12" fall through to the unknown-key report.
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
    // The parser for this share accepts numbers outside 0 to 1, so it is limited here once the
    // file has been read: 1.5 becomes 1 rather than a fault.
    for (auto& look : d.courts) look.crowdFill = std::clamp(look.crowdFill, 0.0f, 1.0f);
    return d;
}

}  // namespace sk
