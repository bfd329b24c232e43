// Text layout against the real faces: wrapping, breaks, shrinking, icons, underlines.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/desktop/ui/FontFaces.h"
#include "engine/platform/desktop/ui/TextLayout.h"
#include "engine/platform/desktop/ui/UiRenderer.h"
#include "engine/ui/RichText.h"

namespace sk {
namespace {

// Lays out rich text with the installed faces and checks line counts, sizes and the placed items.
// Lay parses the text and builds a layout in a box; Width measures the same kind of text without a
// box. The tests take their box widths from Width, so they hold without fixed numbers for a font's
// metrics. The fixture skips when the regular face is missing.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FontFaces::Shared().loaded(FontFaces::Regular))
            GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    TextLayoutResult Lay(const std::string& text, TextLayoutParams p) {
        TextLayoutResult out;
        layout.Build(ParseRichText(text), p, out);
        return out;
    }
    // Leaves alignment, wrapping and automatic sizing at their defaults; tests change those on the
    // returned copy.
    static TextLayoutParams Box(float w, float h, float px = 20.0f) {
        TextLayoutParams p;
        p.fontPx = px;
        p.width = w;
        p.height = h;
        return p;
    }
    float Width(const std::string& text, float px = 20.0f) {
        return layout.Measure(ParseRichText(text), px).x;
    }
    TextLayout layout{FontFaces::Shared()};
};

TEST_F(TextLayoutTest, WrapsAtBlanksWithinTheWidth) {
    const float word = Width("alpha");
    const float two = Width("abcd abcd");
    // The box holds two words plus one pixel to spare, so four equal words fall into two lines.
    TextLayoutResult r = Lay("abcd abcd abcd abcd", Box(two + 1.0f, 500));
    EXPECT_EQ(r.lineCount, 2);
    EXPECT_LE(r.size.x, two + 1.0f);
    for (const LaidItem& item : r.items) EXPECT_LE(item.x, two + 1.0f);

    TextLayoutParams p = Box(word * 0.5f, 500);
    r = Lay("alpha", p);  // one word wider than the box breaks inside
    EXPECT_GE(r.lineCount, 2);
    EXPECT_LE(r.size.x, word * 0.5f + 0.01f);

    p = Box(10, 500);
    // Without wrapping the width of 10 has no effect on the line count.
    p.wrap = false;
    EXPECT_EQ(Lay("alpha beta gamma", p).lineCount, 1);
    // A tag and a newline character both end a line, which makes three.
    EXPECT_EQ(Lay("a<br>b\nc", Box(500, 500)).lineCount, 3);
    EXPECT_EQ(Lay("a\n\nb", Box(500, 500)).lineCount, 3);  // an empty line keeps its place
}

TEST_F(TextLayoutTest, TrailingBlanksDoNotCountAndLeadingOnesDo) {
    EXPECT_FLOAT_EQ(Width("ab   "), Width("ab"));
    EXPECT_GT(Width("  ab"), Width("ab"));
    // A wrapped line does not start with the blank it broke at.
    const float two = Width("alpha beta");
    TextLayoutParams p = Box(two + 1.0f, 500);
    p.align = Label::Align::TopLeft;
    TextLayoutResult r = Lay("alpha beta gamma", p);
    ASSERT_EQ(r.lineCount, 2);
    // Nine letters and five make 14, so blanks produce no items and item 9 is the g of gamma.
    ASSERT_EQ(r.items.size(), 14u);  // "alphabeta" on the first line, "gamma" on the second
    EXPECT_FLOAT_EQ(r.items[9].x, 0.0f);
    // Heights grow upwards, so the second line has the smaller y.
    EXPECT_LT(r.items[9].y, r.items[0].y);
}

TEST_F(TextLayoutTest, SizesScaleExactlyAndLineSpacingAddsHeight) {
    const auto runs = ParseRichText("Scale me<br>twice");
    const glm::vec2 small = layout.Measure(runs, 10.0f), big = layout.Measure(runs, 40.0f);
    // From 10 to 40 pixels is a factor of 4. Rounding letter widths to whole pixels at either size
    // would break the match.
    EXPECT_NEAR(big.x, small.x * 4.0f, 1e-3f);
    EXPECT_NEAR(big.y, small.y * 4.0f, 1e-3f);
    const glm::vec2 spaced = layout.Measure(runs, 10.0f, false, 0.0f, 2.0f);
    const FaceMetrics& m = FontFaces::Shared().metrics(FontFaces::Regular);
    // Two lines have one gap between them, so the wider spacing adds just one line height, here 10
    // times the face's value.
    EXPECT_NEAR(spaced.y - small.y, m.lineHeight * 10.0f, 1e-3f);
    EXPECT_GT(layout.Measure(runs, 10.0f, true).x, small.x);  // bold is wider
    EXPECT_NEAR(UiRenderer::MeasureText("Scale me<br>twice", 40.0f).x, big.x, 1e-3f);
}

TEST_F(TextLayoutTest, AutoSizeShrinksToTheLargestSizeThatFits) {
    const std::string text = "Shrink this text to fit";
    const float full = Width(text, 40.0f);
    // Widths grow in step with the font size, so half of the width at 40 pixels is just enough for
    // 20.
    TextLayoutParams p = Box(full / 2.0f, 100.0f, 40.0f);
    p.wrap = false;
    p.autoSize = true;
    p.minFontPx = 5.0f;
    // Restricts the search to whole sizes, which is why the result can be compared exactly.
    p.wholeSizes = true;
    TextLayoutResult r = Lay(text, p);
    EXPECT_EQ(r.fontPx, 20.0f);
    EXPECT_LE(r.size.x, p.width);

    p.minFontPx = 30.0f;  // never below the floor, even when it does not fit
    EXPECT_EQ(Lay(text, p).fontPx, 30.0f);

    p.autoSize = false;
    EXPECT_EQ(Lay(text, p).fontPx, 40.0f);

    // Wrapping: fits the height too.
    p = Box(full / 2.0f, 40.0f * 1.2f, 40.0f);
    // The parameters were made anew, so wrapping is back at its default and sizes need not be
    // whole. A height of 48 cannot hold the two or more lines that this width needs at 40 pixels.
    p.autoSize = true;
    p.minFontPx = 5.0f;
    r = Lay(text, p);
    EXPECT_LT(r.fontPx, 40.0f);
    EXPECT_LE(r.size.y, p.height);
    EXPECT_LE(r.size.x, p.width);
}

TEST_F(TextLayoutTest, IconsAreSquaresOfTheLineHeight) {
    const FaceMetrics& m = FontFaces::Shared().metrics(FontFaces::Regular);
    TextLayoutParams p = Box(500, 500, 30.0f);
    p.align = Label::Align::BottomLeft;
    TextLayoutResult r = Lay("<sprite=3>x", p);
    ASSERT_EQ(r.items.size(), 2u);
    EXPECT_EQ(r.items[0].kind, LaidItem::Icon);
    EXPECT_EQ(r.items[0].index, 3u);
    // The descender is negative, so subtracting it gives the full height from the lowest to the
    // highest point.
    EXPECT_NEAR(r.items[0].w, (m.ascender - m.descender) * 30.0f, 1e-3f);
    EXPECT_NEAR(r.items[0].y, 0.0f, 1e-3f);  // bottom-aligned: the square sits on the box's floor
    EXPECT_NEAR(r.items[1].x, r.items[0].w, 1e-3f);
}

TEST_F(TextLayoutTest, UnderlineSpansItsRunAndRunsKeepTheirStyle) {
    TextLayoutParams p = Box(500, 500);
    TextLayoutResult r = Lay("<u>ab <color=#FF0000>cd</color></u> e", p);
    std::vector<LaidItem> strokes;
    // Underlines share the item list with the glyphs, so they are picked out by kind.
    for (const LaidItem& item : r.items)
        if (item.kind == LaidItem::Underline) strokes.push_back(item);
    ASSERT_EQ(strokes.size(), 2u);                                 // one per colour
    // A trailing blank is not measured, so the width of "ab" with its blank is found by taking c
    // away from "ab c".
    EXPECT_NEAR(strokes[0].w, Width("ab c") - Width("c"), 1e-3f);  // the blank is underlined too
    EXPECT_NEAR(strokes[1].w, Width("cd"), 1e-3f);
    EXPECT_TRUE(strokes[1].hasColor);
    // Red sits in the highest byte and alpha in the lowest, so FF0000 without a given alpha
    // becomes opaque.
    EXPECT_EQ(strokes[1].rgba, 0xFF0000FFu);
    EXPECT_GE(strokes[0].h, 1.0f);
    EXPECT_LT(strokes[0].y, r.items[0].y);  // below the baseline

    r = Lay("a<b>b</b><font-weight=600>c</font-weight><font-weight=500>d</font-weight>", p);
    ASSERT_EQ(r.items.size(), 4u);
    EXPECT_EQ(r.items[0].face, FontFaces::Regular);
    // Asks for the usable face rather than assuming bold, so the check follows the choice that
    // FontFaces makes. Weight 600 counts as bold and 500 does not.
    EXPECT_EQ(r.items[1].face, FontFaces::Shared().Usable(FontFaces::Bold));
    EXPECT_EQ(r.items[2].face, FontFaces::Shared().Usable(FontFaces::Bold));
    EXPECT_EQ(r.items[3].face, FontFaces::Regular);
    // Bold set for the whole text applies to runs without any tag.
    p.bold = true;
    EXPECT_EQ(Lay("a", p).items[0].face, FontFaces::Shared().Usable(FontFaces::Bold));
}

TEST_F(TextLayoutTest, FacesCoverLatinAndCyrillic) {
    FontFaces& faces = FontFaces::Shared();
    for (int f : {FontFaces::Regular, FontFaces::Bold}) {
        for (char32_t cp : {U'A', U'z', U'é', U'Ж', U'щ', U'Ё', U'Ï'})
            EXPECT_TRUE(faces.Covers(f, cp)) << int(cp);
        EXPECT_FALSE(faces.Covers(f, 0x10FFFD));
        // What the face lacks draws like malformed text.
        EXPECT_EQ(faces.Char(f, 0x10FFFD).glyph, faces.Char(f, 0xFFFD).glyph);
    }
    EXPECT_TRUE(faces.loaded(FontFaces::Bold));
    // Different files show that bold is a face of its own and not the regular one again.
    EXPECT_NE(faces.file(FontFaces::Regular), faces.file(FontFaces::Bold));
}

}  // namespace
}  // namespace sk
