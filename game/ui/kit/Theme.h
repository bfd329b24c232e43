// The interface's look, read once per game from resources/ui/Theme.txt: the palette, text
// sizes, corner radii and the named styles layouts use by name. Every line that cannot be
// read is a fault naming the file, the line and the key; what it was meant for keeps the
// built-in value (a missing colour reads as magenta, so it shows).
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/LayoutLoader.h"

namespace sk {

class Engine;

class Theme {
public:
    static constexpr const char* FILE_PATH = "ui/Theme.txt";

    // The running game's theme, read on first use.
    static Theme& Of(Engine& engine);

    // Reads theme text; file names it in faults.
    void Read(std::string_view text, const std::string& file);

    // A palette colour ("gold"); an unknown name is a fault and reads as magenta.
    glm::vec4 Colour(std::string_view name) const;
    // A number by its full key ("font.title", "radius.card"); unknown: 0 and a fault.
    float Number(std::string_view key) const;
    const LayoutStyle* Style(std::string_view name) const;
    // A style's value of one attribute, or fallback.
    std::string StyleValue(std::string_view style, std::string_view attribute,
                           std::string fallback = {}) const;
    // A style's colour attribute (a palette name or r,g,b,a), or fallback.
    glm::vec4 StyleColour(std::string_view style, std::string_view attribute,
                          glm::vec4 fallback) const;
    float StyleNumber(std::string_view style, std::string_view attribute, float fallback) const;

    // Gives layouts the palette, the numbers and the styles.
    void Install(LayoutRegistry& registry) const;

    const std::map<std::string, glm::vec4, std::less<>>& colours() const { return colours_; }
    const std::map<std::string, LayoutStyle, std::less<>>& styles() const { return styles_; }
    // Everything that could not be read, as "file:line: key: what".
    const std::vector<std::string>& faults() const { return faults_; }

    // A colour value as a theme writes it: a palette name, "#RRGGBB[AA]" or "r,g,b[,a]".
    bool ParseColour(std::string_view text, glm::vec4& out) const;

private:
    std::map<std::string, glm::vec4, std::less<>> colours_;
    std::map<std::string, float, std::less<>> numbers_;
    std::map<std::string, LayoutStyle, std::less<>> styles_;
    mutable std::vector<std::string> faults_;
};

}  // namespace sk
