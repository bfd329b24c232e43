/*
 * Checks the rich text parser by comparing the runs it returns with runs written out by hand.
 * Short builders make the expected runs, a table pairs source strings with their run lists, and
 * one test walks that table. Further tests cover plain text extraction, the nesting cap and very
 * long inputs. On a failed comparison gtest finds the run printer by argument-dependent lookup, so
 * it has to stay in the namespace of TextRun.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "engine/ui/RichText.h"

namespace sk {

// Readable failure output: T"text"{w700 u #ff0000ff}, S3{...}, BR{...}.
static void PrintTo(const TextRun& run, std::ostream* os) {
    switch (run.kind) {
        case TextRun::Text: {
            *os << "T\"";
            // Read as unsigned char so that bytes from 0x80 up stay positive. With a signed char
            // 0xD0 would be -48 and print as ffffffd0 rather than d0.
            for (unsigned char c : run.text) {
                if (c >= 0x20 && c < 0x7F)
                    *os << c;
                else
                    *os << "\\x" << std::hex << static_cast<int>(c) << std::dec;
            }
            *os << '"';
            break;
        }
        case TextRun::Sprite:
            *os << 'S' << run.sprite;
            break;
        case TextRun::LineBreak:
            *os << "BR";
            break;
    }
    *os << "{w" << run.style.weight << (run.style.underline ? " u" : "");
    // Leading zeros are not printed, so 0x0000FFFF shows as #ffff. The stream goes back to decimal
    // because the next run's weight is written to it.
    if (run.style.hasColor) *os << " #" << std::hex << run.style.rgba << std::dec;
    *os << '}';
}

namespace {

// An absent rgba leaves hasColor at its default, which keeps "no colour" distinct from a colour
// whose value is 0. Red is the top byte, alpha the lowest.
TextStyle Style(int weight = kPlainWeight, bool underline = false,
                std::optional<std::uint32_t> rgba = std::nullopt) {
    TextStyle s;
    s.weight = weight;
    s.underline = underline;
    if (rgba) {
        s.hasColor = true;
        s.rgba = *rgba;
    }
    return s;
}

const TextStyle kPlain = Style();
const TextStyle kBold = Style(kBoldWeight);
const TextStyle kUnder = Style(kPlainWeight, true);

TextRun T(std::string text, TextStyle style = kPlain) {
    TextRun r;
    r.text = std::move(text);
    r.style = style;
    return r;
}
TextRun Sp(int index, TextStyle style = kPlain) {
    TextRun r;
    r.kind = TextRun::Sprite;
    r.sprite = index;
    r.style = style;
    return r;
}
TextRun Br(TextStyle style = kPlain) {
    TextRun r;
    r.kind = TextRun::LineBreak;
    r.style = style;
    return r;
}

// The source is a std::string so that a row can hold NUL bytes, given with the s suffix; a plain
// literal would be cut at its first NUL.
struct Case {
    const char* name;
    std::string source;
    std::vector<TextRun> runs;
};

using namespace std::string_literals;

const std::vector<Case>& Cases() {
    // Openers and closers need not pair up as a tree. Where bold closes before the underline
    // inside it, x is 700 and underlined, y only underlined, z plain. Neighbouring text of equal
    // style is expected as one run, hence "xy" where a weight outlives the bold around it. Short
    // colours double each digit and get full alpha, so #f80 gives 0xFF8800FF. The literals 400 and
    // 700 must match kPlainWeight and kBoldWeight.
    static const std::vector<Case> cases = {
        {"empty", "", {}},
        {"plain", "Ana Kovac", {T("Ana Kovac")}},
        {"bold surname", "Ana <b>Kovac</b>", {T("Ana "), T("Kovac", kBold)}},
        {"weight surname",
         "Ana <font-weight=800>Kovac</font-weight>!",
         {T("Ana "), T("Kovac", Style(800)), T("!")}},
        {"unclosed at end just ends",
         "Ana <font-weight=800>Kovac",
         {T("Ana "), T("Kovac", Style(800))}},
        {"nesting",
         "<b>a<u>b<color=#ff0000>c</color>d</u>e</b>f",
         {T("a", kBold), T("b", Style(700, true)), T("c", Style(700, true, 0xFF0000FF)),
          T("d", Style(700, true)), T("e", kBold), T("f")}},
        {"closer ends innermost of its kind only",
         "<b><u>x</b>y</u>z",
         {T("x", Style(700, true)), T("y", kUnder), T("z")}},
        {"innermost weight wins",
         "<font-weight=300>a<b>b</b>c</font-weight>d",
         {T("a", Style(300)), T("b", kBold), T("c", Style(300)), T("d")}},
        {"weight inside bold outlives the bold",
         "<b><font-weight=200>x</b>y</font-weight>z",
         {T("xy", Style(200)), T("z")}},
        {"weight bounds",
         "<font-weight=100>a<font-weight=900>b",
         {T("a", Style(100)), T("b", Style(900))}},
        {"colour #RGB", "<color=#f80>x", {T("x", Style(400, false, 0xFF8800FF))}},
        {"colour #RRGGBB", "<color=#12aBcD>x", {T("x", Style(400, false, 0x12ABCDFF))}},
        {"colour #RRGGBBAA", "<color=#11223344>x", {T("x", Style(400, false, 0x11223344))}},
        {"nested colours restore",
         "<color=#f00>a<color=#00f>b</color>c</color>d",
         {T("a", Style(400, false, 0xFF0000FF)), T("b", Style(400, false, 0x0000FFFF)),
          T("c", Style(400, false, 0xFF0000FF)), T("d")}},
        {"sprite then text", "<sprite=1>  250", {Sp(1), T("  250")}},
        {"sprites back to back", "<sprite=0><sprite=12><sprite=007>", {Sp(0), Sp(12), Sp(7)}},
        {"sprite takes the style",
         "<color=#fff>a<sprite=3>b",
         {T("a", Style(400, false, 0xFFFFFFFF)), Sp(3, Style(400, false, 0xFFFFFFFF)),
          T("b", Style(400, false, 0xFFFFFFFF))}},
        {"breaks", "a\nb<br>c\n\n", {T("a"), Br(), T("b"), Br(), T("c"), Br(), Br()}},
        {"break keeps style", "<b>a\nb</b>", {T("a", kBold), Br(kBold), T("b", kBold)}},
        {"equal styles merge", "a<b></b>b<u>c</u><u>d</u>", {T("ab"), T("cd", kUnder)}},
        {"Cyrillic", "Привет <b>мир</b>!", {T("Привет "), T("мир", kBold), T("!")}},
        {"NUL bytes", "a\0<b>b\0</b>\0"s, {T("a\0"s), T("b\0"s, kBold), T("\0"s)}},
        {"invalid UTF-8 passes through",
         "\xff\xfe<b>\xd0</b>\x80",
         {T("\xff\xfe"), T("\xd0", kBold), T("\x80")}},

        // Everything below is not markup and must come out byte for byte.
        {"unknown tag", "<foo>x</foo>", {T("<foo>x</foo>")}},
        {"closer without opener",
         "a</b>b</color></u></font-weight>",
         {T("a</b>b</color></u></font-weight>")}},
        {"closer of another kind", "<b>a</u>b", {T("a</u>b", kBold)}},
        {"named colour", "<color=red>x</color>", {T("<color=red>x</color>")}},
        {"bad colours",
         "<color=#12345><color=#ggg><color=#><color=><color=#1234567890>",
         {T("<color=#12345><color=#ggg><color=#><color=><color=#1234567890>")}},
        {"bad weights",
         "<font-weight=50><font-weight=1000><font-weight=abc><font-weight=-400>",
         {T("<font-weight=50><font-weight=1000><font-weight=abc><font-weight=-400>")}},
        {"bad sprites",
         "<sprite=x><sprite=><sprite=-1><sprite=1234567890><sprite>",
         {T("<sprite=x><sprite=><sprite=-1><sprite=1234567890><sprite>")}},
        {"blanks and case are not forgiven",
         "<b >< b><B><BR><color = #fff>",
         {T("<b >< b><B><BR><color = #fff>")}},
        {"unfinished tag at end", "a<b", {T("a<b")}},
        {"lone brackets", "a < b > c <", {T("a < b > c <")}},
        {"stray bracket before a tag", "<<b>>", {T("<"), T(">", kBold)}},
        {"tag split by a break", "<b\n>x", {T("<b"), Br(), T(">x")}},
        {"Cyrillic inside a bad tag", "<color=#ЖЖЖ>да", {T("<color=#ЖЖЖ>да")}},
    };
    return cases;
}

TEST(RichTextTest, ParsesTable) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseRichText(c.source), c.runs);
    }
}

TEST(RichTextTest, PlainTextDropsTagsAndSpritesAndKeepsBreaks) {
    EXPECT_EQ(PlainText("<sprite=1> <b>Ana</b><br>Kovač\n<foo>"), " Ana\nKovač\n<foo>");
    // The s suffix keeps the length at 3; without it the argument would end after the a and the
    // NUL would go untested.
    EXPECT_EQ(PlainText("a\0b"s), "a\0b"s);
    EXPECT_EQ(PlainText(""), "");
}

// Past the depth cap, openers are shown as text; their closers then find nothing to close
// and are shown too, with the style already back to plain.
TEST(RichTextTest, NestingDepthIsCapped) {
    std::string opens, closes, extraOpens, extraCloses;
    for (int i = 0; i < kMaxRichTextDepth + 8; ++i) {
        opens += "<u>";
        closes += "</u>";
        // The eight openers and closers past the cap make 24 and 32 bytes of text. The closers
        // that match real openers come first and leave no text, so they only separate the
        // underlined run from the plain one.
        if (i >= kMaxRichTextDepth) {
            extraOpens += "<u>";
            extraCloses += "</u>";
        }
    }
    EXPECT_EQ(ParseRichText(opens + "x" + closes),
              (std::vector<TextRun>{T(extraOpens + "x", kUnder), T(extraCloses)}));
}

TEST(RichTextTest, LongHostileInputsStayText) {
    // A scan that ran on to the end from each bracket would take about 200000 * 200000 / 2, or 20
    // billion, steps. No time limit is asserted, so that would show only as a very slow test.
    const std::string brackets(200000, '<');
    EXPECT_EQ(ParseRichText(brackets), std::vector<TextRun>{T(brackets)});

    // A bracket run that ends in a real tag: only the last '<' belongs to it.
    EXPECT_EQ(ParseRichText(brackets + "b>x"),
              (std::vector<TextRun>{T(brackets.substr(1)), T("x", kBold)}));

    std::string bolds;
    for (int i = 0; i < 50000; ++i) bolds += "<b>";
    std::vector<TextRun> runs = ParseRichText(bolds + "x");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].style, kBold);
    // Openers up to the cap vanish into the style, each one beyond it stays as 3 bytes of text,
    // and the x adds 1. With a cap of 100 that would be 49900 * 3 + 1 = 149701.
    EXPECT_EQ(runs[0].text.size(), (50000 - kMaxRichTextDepth) * 3 + 1);

    std::string nearlyTags;
    // Three tag beginnings, each cut off by the next bracket and none ever closed: 38 bytes, 20000
    // times over, must come back unchanged.
    for (int i = 0; i < 20000; ++i) nearlyTags += "<color=#12345<font-weight=9000<sprite=";
    EXPECT_EQ(PlainText(nearlyTags), nearlyTags);
}

}  // namespace
}  // namespace sk
