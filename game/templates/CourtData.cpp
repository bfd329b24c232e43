// Reads the court markers and the match colours.
#include "game/templates/CourtData.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "game/templates/CourtFile.h"

namespace sk {

namespace {

// Builds the court's data from built-in values overlaid by two text files, so that a bad entry
// costs only its own value. CourtData::Read starts from Defaults and gives CourtFile a callback
// for each file; the callback picks the field by key and has the value converted by the parsers
// here or by CourtFile's number readers. ParseColors, ParseGradient and ParseHexColor work on a
// local result and assign it at the end, so false leaves the target as it was. Faults from both
// files gather in the returned object's own list, which GetCourtData logs after loading.
template <std::size_t N>
bool ParseColors(const std::string& text, std::array<glm::vec4, N>& out) {
    const auto parts = CourtFile::Split(text);
    if (parts.size() != N) return false;
    std::array<glm::vec4, N> read{};
    for (std::size_t k = 0; k < N; ++k)
        if (!ParseHexColor(parts[k], read[k])) return false;
    out = read;
    return true;
}

// Reads keys such as "0:#FF3333, 1:#40FF40" into a local gradient, which replaces out once the
// last key has passed. A time below the one before it fails the whole text; equal times pass.
bool ParseGradient(const std::string& text, ColorGradient& out) {
    ColorGradient g;
    for (const auto& part : CourtFile::Split(text)) {
        const auto colon = part.find(':');
        if (colon == std::string::npos) return false;
        ColorGradient::Key key;
        if (!CourtFile::Number(CourtFile::Trim(part.substr(0, colon)), key.time)) return false;
        if (!ParseHexColor(CourtFile::Trim(part.substr(colon + 1)), key.color)) return false;
        if (!g.keys.empty() && key.time < g.keys.back().time) return false;
        g.keys.push_back(key);
    }
    // An empty value has no parts and gets here without a key; refusing it keeps the gradient that
    // out already holds.
    if (g.keys.empty()) return false;
    out = g;
    return true;
}

// Defaults makes an entry for every name here and Read accepts a table key only if its entry
// exists, so a new table must be listed here to be readable from the file.
constexpr const char* kCourtTables[] = {"colServe",
                                        "colNameBg",
                                        "colNameTxt",
                                        "colSetFinishedBg",
                                        "colSetFinishedTxtLos",
                                        "colSetFinishedTxtWin",
                                        "colSetActiveBg",
                                        "colSetActiveTxt",
                                        "colGameBg",
                                        "colGameTxt",
                                        "colMessageBg",
                                        "colMessageTxt"};

}  // namespace

// Takes the digits after '#' in pairs, one per channel: seven characters give three passes and
// leave alpha at 1, nine give a fourth pass for alpha. "#336699" becomes 0.2, 0.4, 0.6, 1.
bool ParseHexColor(const std::string& text, glm::vec4& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    glm::vec4 c{1.0f};
    for (std::size_t k = 0; k * 2 + 1 < text.size(); ++k) {
        const std::string byte = text.substr(1 + k * 2, 2);
        char* end = nullptr;
        const long v = std::strtol(byte.c_str(), &end, 16);
        // strtol stops at the first character that is no hex digit, so a pair such as "1g" leaves
        // end short of the terminator.
        if (!end || *end != '\0') return false;
        c[static_cast<int>(k)] = static_cast<float>(v) / 255.0f;
    }
    out = c;
    return true;
}

glm::vec3 CourtData::Marker(const std::string& name) const {
    auto it = markers.find(name);
    return it == markers.end() ? glm::vec3(0.0f) : it->second;
}

const std::array<glm::vec4, 4>& CourtData::Colors(const std::string& table) const {
    static const std::array<glm::vec4, 4> white{glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f),
                                                glm::vec4(1.0f)};
    auto it = courtColors.find(table);
    return it == courtColors.end() ? white : it->second;
}

