/*
 * Checks that the cup and racket part catalogues load with the right values and that a bad line
 * gives an exact fault text. The loader and the parsers return their fault as a string, where an
 * empty one means success. The fault cases edit the real cup text in memory through CupsWith and
 * hand it to ParseCups, so the expected line numbers follow the shipped file. The last test boots
 * the game state and looks for the same kind of values in its tables.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "game/state/Catalogues.h"
#include "tests/game/state/StateFixture.h"

namespace sk::test {

namespace {

// The shipped cup file with one line replaced.
std::string CupsWith(const std::string& from, const std::string& to) {
    Engine engine{EngineConfig{}};
    std::string text = *engine.resources.LoadText(CUPS_PATH);
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Replacing at npos would throw, so a text that is not found only records a failure and the
    // file goes on unchanged.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(Catalogues, ShippedFilesHoldTheGamesValues) {
    Engine engine{EngineConfig{}};
    Catalogues c;
    ASSERT_EQ(LoadCatalogues(engine.resources, c), "");
    EXPECT_EQ(c.cups[2].title, "CAPE TOWN");
    EXPECT_EQ(c.cups[2].court, 2);
    EXPECT_EQ(c.cups[2].entry, 250);
    EXPECT_EQ(c.cups[13].prize, 1175000);
    EXPECT_EQ(c.cups[15].matchLost, 5000);
    EXPECT_EQ(c.cups[11].tier, 2);
    EXPECT_EQ(c.parts[0][6].name, "Slam");
    EXPECT_EQ(c.parts[0][6].price, 1100000);
    EXPECT_EQ(c.parts[1][6].stats, (std::array<int, 4>{20, 18, 14, 16}));
    EXPECT_EQ(c.parts[3][5].price, 138200);
    EXPECT_EQ(c.parts[2][3].stats, (std::array<int, 4>{0, 8, 4, 4}));
}

TEST(Catalogues, FaultsNameTheFileLineAndItem) {
    struct Case {
        std::string from, to, fault;
    };
    const Case cases[] = {
        {"cup3 = LOS ANGELES, 3, 0, 350,", "cup3 = LOS ANGELES, 3, 0, 35O,",
         "config/Cups.txt:8: cup3 \"LOS ANGELES\": entry \"35O\" is not a whole number"},
        {"cup5 = ATHENS, 1, 1,", "cup5 = ATHENS, 7, 1,",
         "config/Cups.txt:10: cup5 \"ATHENS\": court 7 is outside 0..3"},
        {"cup9 = MADRID, 1, 2,", "cup9 = MADRID, 1, 1,",
         "config/Cups.txt:14: cup9 \"MADRID\": tier 1 should be 2"},
        {"cup0 = PANAMA, 0, 0, 200, 2500, 200, 20", "cup0 = PANAMA, 0, 0, 200, 2500, 200",
         "config/Cups.txt:5: cup0 = \"PANAMA, 0, 0, 200, 2500, 200\" has 6 fields, wants 7"},
        {"cup12 = AUSTRALIA", "cupl2 = AUSTRALIA", "config/Cups.txt: cup12 is missing"},
    };
    for (const Case& c : cases) {
        Catalogues out;
        EXPECT_EQ(ParseCups(CupsWith(c.from, c.to), CUPS_PATH, out), c.fault) << c.to;
    }
    Catalogues out;
    // The new line pushes cup15 down and takes its place, 5 + 15 = 20.
    EXPECT_EQ(
        ParseCups(CupsWith("cup15 =", "cup16 = X, 0, 3, 1, 1, 1, 1\ncup15 ="), CUPS_PATH, out),
        "config/Cups.txt:20: \"cup16\" is not an item of this catalogue");
    const std::string parts = "frame0 = Basic, 0, 0, 0, 0\n";
    EXPECT_EQ(ParseRacketParts(parts, RACKET_PARTS_PATH, out),
              "config/RacketParts.txt:1: frame0 = \"Basic, 0, 0, 0, 0\" has 5 fields, wants 6");
}

// Start-up takes the table and the shop's prices and stats from the files.
TEST_F(StateTest, StartUpUsesTheCatalogues) {
    CommonScript& cmn = Boot();
    EXPECT_EQ(cmn.cupData[7].Title, "CINCINATTI");
    EXPECT_EQ(cmn.cupData[7].Prize, 35700);
    EXPECT_EQ(cmn.framePrice[1], 1900);
    EXPECT_EQ(cmn.dampenerPrice[6], 950000);
    EXPECT_EQ(CommonScript::strStringsType[4], "Braided");
    EXPECT_EQ(CommonScript::frameStats[5], (std::array<int, 4>{10, 12, 12, 10}));
}

}  // namespace sk::test
