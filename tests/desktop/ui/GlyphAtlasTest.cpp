// The glyph atlas and the UTF-8 decoder, without a GPU.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/platform/desktop/ui/FontFaces.h"
#include "engine/platform/desktop/ui/GlyphAtlas.h"
#include "engine/platform/desktop/ui/Utf8.h"

namespace sk {
namespace {

// Tests the glyph atlas's one-byte-per-pixel image and the UTF-8 decoder on the CPU. This helper
// copies one slot's rectangle out of the atlas, row by row, so that a glyph can be compared before
// and after the atlas grows. The atlas tests draw glyphs from the installed face and skip without
// it; their small size limits force growth in one and overflow in the other. The decoder test
// needs no face.
std::vector<std::uint8_t> SlotPixels(const GlyphAtlas& atlas, const GlyphSlot& s) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            out.push_back(
                atlas.pixels()[static_cast<std::size_t>(s.y + y) * atlas.size() + s.x + x]);
    return out;
}

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!faces.loaded(FontFaces::Regular)) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    // Turns a character into the face's glyph number, which is what the atlas is asked for
    // together with face and size.
    std::uint32_t Glyph(char32_t cp) { return faces.Char(FontFaces::Regular, cp).glyph; }
    FontFaces& faces = FontFaces::Shared();
};

TEST_F(GlyphAtlasTest, RasterisesEachGlyphOnceAndKeepsItWhenGrowing) {
    // Starts at 64 pixels a side and may grow to 256.
    GlyphAtlas atlas(faces, 64, 256);
    const GlyphSlot* a = atlas.Get(FontFaces::Regular, 24, Glyph(U'A'));
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->width, 5);
    EXPECT_GT(a->top, 10);
    // A copy, because growing changes the row length and so where the slot's bytes lie.
    const std::vector<std::uint8_t> before = SlotPixels(atlas, *a);
    // The same address comes back, and it is used again after the growth below, so stored slots
    // must not move in memory.
    EXPECT_EQ(atlas.Get(FontFaces::Regular, 24, Glyph(U'A')), a);
    EXPECT_EQ(atlas.rasterisedCount(), 1);
    EXPECT_NE(atlas.Get(FontFaces::Regular, 25, Glyph(U'A')), a);  // each size is its own
    EXPECT_EQ(atlas.rasterisedCount(), 2);
    const GlyphSlot* space = atlas.Get(FontFaces::Regular, 24, Glyph(U' '));
    ASSERT_NE(space, nullptr);
    // A blank gets a slot without pixels; null is kept for a glyph that could not be stored.
    EXPECT_EQ(space->width, 0);

    const int generation = atlas.generation();
    for (char32_t cp = U'a'; cp <= U'z'; ++cp)
        ASSERT_NE(atlas.Get(FontFaces::Regular, 24, Glyph(cp)), nullptr);
    EXPECT_GT(atlas.size(), 64);
    EXPECT_NE(atlas.generation(), generation);
    EXPECT_TRUE(atlas.resized());
    EXPECT_EQ(SlotPixels(atlas, *a), before);
    // The opaque block for plain boxes survives too.
    EXPECT_EQ(atlas.pixels()[2 * atlas.size() + 2], 0xFF);
}

TEST_F(GlyphAtlasTest, FullAtlasSaysSoAndStartsAfreshWhenReset) {
    GlyphAtlas atlas(faces, 64, 128);
    int stored = 0;
    // Stops at the first null. Capitals 60 pixels high fill a square of 128 long before the
    // alphabet ends.
    for (char32_t cp = U'A'; cp <= U'Z' && atlas.Get(FontFaces::Regular, 60, Glyph(cp)); ++cp)
        ++stored;
    EXPECT_LT(stored, 26);
    EXPECT_TRUE(atlas.overflowed());
    atlas.Reset();
    // The overflow mark has a call of its own beside Reset.
    atlas.ClearOverflow();
    EXPECT_EQ(atlas.glyphCount(), 0);
    EXPECT_NE(atlas.Get(FontFaces::Regular, 60, Glyph(U'Z')), nullptr);
    EXPECT_FALSE(atlas.overflowed());
    // Reset has to put the opaque block back, or plain boxes would have nothing solid to sample.
    EXPECT_EQ(atlas.pixels()[2 * atlas.size() + 2], 0xFF);
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytesOneByOne) {
    // A good sequence joins the low bits of its bytes: C3 A9 gives 3 times 64 plus 0x29, which is
    // 0xE9. A bad one gives one U+FFFD per byte and decoding goes on at the next byte, so D0
    // followed by A still yields the A.
    struct Case {
        std::string_view text;
        std::vector<char32_t> expected;
    } cases[] = {
        {"Az", {U'A', U'z'}},
        {"\xC3\xA9", {0xE9}},
        {"\xD0\x96", {0x416}},  // Ж
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x8E\xBE", {0x1F3BE}},
        {"\xFF", {0xFFFD}},
        {"\x80"
         "a",
         {0xFFFD, U'a'}},                                        // stray continuation byte
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},                          // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},              // surrogate
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // past U+10FFFF
        {"\xE2\x82", {0xFFFD, 0xFFFD}},                          // cut short
        {"\xD0"
         "A",
         {0xFFFD, U'A'}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        // Next moves this position itself and has to advance on bad bytes too, or the loop would
        // not end.
        std::size_t pos = 0;
        while (pos < c.text.size()) got.push_back(utf8::Next(c.text, pos));
        EXPECT_EQ(got, c.expected) << "input of " << c.text.size() << " bytes";
    }
}

}  // namespace
}  // namespace sk
