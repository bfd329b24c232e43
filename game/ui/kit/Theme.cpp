/*
 * Parses key = value text into maps of colours, numbers and styles, and answers lookups from them.
 * Of runs Read once per engine; Install then passes the maps' contents to a layout registry. Lines
 * are handled top to bottom and colours are resolved as they are read, so a palette entry must
 * stand above the lines that name it. Style values stay text and are converted at each lookup.
 * Faults pile up in one list, which the const lookups Colour and Number also append to.
 */
#include "game/ui/kit/Theme.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/templates/CourtFile.h"

namespace sk {

namespace {

// Attributes of a style that hold a colour, checked when the theme is read.
bool IsColourAttribute(std::string_view a) {
    static const char* const kNames[] = {"colour", "textColour", "face",  "edge",      "on", "off",
                                         "knob",   "iconColour", "track", "fillColour"};
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return a == n; });
}

// Held as an engine service beside Theme, so the flag belongs to the same engine as the theme it
// guards.
struct Loaded {
    bool done = false;
};

}  // namespace

Theme& Theme::Of(Engine& engine) {
    Theme& t = engine.Service<Theme>();
    Loaded& loaded = engine.Service<Loaded>();
    if (!loaded.done) {
        // Set before loading, so a missing file is reported once and not tried again on every
        // call.
        loaded.done = true;
        if (auto text = engine.resources.LoadText(FILE_PATH)) {
            t.Read(*text, FILE_PATH);
        } else {
            t.faults_.push_back(std::string(FILE_PATH) + ": missing");
        }
        // Logs what loading found; faults added by later lookups are only kept in the list.
        for (const auto& f : t.faults_) Log::Error("theme: " + f);
    }
    return t;
}

// Tries a palette name, then hex, then separate numbers. On failure out is left untouched, which
// StyleColour relies on to keep its fallback.
bool Theme::ParseColour(std::string_view text, glm::vec4& out) const {
    if (auto it = colours_.find(text); it != colours_.end()) {
        out = it->second;
        return true;
    }
    const std::string t(text);
    if (!t.empty() && t[0] == '#' && (t.size() == 7 || t.size() == 9)) {
        glm::vec4 c{1.0f};
        // k stops at the first digit of each pair, and k / 2 turns 1, 3, 5, 7 into channels 0 to
        // 3. "#FF8000" gives 1, 128 / 255 = 0.502 and 0, with alpha left at 1.
        for (std::size_t k = 1; k + 1 < t.size(); k += 2) {
            char* end = nullptr;
            const std::string byte = t.substr(k, 2);
            const long b = std::strtol(byte.c_str(), &end, 16);
            // Both characters must be hex digits: "1G" stops at the G and is refused.
            if (!end || *end != '\0') return false;
            c[static_cast<int>(k / 2)] = static_cast<float>(b) / 255.0f;
        }
        out = c;
        return true;
    }
    const auto parts = CourtFile::Split(t);
    if (parts.size() != 3 && parts.size() != 4) return false;
    glm::vec4 c{1.0f};
    for (std::size_t k = 0; k < parts.size(); ++k)
        if (!CourtFile::Number(parts[k], c[static_cast<int>(k)])) return false;
    out = c;
    return true;
}

