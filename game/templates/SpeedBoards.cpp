// The serve-speed boards: seven-segment digits lit per shot and the unit in a dot font.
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

void AddSegments(Builder& b, const std::string& segs, glm::vec3 at, glm::vec4 col) {
    const float w = kDigitW * 0.5f, h = kDigitH * 0.5f, t = kSeg * 0.5f, g = 0.012f;
    auto rect = [&](float x0, float y0, float x1, float y1) {
        auto p = [&](float x, float y) { return at + glm::vec3(x + y * kSlant, y, 0.0f); };
        b.Quad(p(x0, y0), p(x1, y0), p(x1, y1), p(x0, y1), {0, 0, -1}, col);
    };
    for (char s : segs) {
        switch (s) {
            case 'a':
                rect(-w + t + g, h - 2 * t, w - t - g, h);
                break;
            case 'g':
                rect(-w + t + g, -t, w - t - g, t);
                break;
            case 'd':
                rect(-w + t + g, -h, w - t - g, -h + 2 * t);
                break;
            case 'b':
                rect(w - 2 * t, t + g, w, h - t - g);
                break;
            case 'c':
                rect(w - 2 * t, -h + t + g, w, -t - g);
                break;
            case 'f':
                rect(-w, t + g, -w + 2 * t, h - t - g);
                break;
            case 'e':
                rect(-w, -h + t + g, -w + 2 * t, -t - g);
                break;
            default:
                break;
        }
    }
}

namespace {

const char* DotGlyph(char c) {
    switch (c) {
        case 'K':
            return "10001100101010011000101001001010001";
        case 'M':
            return "10001110111010110101100011000110001";
        case 'H':
            return "10001100011000111111100011000110001";
        case 'P':
            return "11110100011000111110100001000010000";
        case '/':
            return "00001000100001000100010000100010000";
        default:
            return "00000000000000000000000000000000000";
    }
}

// Text of dots, runs of lit dots merged; `at` is the top left corner.
void AddDotText(Builder& b, const std::string& text, glm::vec3 at, float dot, glm::vec4 col) {
    float x = 0.0f;
    for (char ch : text) {
        const char* g = DotGlyph(ch);
        for (int row = 0; row < 7; ++row) {
            for (int c0 = 0; c0 < 5;) {
                if (g[row * 5 + c0] != '1') {
                    ++c0;
                    continue;
                }
                int c1 = c0;
                while (c1 < 5 && g[row * 5 + c1] == '1') ++c1;
                const float y1 = -static_cast<float>(row) * dot, y0 = y1 - dot * 0.85f;
                const float x0 = x + static_cast<float>(c0) * dot;
                const float x1 = x + static_cast<float>(c1) * dot - dot * 0.15f;
                b.Quad(at + glm::vec3(x0, y0, 0), at + glm::vec3(x1, y0, 0),
                       at + glm::vec3(x1, y1, 0), at + glm::vec3(x0, y1, 0), {0, 0, -1}, col);
                c0 = c1;
            }
        }
        x += dot * 6.0f;
    }
}

}  // namespace

// One serve-speed board facing -z: the panel with the dark segments, its "meter" (a
// SpeedMeter whose children are the three digit places of ten lit glyphs and nothing else)
// and the unit in "frame/unit".
SpeedMeter& BuildSpeedBoard(Engine& e, GameObject& parent, const std::string& name, glm::vec3 pos,
                            float yaw, const std::string& unit, const CourtVisualsData& data,
                            const Materials& mat,
                            const std::array<std::shared_ptr<Mesh>, 10>& glyphs) {
    GameObject& board = e.CreateObject(name, &parent);
    board.transform().localPosition = pos;
    board.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    // The digits on top, the unit in large dots under them, so that both read from the far
    // end of the court; the board grows upward from where a board of the digits alone would
    // stand, its legs unchanged.
    constexpr float w = 2.7f, h = 1.5f, d = 0.12f, pitch = 0.48f, dot = 0.075f;
    constexpr float lift = (h - 1.0f) * 0.5f;
    const float digitsX = -pitch;
    const float digitsY = lift + 0.23f;
    Builder panel("speed_panel");
    panel.Box({0, lift, 0}, {w, h, d}, data.panel, "FBLRT");
    const glm::vec4 frame = Shade(data.panel, 2.5f);
    panel.Box({0, lift + h * 0.5f + 0.02f, 0}, {w + 0.04f, 0.04f, d + 0.02f}, frame, "FBLRT");
    for (float s : {-1.0f, 1.0f})
        panel.Box({s * 0.9f, -1.0f, 0.08f}, {0.08f, 1.0f, 0.08f}, frame, "FBLR");
    for (int p = 0; p < 3; ++p)
        AddSegments(panel, kSegments[8],
                    {digitsX + pitch * static_cast<float>(p), digitsY, -d * 0.5f - 0.004f},
                    data.ledOff);
    board.AddComponent<MeshRenderer>(panel.Finish(), mat.led);

    GameObject& meter = e.CreateObject("meter", &board);
    for (int p = 0; p < 3; ++p) {
        GameObject& place = e.CreateObject("digit_" + std::to_string(p), &meter);
        place.transform().localPosition = {digitsX + pitch * static_cast<float>(p), digitsY,
                                           -d * 0.5f - 0.008f};
        for (int digit = 0; digit < 10; ++digit) {
            GameObject& glyph = Renderer(e, place, std::to_string(digit),
                                         glyphs[static_cast<std::size_t>(digit)], mat.led);
            // The text says what the glyph shows, for whoever reads the board.
            glyph.AddComponent<Text2D>().text = std::to_string(digit);
            glyph.SetActive(false);  // dark until the first serve
        }
    }
    // The unit in dots, centred under the digits; its text names it (a text on a mesh is the
    // mesh's to draw).
    GameObject& named = e.CreateObject("frame", &board);
    Builder dots("speed_unit");
    const float unitWidth = (6.0f * static_cast<float>(unit.size()) - 1.0f) * dot;
    AddDotText(dots, unit, {-unitWidth * 0.5f, digitsY - kDigitH * 0.5f - 0.1f, -d * 0.5f - 0.004f},
               dot, data.led);
    GameObject& label = Renderer(e, named, "unit", dots.Finish(), mat.led);
    std::string lower = unit;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    label.AddComponent<Text2D>().text = lower;
    return meter.AddComponent<SpeedMeter>();
}

}  // namespace sk::court_build
