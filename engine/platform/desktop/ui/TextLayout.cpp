/*
 * Turns rich-text runs into positioned glyphs, icons and underlines. Collect flattens the runs
 * into one list of characters with em advances, BreakLines cuts that list into lines, and
 * BlockHeight gives the height they take. Measure stops there, while Build may repeat the breaking
 * at several font sizes before it places the items. The character and line lists are members
 * reused between calls, so lines_ reflects the latest BreakLines call and has to match the chosen
 * size when placing starts.
 */
#include "engine/platform/desktop/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/desktop/ui/FontFaces.h"
#include "engine/platform/desktop/ui/Utf8.h"

namespace sk {
namespace {

// A line may overshoot its box by this much (em) without wrapping: rounding noise.
constexpr float kWidthSlack = 1e-4f;

bool AlignLeft(Label::Align a) {
    return a == Label::Align::TopLeft || a == Label::Align::Left || a == Label::Align::BottomLeft;
}
bool AlignRight(Label::Align a) {
    return a == Label::Align::TopRight || a == Label::Align::Right ||
           a == Label::Align::BottomRight;
}
bool AlignTop(Label::Align a) {
    return a == Label::Align::TopLeft || a == Label::Align::Top || a == Label::Align::TopRight;
}
bool AlignBottom(Label::Align a) {
    return a == Label::Align::BottomLeft || a == Label::Align::Bottom ||
           a == Label::Align::BottomRight;
}

}  // namespace

void TextLayout::Collect(const std::vector<TextRun>& runs, bool bold) {
    chars_.clear();
    const FaceMetrics& m = faces_.metrics(FontFaces::Regular);
    // Icons are as tall as a line's ascender-to-descender span: with 0.76 and -0.24 the side is 1
    // em. The same value serves as the advance, so Build can use it for width and height.
    const float iconSide = m.ascender - m.descender;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        // The index is stored in 16 bits, so runs past 65535 share the style of run 65535.
        const auto runIndex = static_cast<std::uint16_t>(std::min<std::size_t>(r, 0xFFFF));
        if (run.kind == TextRun::LineBreak) {
            chars_.push_back({Char::Break, 0, runIndex, 0, 0.0f});
            continue;
        }
        if (run.kind == TextRun::Sprite) {
            chars_.push_back({Char::Icon, 0, runIndex,
                              static_cast<std::uint32_t>(std::max(run.sprite, 0)), iconSide});
            continue;
        }
        const int face =
            faces_.Usable(bold ? FontFaces::Bold : FontFaces::FaceForWeight(run.style.weight));
        std::size_t pos = 0;
        while (pos < run.text.size()) {
            char32_t cp = utf8::Next(run.text, pos);
            // Line ends inside the text act like LineBreak runs. Dropping the carriage return
            // below makes "\r\n" count as one break.
            if (cp == U'\n') {
                chars_.push_back({Char::Break, 0, runIndex, 0, 0.0f});
                continue;
            }
            if (cp == U'\r') continue;
            if (cp == U'\t') cp = U' ';
            const FontFaces::CharInfo& info = faces_.Char(face, cp);
            const Char::Kind kind = cp == U' ' ? Char::Space : Char::Glyph;
            chars_.push_back(
                {kind, static_cast<std::uint8_t>(face), runIndex, info.glyph, info.advance});
        }
    }
}