// May be called again with more text: entries with the same name are replaced, the others stay.
void Theme::Read(std::string_view text, const std::string& file) {
    std::stringstream in{std::string(text)};
    std::string line;
    int number = 0;
    auto bad = [&](const std::string& key, const std::string& what) {
        faults_.push_back(file + ":" + std::to_string(number) + ": " + key + ": " + what);
    };
    while (std::getline(in, line)) {
        ++number;
        const std::string t = CourtFile::Trim(line);
        // Only a line that starts with # is a comment, so a hex colour after the equals sign is
        // unaffected.
        if (t.empty() || t[0] == '#') continue;
        const auto eq = t.find('=');
        if (eq == std::string::npos) {
            faults_.push_back(file + ":" + std::to_string(number) + ": expected key = value");
            continue;
        }
        const std::string key = CourtFile::Trim(t.substr(0, eq));
        const std::string value = CourtFile::Trim(t.substr(eq + 1));
        // Splits at the first dot, so a name may hold further dots. With no dot the name is empty
        // and the line is refused below.
        const auto dot = key.find('.');
        const std::string kind = key.substr(0, dot);
        const std::string name = dot == std::string::npos ? "" : key.substr(dot + 1);
        if (name.empty()) {
            bad(key, "expected colour.NAME, font.NAME, radius.NAME, space.NAME or style.NAME");
        } else if (kind == "colour") {
            glm::vec4 c;
            if (ParseColour(value, c)) {
                // An alias copies the colour as it stands now; redefining the source further down
                // does not change it.
                colours_[name] = c;
            } else {
                bad(key, "\"" + value + "\" is not a colour (r,g,b,a in 0 … 1, #RRGGBB or a name)");
            }
        } else if (kind == "font" || kind == "radius" || kind == "space") {
            float f = 0.0f;
            if (CourtFile::Number(value, f)) {
                // Stored under the full key, so font.card and radius.card do not collide.
                numbers_[key] = f;
            } else {
                bad(key, "\"" + value + "\" is not a number");
            }
        } else if (kind == "style") {
            LayoutStyle s;
            s.file = file;
            s.line = number;
            std::stringstream parts(value);
            std::string part;
            // A bad part is reported and skipped while the rest of the style is kept: "face: gold;
            // radius" stores face alone.
            while (std::getline(parts, part, ';')) {
                part = CourtFile::Trim(part);
                if (part.empty()) continue;
                const auto colon = part.find(':');
                if (colon == std::string::npos) {
                    bad(key, "\"" + part + "\" is not attribute: value");
                    continue;
                }
                const std::string a = CourtFile::Trim(part.substr(0, colon));
                const std::string v = CourtFile::Trim(part.substr(colon + 1));
                glm::vec4 c;
                // The parsed colour is thrown away; this only checks the value, and the text
                // itself is stored.
                if (IsColourAttribute(a) && !ParseColour(v, c)) {
                    bad(key, a + ": \"" + v + "\" is not a colour of the palette");
                    continue;
                }
                s.attributes.emplace_back(a, v);
            }
            styles_[name] = std::move(s);
        } else {
            bad(key, "unknown kind \"" + kind + "\"");
        }
    }
}

glm::vec4 Theme::Colour(std::string_view name) const {
    if (auto it = colours_.find(name); it != colours_.end()) return it->second;
    faults_.push_back(std::string(FILE_PATH) + ": colour." + std::string(name) + ": missing");
    return {1.0f, 0.0f, 1.0f, 1.0f};
}

float Theme::Number(std::string_view key) const {
    if (auto it = numbers_.find(key); it != numbers_.end()) return it->second;
    faults_.push_back(std::string(FILE_PATH) + ": " + std::string(key) + ": missing");
    return 0.0f;
}

const LayoutStyle* Theme::Style(std::string_view name) const {
    auto it = styles_.find(name);
    return it == styles_.end() ? nullptr : &it->second;
}

// The first match wins if an attribute is written twice. An unknown style and a missing attribute
// both give the fallback, without a fault.
std::string Theme::StyleValue(std::string_view style, std::string_view attribute,
                              std::string fallback) const {
    if (const LayoutStyle* s = Style(style))
        for (const auto& [k, v] : s->attributes)
            if (k == attribute) return v;
    return fallback;
}

glm::vec4 Theme::StyleColour(std::string_view style, std::string_view attribute,
                             glm::vec4 fallback) const {
    const std::string v = StyleValue(style, attribute);
    glm::vec4 c = fallback;
    if (!v.empty()) ParseColour(v, c);
    return c;
}

// A literal number is tried first, then a full key such as radius.card, so styles can share the
// theme's numbers. Text that is neither gives the fallback.
float Theme::StyleNumber(std::string_view style, std::string_view attribute, float fallback) const {
    const std::string v = StyleValue(style, attribute);
    float f = fallback;
    if (v.empty()) return fallback;
    if (CourtFile::Number(v, f)) return f;
    if (auto it = numbers_.find(v); it != numbers_.end()) return it->second;
    return fallback;
}

void Theme::Install(LayoutRegistry& registry) const {
    for (const auto& [k, v] : colours_) registry.AddColour(k, v);
    for (const auto& [k, v] : numbers_) registry.AddNumber(k, v);
    for (const auto& [k, v] : styles_) registry.AddStyle(k, v);
}

}  // namespace sk
