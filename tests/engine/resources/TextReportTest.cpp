// Resource errors name the line, and what they quote from a damaged file is made safe.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/resources/TextReport.h"

namespace sk {
namespace {

TEST(TextReportTest, PlacesAndQuotes) {
    const std::string text = "ab\ncd\n\nefg";
    EXPECT_EQ(LineColumn(text, 0), "line 1, column 1");
    EXPECT_EQ(LineColumn(text, 4), "line 2, column 2");
    EXPECT_EQ(LineColumn(text, 7), "line 4, column 1");
    EXPECT_EQ(LineColumn(text, 999), "line 4, column 4");

    EXPECT_EQ(QuoteForLog("plain = 1"), "\"plain = 1\"");
    EXPECT_EQ(QuoteForLog("a\tb\n\"c\"\\"), "\"a\\tb\\n\\\"c\\\"\\\\\"");
    EXPECT_EQ(QuoteForLog("\x1b[31m\xff\xfe"), "\"\\x1B[31m\\xFF\\xFE\"");
    EXPECT_EQ(QuoteForLog("Привет"), "\"Привет\"");  // whole UTF-8 letters stay
    EXPECT_EQ(QuoteForLog("\xd0"), "\"\\xD0\"");     // half a letter does not
    EXPECT_EQ(QuoteForLog(std::string(100, 'x'), 5), "\"xxxxx...\"");
}

TEST(TextReportTest, AnXmlErrorNamesItsLineAndColumn) {
    std::string error;
    auto ctl = AnimatorController::Parse("<controller>\n  <layer name=\"L\">\n  <oops\n",
                                         "animation/Test.xml", &error);
    EXPECT_EQ(ctl, nullptr);
    EXPECT_EQ(error.rfind("animation/Test.xml: XML error at line ", 0), 0u) << error;
    EXPECT_EQ(error.find("byte"), std::string::npos) << error;
}

}  // namespace
}  // namespace sk