CourtData CourtData::Defaults() {
    CourtData d;
    // These names are also the marker keys that Read accepts. Distances count from the middle of
    // the net, so 11.885 is half the 23.77 m length of a court.
    d.markers = {{"BaseLine1", {0, 0, -11.885f}},      {"BaseLine2", {0, 0, 11.885f}},
                 {"ServiceLine1", {0, 0, -6.40f}},     {"ServiceLine2", {0, 0, 6.40f}},
                 {"LeftSideLine", {-4.115f, 0, 0}},    {"RightSideLine", {4.115f, 0, 0}},
                 {"LeftCenterLine", {0, 0, -3.2f}},    {"RightCenterLine", {0, 0, 3.2f}},
                 {"BaseReceiveLine1", {0, 0, -13.0f}}, {"BaseReceiveLine2", {0, 0, 13.0f}}};
    // Lower x and z, then width and depth: x runs from -10 to 10 and z from -18 to 18.
    d.courtBounds = {CourtRect{-10, -18, 20, 36}, CourtRect{-10, -18, 20, 36},
                     CourtRect{-10, -18, 20, 36}, CourtRect{-10, -18, 20, 36}};
    for (const char* t : kCourtTables) d.courtColors[t].fill(glm::vec4(1.0f));
    d.courtColors["colNameBg"].fill({0.08f, 0.2f, 0.36f, 1.0f});
    d.courtColors["colSetActiveBg"].fill({0.12f, 0.3f, 0.54f, 1.0f});
    d.courtColors["colSetFinishedBg"].fill({0.05f, 0.13f, 0.26f, 1.0f});
    d.courtColors["colMessageBg"].fill({0.08f, 0.2f, 0.36f, 0.9f});
    d.serveGlow.keys = {{0.0f, {1.0f, 0.2f, 0.2f, 0.0f}}, {1.0f, {0.25f, 1.0f, 0.25f, 1.0f}}};
    d.surface.fill({0.2f, 0.45f, 0.7f, 1.0f});
    d.apron.fill({0.16f, 0.35f, 0.58f, 1.0f});
    d.lines.fill({0.95f, 0.95f, 0.95f, 1.0f});
    d.walls.fill({0.07f, 0.18f, 0.3f, 1.0f});
    return d;
}

CourtData CourtData::Read(const Resources& resources) {
    CourtData d = Defaults();

    CourtFile markers(MARKERS_PATH, d.faults);
    // The returned bool can be dropped: a missing file has already added its fault, and d still
    // holds the defaults.
    markers.Read(resources, [&](const std::string& key, const std::string& value) {
        std::vector<float> v;
        auto single = [&](float& into) {
            if (!CourtFile::Number(value, into)) markers.Bad(key, "expected one number");
        };
        if (key == "DoublesSideLine") {
            single(d.doublesSideLine);
        } else if (key == "NetPostHeight") {
            single(d.netPostHeight);
        } else if (key == "NetCenterHeight") {
            single(d.netCenterHeight);
        } else if (key == "MachineBallSpawn") {
            if (CourtFile::Numbers(value, 3, v))
                d.machineBallSpawn = {v[0], v[1], v[2]};
            else
                markers.Bad(key, "expected x, y, z");
        } else if (key.rfind("CourtBounds", 0) == 0 && key.size() == 12 && key[11] >= '0' &&
                   key[11] <= '3') {
            // The key is eleven letters and a digit, so "CourtBounds2" sets element 2; the digit
            // test above keeps the index within the four rectangles.
            if (CourtFile::Numbers(value, 4, v) && v[2] > 0.0f && v[3] > 0.0f)
                d.courtBounds[static_cast<std::size_t>(key[11] - '0')] = {v[0], v[1], v[2], v[3]};
            else
                markers.Bad(key, "expected xMin, zMin and a positive width and depth");
        } else if (d.markers.count(key)) {
            if (CourtFile::Numbers(value, 3, v))
                d.markers[key] = {v[0], v[1], v[2]};
            else
                markers.Bad(key, "expected x, y, z");
        } else {
            markers.Bad(key, "unknown key");
        }
    });

    CourtFile colors(COLORS_PATH, d.faults);
    colors.Read(resources, [&](const std::string& key, const std::string& value) {
        // The count comes first because operator[] alone would add an unknown key as a new table.
        if (d.courtColors.count(key)) {
            if (!ParseColors(value, d.courtColors[key]))
                colors.Bad(key, "expected four colours #RRGGBB[AA]");
        } else if (key == "serveGlow") {
            if (!ParseGradient(value, d.serveGlow))
                colors.Bad(key, "expected rising t:#RRGGBB[AA] keys");
        } else if (key == "surface" || key == "apron" || key == "lines" || key == "walls") {
            auto& into = key == "surface" ? d.surface
                         : key == "apron" ? d.apron
                         : key == "lines" ? d.lines
                                          : d.walls;
            if (!ParseColors(value, into)) colors.Bad(key, "expected five colours");
        } else {
            colors.Bad(key, "unknown key");
        }
    });
    return d;
}

const CourtData& GetCourtData(Engine& engine) {
    struct Holder {
        bool loaded = false;
        CourtData data;
    };
    Holder& h = engine.Service<Holder>();
    if (!h.loaded) {
        // Set whatever the read brings, so a missing file is neither tried nor logged again on
        // later calls.
        h.loaded = true;
        h.data = CourtData::Read(engine.resources);
        for (const auto& fault : h.data.faults) Log::Error(fault);
    }
    return h.data;
}

}  // namespace sk