float TextLayout::BreakLines(bool wrap, float maxWidth) {
    lines_.clear();
    const int n = static_cast<int>(chars_.size());
    // maxWidth is in em, like the advances. Without wrapping the limit is infinite, so only Break
    // characters end a line.
    const float limit = wrap ? maxWidth + kWidthSlack : std::numeric_limits<float>::infinity();
    int lineStart = 0;
    float width = 0.0f;
    int lastBlank = -1;    // a blank after some word of this line: where it may break
    bool hasWord = false;  // the line has a non-blank character
    auto push = [&](int begin, int end) { lines_.push_back({begin, end, 0.0f}); };
    for (int i = 0; i < n; ++i) {
        const Char& c = chars_[i];
        if (c.kind == Char::Break) {
            push(lineStart, i);
            lineStart = i + 1;
            width = 0.0f;
            lastBlank = -1;
            hasWord = false;
            continue;
        }
        if (c.kind == Char::Space) {
            // Blanks before the first word are no place to break, since that would leave an empty
            // line. They still add to the width.
            if (hasWord) lastBlank = i;
            width += c.advance;
            continue;
        }
        // hasWord lets the first character of a line through even when it is wider than the box;
        // otherwise the line would break without taking anything.
        if (width + c.advance > limit && hasWord) {
            if (lastBlank >= lineStart) {
                // With advances of 1 and a limit of 4, "ab cd" overflows at d (4 + 1). The line
                // ends at the blank, index 2, the next starts at c, index 3, and its width is
                // counted again as 1 before d is added.
                push(lineStart, lastBlank);
                lineStart = lastBlank;
                while (lineStart < i && chars_[lineStart].kind == Char::Space) ++lineStart;
            } else {
                // One word wider than the box: it breaks where it must.
                push(lineStart, i);
                lineStart = i;
            }
            width = 0.0f;
            for (int k = lineStart; k < i; ++k) width += chars_[k].advance;
            // The break used the latest blank, so none is left between the new line start and i.
            lastBlank = -1;
            hasWord = lineStart < i;
        }
        width += c.advance;
        hasWord = true;
    }
    // The last line has no Break to close it. Empty text therefore gives one empty line, and text
    // ending in a newline gets an empty line after it.
    push(lineStart, n);

    float widest = 0.0f;
    // Blanks at the end of a line are cut before it is measured, so they do not shift centred or
    // right-aligned text.
    for (Line& line : lines_) {
        while (line.end > line.begin && chars_[line.end - 1].kind == Char::Space) --line.end;
        float w = 0.0f;
        for (int k = line.begin; k < line.end; ++k) w += chars_[k].advance;
        line.width = w;
        widest = std::max(widest, w);
    }
    return widest;
}

float TextLayout::BlockHeight(float lineSpacing) const {
    const FaceMetrics& m = faces_.metrics(FontFaces::Regular);
    const float lines = static_cast<float>(std::max<std::size_t>(lines_.size(), 1));
    // The first line takes ascender to descender and each further one a spaced line height. With
    // the default metrics and a spacing of 1, three lines are 1 + 2 * 1 = 3 em high.
    return (m.ascender - m.descender) + (lines - 1.0f) * m.lineHeight * lineSpacing;
}

glm::vec2 TextLayout::Measure(const std::vector<TextRun>& runs, float fontPx, bool bold,
                              float maxWidth, float lineSpacing) {
    if (fontPx <= 0.0f) return glm::vec2(0.0f);
    Collect(runs, bold);
    // The limit is converted to em: a box 360 wide at size 36 allows 10 em.
    const float widest = BreakLines(maxWidth > 0.0f, maxWidth / fontPx);
    return glm::vec2(widest, BlockHeight(lineSpacing)) * fontPx;
}

