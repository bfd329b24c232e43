// The court files' reader, and the court data read through it: entries, comments, faults
// that name the file and the key or line, and broken entries keeping their defaults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/templates/CourtData.h"
#include "game/templates/CourtFile.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Looks for the part anywhere in a fault, so callers can leave out the wording that follows the
// file, line and key. An empty list gives false.
bool Names(const std::vector<std::string>& faults, const std::string& part) {
    for (const auto& f : faults)
        if (f.find(part) != std::string::npos) return true;
    return false;
}

// Keys and values lose their surrounding blanks, tabs and carriage returns. A line splits at its
// first equals sign, so "a = b = c" has the value "b = c", and an empty value still counts as an
// entry. A line without an equals sign becomes a fault and reading goes on with the next one.
TEST(CourtFile, ReadsTrimmedEntriesAndNamesTheLinesItCannot) {
    std::vector<std::string> faults;
    // The reader appends to this vector and doesn't keep a list of its own, so the test can clear
    // it between reads.
    CourtFile file("courts/Test.txt", faults);
    Entries got;
    file.ReadText(
        "# a comment = not an entry\r\n"
        "\n"
        "  Key\t=  1, 2 \r\n"
        "   # indented comment\n"
        "no equals sign\n"
        "empty =\n"
        "a = b = c\n",
        [&](const std::string& k, const std::string& v) { got.emplace_back(k, v); });
    const Entries want = {{"Key", "1, 2"}, {"empty", ""}, {"a", "b = c"}};
    EXPECT_EQ(got, want);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "courts/Test.txt:5: \"no equals sign\" is not key = value");

    // No entry is being read at this point, so the fault carries the file and the key but no line
    // number.
    file.Bad("Key", "expected one number");
    EXPECT_EQ(faults.back(), "courts/Test.txt: Key: expected one number");

    // While an entry is read its faults name its line; garbage is escaped, never echoed raw.
    faults.clear();
    file.ReadText("\n\nKey = x\n\x1b[2J\xff junk\nbad\x07key = 1\n",
                  [&](const std::string& k, const std::string&) { file.Bad(k, "unusable"); });
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "courts/Test.txt:3: Key: unusable",
                          "courts/Test.txt:4: \"\\x1B[2J\\xFF junk\" is not key = value",
                          "courts/Test.txt:5: \"bad\\x07key\": unusable"}));

    // A missing file gives false and one fault, and the callback must never run.
    Resources nowhere;
    nowhere.SetRoot((fs::temp_directory_path() / "skorvell_no_such_folder").string());
    EXPECT_FALSE(file.Read(nowhere, [](const std::string&, const std::string&) {
        ADD_FAILURE() << "an entry from a missing file";
    }));
    EXPECT_EQ(faults.back(), "courts/Test.txt: missing");
}

// The text must hold exactly the asked number of finite values with nothing left over: "1.5m"
// fails on its last letter, and "1, , 3" fails because an empty place isn't taken as zero.
TEST(CourtFile, NumbersAreWholeAndFinite) {
    struct Case {
        const char* text;
        std::size_t count;
        bool ok;
    };
    const Case cases[] = {
        {"1.5", 1, true},         {"-2e1", 1, true},     {"", 1, false},
        {"1.5m", 1, false},       {"inf", 1, false},     {"nan", 1, false},
        {" 1 , -2 ,3 ", 3, true}, {"1, 2", 3, false},    {"1, 2, 3, 4", 3, false},
        {"1, , 3", 3, false},     {"1, x, 3", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The 9 is a marker. On success it is replaced, not added to; on failure it must survive,
        // which is what lets a caller pass in a default and keep it.
        std::vector<float> v = {9.0f};
        EXPECT_EQ(CourtFile::Numbers(c.text, c.count, v), c.ok);
        if (c.ok)
            EXPECT_EQ(v.size(), c.count);
        else
            EXPECT_EQ(v, std::vector<float>{9.0f});  // left as it was
    }
    float x = 7.0f;
    EXPECT_TRUE(CourtFile::Number("-2e1", x));
    EXPECT_FLOAT_EQ(x, -20.0f);
    // Two numbers are refused where one is expected, and x keeps the -20 from the call before.
    EXPECT_FALSE(CourtFile::Number("3 4", x));
    EXPECT_FLOAT_EQ(x, -20.0f);
}

TEST(CourtData, TheShippedFilesReadWithoutFaults) {
    Engine engine;
    const CourtData d = CourtData::Read(engine.resources);
    // The message is evaluated only when the check fails, so front() isn't called on an empty
    // list.
    EXPECT_TRUE(d.faults.empty()) << d.faults.front();
    // 11.885 m is half the length of a tennis court, 23.77 m, measured from the net.
    EXPECT_FLOAT_EQ(d.Marker("BaseLine2").z, 11.885f);
}

// One good line stands among five bad ones. Each bad line must leave its own default in place
// without spoiling the rest of the file.
TEST(CourtData, ABrokenEntryKeepsItsDefaultAndIsNamed) {
    const fs::path dir =
        fs::temp_directory_path() / ("skorvell_court_data_" + std::to_string(::getpid()));
    fs::create_directories(dir / "courts");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before it is read.
    std::ofstream(dir / "courts" / "Markers.txt") << "BaseLine2 = 0, 0, 12.5\n"
                                                     "ServiceLine2 = 0, 0\n"
                                                     "NetPostHeight = tall\n"
                                                     "CourtBounds1 = -10, -18, 0, 36\n"
                                                     "Pole = 1, 2, 3\n"
                                                     "no equals sign\n";
    // No colours file at all: every colour stays built in.
    Resources resources;
    resources.SetRoot(dir.string());
    const CourtData d = CourtData::Read(resources);
    const CourtData defaults = CourtData::Defaults();
    // The data has been read into d by now, so the folder can go before the checks.
    fs::remove_all(dir);

    // Five faults come from the markers and one from the missing colours file. The exact count
    // rules out extra faults, which the search below would not notice.
    EXPECT_EQ(d.faults.size(), 6u);
    for (const char* part :
         {"courts/Markers.txt:2: ServiceLine2:", "courts/Markers.txt:3: NetPostHeight:",
          "courts/Markers.txt:4: CourtBounds1:", "courts/Markers.txt:5: Pole:",
          "courts/Markers.txt:6: \"no equals sign\"", "courts/Colors.txt: missing"})
        EXPECT_TRUE(Names(d.faults, part)) << part;
    EXPECT_FLOAT_EQ(d.Marker("BaseLine2").z, 12.5f);  // the good entry still counts
    EXPECT_EQ(d.Marker("ServiceLine2"), defaults.Marker("ServiceLine2"));
    EXPECT_FLOAT_EQ(d.netPostHeight, defaults.netPostHeight);
    // CourtBounds1 gives four proper numbers, but its width is 0, so it is refused for its meaning
    // and not its form.
    EXPECT_FLOAT_EQ(d.courtBounds[1].width, defaults.courtBounds[1].width);
    // The colours come from the missing file, so the surface must equal the built-in one.
    EXPECT_EQ(d.surface, defaults.surface);
}

}  // namespace
}  // namespace sk
