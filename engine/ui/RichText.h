// Rich-text markup of a label: bold, font weight, colour, underline, inline icons, line breaks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

struct TextStyle {
    int weight = 400;  // 100..900; bold is 700
    bool underline = false;
    bool hasColor = false;  // when false the label's own colour applies
    std::uint32_t rgba = 0xFFFFFFFF;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
    enum Kind { Text, Sprite, LineBreak } kind = Text;
    std::string text;  // UTF-8, for Text runs
    int sprite = -1;   // for Sprite runs
    TextStyle style;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Styles nest no deeper than this; further opening tags are shown as they stand, so a
// hostile label cannot grow the style stack.
inline constexpr int kMaxRichTextDepth = 32;

inline constexpr int kPlainWeight = 400;
inline constexpr int kBoldWeight = 700;

// Splits marked-up text into runs of one style each; adjacent text runs of equal style are
// merged. Tags: <b>, <font-weight=N> (N in 100..900), <color=#RGB|#RRGGBB|#RRGGBBAA>, <u>,
// each closed by its </...> tag; <sprite=N> and <br> stand alone; '\n' is a break too.
// A closing tag ends the innermost open style of its kind. Anything that is not a valid
// tag, including a closing tag with nothing to close, is kept as text byte for byte.
std::vector<TextRun> ParseRichText(std::string_view source);

// The visible text: tags removed, sprites dropped, breaks as '\n'.
std::string PlainText(std::string_view source);

}  // namespace sk