void TextLayout::Build(const std::vector<TextRun>& runs, const TextLayoutParams& p,
                       TextLayoutResult& out) {
    out.items.clear();
    out.fontPx = 0.0f;
    out.size = glm::vec2(0.0f);
    out.lineCount = 0;
    if (p.fontPx <= 0.0f) return;
    Collect(runs, p.bold);

    float px = p.fontPx;
    // Each call breaks the lines again, as a smaller size leaves more em per line. It overwrites
    // lines_, so a probe replaces the result of the one before.
    const auto fits = [&](float size, float& widest) {
        widest = BreakLines(p.wrap, p.width / size);
        return widest <= p.width / size + kWidthSlack &&
               BlockHeight(p.lineSpacing) <= p.height / size + kWidthSlack;
    };
    float widest = 0.0f;
    if (p.autoSize && !fits(px, widest)) {
        // The largest size that fits, never below the floor.
        float lo = std::min(p.minFontPx, px), hi = px;
        if (p.wholeSizes) {
            // The asked size has already failed. Asking for 36 with a floor of 18 searches 18 to
            // 35, starting at 26: if that fits, 27 to 35 is next, otherwise 18 to 25.
            int low = std::max(1, static_cast<int>(std::ceil(lo))),
                high = static_cast<int>(std::floor(hi)) - 1;
            // If no size fits, the lower bound is used and the text runs over its box.
            int best = low;
            while (low <= high) {
                const int mid = (low + high) / 2;
                if (fits(static_cast<float>(mid), widest)) {
                    best = mid;
                    low = mid + 1;
                } else {
                    high = mid - 1;
                }
            }
            px = static_cast<float>(best);
        } else {
            // Twelve halvings narrow a range of 18 units to 18 / 4096, about 0.004. lo moves only
            // to sizes that fitted, so it is the one to keep.
            for (int it = 0; it < 12; ++it) {
                const float mid = 0.5f * (lo + hi);
                (fits(mid, widest) ? lo : hi) = mid;
            }
            px = lo;
        }
        // The last probe may have been a size that was rejected, so the lines are broken once more
        // for the chosen one.
        fits(px, widest);
    } else if (!p.autoSize) {
        widest = BreakLines(p.wrap, p.width / px);
    }

    const FaceMetrics& m = faces_.metrics(FontFaces::Regular);
    const float blockHeight = BlockHeight(p.lineSpacing) * px;
    const float lineAdvance = m.lineHeight * p.lineSpacing * px;
    // y grows upwards, so the block is placed by its top edge. In a box 100 high, a centred block
    // of 40 has its top at 70 and its bottom at 30.
    float blockTop = 0.5f * (p.height + blockHeight);
    if (AlignTop(p.align))
        blockTop = p.height;
    else if (AlignBottom(p.align))
        blockTop = blockHeight;
    const FaceMetrics& under = m;
    const float underThickness = std::max(under.underlineThickness * px, 1.0f);
    // The metric gives the centre of the stroke, while items are placed by their lower edge. At
    // size 36 with the default metrics this is -3.6 - 0.9 = -4.5.
    const float underOffset = under.underlinePosition * px - 0.5f * underThickness;

    float baseline = blockTop - m.ascender * px;
    for (const Line& line : lines_) {
        // Centred unless one of the side alignments below replaces it. line.width is in em and
        // needs px to match the box.
        float pen = 0.5f * (p.width - line.width * px);
        if (AlignLeft(p.align))
            pen = 0.0f;
        else if (AlignRight(p.align))
            pen = p.width - line.width * px;

        // An underline runs over neighbouring characters of one colour.
        int stroke = -1;  // index of the open underline
        for (int k = line.begin; k < line.end; ++k) {
            const Char& c = chars_[k];
            const TextStyle& style = runs[c.run].style;
            const float advance = c.advance * px;
            if (c.kind == Char::Glyph) {
                LaidItem item;
                item.kind = LaidItem::Glyph;
                item.face = c.face;
                item.index = c.index;
                item.hasColor = style.hasColor;
                item.rgba = style.rgba;
                item.x = pen;
                item.y = baseline;
                out.items.push_back(item);
            } else if (c.kind == Char::Icon) {
                LaidItem item;
                item.kind = LaidItem::Icon;
                item.index = c.index;
                item.hasColor = style.hasColor;
                item.rgba = style.rgba;
                item.x = pen;
                // The icon's lower edge sits on the descender, so the square spans the same height
                // as the text beside it.
                item.y = baseline + m.descender * px;
                item.w = item.h = advance;
                out.items.push_back(item);
            }
            if (style.underline) {
                // The open underline is remembered by index and fetched anew for each character,
                // because push_back may move the items.
                LaidItem* open =
                    stroke >= 0 ? &out.items[static_cast<std::size_t>(stroke)] : nullptr;
                if (open && open->hasColor == style.hasColor && open->rgba == style.rgba &&
                    std::abs(open->x + open->w - pen) < 0.01f) {
                    // Blanks produce no item of their own but still pass through here, so an
                    // underline continues across the gap between words.
                    open->w += advance;
                } else {
                    LaidItem item;
                    item.kind = LaidItem::Underline;
                    item.hasColor = style.hasColor;
                    item.rgba = style.rgba;
                    item.x = pen;
                    item.y = baseline + underOffset;
                    item.w = advance;
                    item.h = underThickness;
                    stroke = static_cast<int>(out.items.size());
                    out.items.push_back(item);
                }
            } else {
                // A character without underline closes the stroke, and the next underlined one
                // starts a new item.
                stroke = -1;
            }
            pen += advance;
        }
        // Empty lines place nothing but still move the baseline down, which keeps the space of
        // consecutive line breaks.
        baseline -= lineAdvance;
    }
    out.fontPx = px;
    out.size = glm::vec2(widest * px, blockHeight);
    out.lineCount = static_cast<int>(lines_.size());
}

}  // namespace sk
