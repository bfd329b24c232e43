// Places the runs of a rich-text label in its box: faces by weight, word wrapping at
// blanks, hard line breaks, inline icons, underlines, the nine alignments and shrinking to
// fit. Widths are kept in em units, so a layout is exact at any pixel size and measuring
// needs no rasterised glyph.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

namespace sk {

class FontFaces;

struct TextLayoutParams {
    float fontPx = 36.0f;     // em size in layout units
    float minFontPx = 18.0f;  // floor when shrinking
    bool autoSize = false;
    bool wholeSizes = false;  // shrink in whole units (pixel sizes that rasterise crisply)
    float width = 0.0f, height = 0.0f;  // the box, in layout units
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1.0f;
    Label::Align align = Label::Align::Center;
};

struct LaidItem {
    enum Kind : std::uint8_t { Glyph, Icon, Underline };
    Kind kind = Glyph;
    std::uint8_t face = 0;
    bool hasColor = false;
    std::uint32_t index = 0;  // glyph index, or icon number
    std::uint32_t rgba = 0xFFFFFFFF;
    float x = 0, y = 0;  // glyph: pen on the baseline; icon and underline: lower-left corner
    float w = 0, h = 0;  // icon: the square's side; underline: length and thickness
};

struct TextLayoutResult {
    std::vector<LaidItem> items;
    float fontPx = 0.0f;   // the size used (smaller than asked when shrunk)
    glm::vec2 size{0.0f};  // widest line and height of the block
    int lineCount = 0;
};

class TextLayout {
public:
    explicit TextLayout(FontFaces& faces) : faces_(faces) {}

    // Lays the runs out in a box whose lower-left corner is the origin, y up.
    void Build(const std::vector<TextRun>& runs, const TextLayoutParams& params,
               TextLayoutResult& out);
    // Width of the widest line and height of the block; maxWidth 0 means no wrapping.
    glm::vec2 Measure(const std::vector<TextRun>& runs, float fontPx, bool bold = false,
                      float maxWidth = 0.0f, float lineSpacing = 1.0f);

private:
    struct Char {
        enum Kind : std::uint8_t { Glyph, Space, Icon, Break };
        Kind kind;
        std::uint8_t face;
        std::uint16_t run;
        std::uint32_t index;  // glyph index or icon number
        float advance;        // em
    };
    struct Line {
        int begin, end;  // characters, trailing blanks left out
        float width;     // em
    };

    void Collect(const std::vector<TextRun>& runs, bool bold);
    // Breaks chars_ into lines_ no wider than maxWidth em; returns the widest line in em.
    float BreakLines(bool wrap, float maxWidth);
    float BlockHeight(float lineSpacing) const;  // em

    FontFaces& faces_;
    std::vector<Char> chars_;
    std::vector<Line> lines_;
};

}  // namespace sk
