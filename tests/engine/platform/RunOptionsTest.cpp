// The command line: one rule for numbers, and every word that is not right is an error
// with exit code 2 before anything starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Numbers.h"
#include "engine/platform/RunOptions.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

// Feeds tables of good and bad words to the number parsers and to the option parser, then runs the
// built game itself where its path is defined. Parse turns a list of words into an argument array
// and returns the outcome as one value. A refused line must give code 2 and a message that names
// the problem, so the tables hold a piece of that message for each error.
TEST(NumbersTest, OnlyPlainFiniteDecimalsInRange) {
    struct Case {
        const char* word;
        bool number;
        double value;
    };
    const Case cases[] = {
        {"3", true, 3},    {"-0.5", true, -0.5}, {"+2.25", true, 2.25}, {"1e3", true, 1000},
        {".5", true, 0.5}, {"5.", true, 5},      {"0x10", false, 0},    {"nan", false, 0},
        {"inf", false, 0}, {"-inf", false, 0},   {"1e999", false, 0},   {"1e308", false, 0},
        {"5s", false, 0},  {"", false, 0},       {" 5", false, 0},      {"1e", false, 0},
        {"--1", false, 0}, {".", false, 0},      {"1,5", false, 0},     {"١", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // The limits matter for 1e308: it is a finite double and is refused only for being out of
        // range, while 1e999 does not fit a double at all.
        auto v = ParseDecimal(c.word, -1e6, 1e6);
        ASSERT_EQ(v.has_value(), c.number);
        if (v) {
            EXPECT_DOUBLE_EQ(*v, c.value);
        }
    }
    // A proper number, but above the upper limit. It is refused, not clamped to 1.
    EXPECT_FALSE(ParseDecimal("2", 0, 1));
    EXPECT_EQ(ParseWhole("16", 0, 100), 16);
    EXPECT_EQ(ParseWhole("+7", 0, 100), 7);
    // A point or an exponent is refused even where the value is whole. 101 and -1 fall just
    // outside the limits, and the last word does not fit a signed 64-bit integer.
    for (const char* word : {"0x10", "1.0", "1e2", "", "-", "101", "-1", "9999999999999999999"})
        EXPECT_FALSE(ParseWhole(word, 0, 100)) << word;
}

struct Parsed {
    bool ok;
    int code;
    std::string message;
    RunOptions options;
};

Parsed Parse(std::vector<std::string> words) {
    // The program name takes the first place, as in main. It goes in before any pointers are
    // collected, because inserting moves the strings.
    words.insert(words.begin(), "skorvell");
    std::vector<char*> argv;
    // The pointers refer to the local strings and are valid only until this function returns. No
    // null pointer follows the last one, so the parser has to go by the count.
    for (auto& w : words) argv.push_back(w.data());
    Parsed p{};
    p.ok = p.options.Parse(static_cast<int>(argv.size()), argv.data(), p.message, p.code);
    return p;
}

TEST(RunOptionsTest, NumbersAndPathsThatAreWrongAreErrors) {
    // Holds a real file and a real script, so the rows about wrong kinds of path fail for their
    // kind and not for being absent.
    const fs::path dir = fs::temp_directory_path() / ("skorvell_cli_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "a-file") << "x";
    std::ofstream(dir / "s.skv") << "quit\n";
    const std::string file = (dir / "a-file").string(), folder = dir.string();
    struct Case {
        std::vector<std::string> words;
        const char* error;  // a piece of the message; null: accepted
    };
    // --autoplay may stand alone, but a following word that is not an option is taken as its
    // value. A new data folder may be several levels deep as long as nothing above it is a file,
    // whereas a screenshot needs its folder to exist.
    const std::vector<Case> cases = {
        {{"--seconds", "2.5"}, nullptr},
        {{"--seconds", "nan"}, "--seconds needs a number from 0 to"},
        {{"--seconds", "inf"}, "not 'inf'"},
        {{"--seconds", "0x10"}, "not '0x10'"},
        {{"--seconds", "-1"}, "--seconds needs"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--fps", "60.5"}, "--fps needs a whole number from 1 to 1000"},
        {{"--seed", "1e3"}, "--seed needs a whole number"},
        {{"--size", "800x600"}, nullptr},
        {{"--size", "0x10x600"}, "--size needs WIDTHxHEIGHT"},
        {{"--autoplay"}, nullptr},
        {{"--autoplay", "--headless"}, nullptr},
        {{"--autoplay", "0.5"}, nullptr},
        {{"--autoplay", "5"}, "--autoplay needs a number from 0 to 1, not '5'"},
        {{"--autoplay", "nan"}, "not 'nan'"},
        {{"foo"}, "unexpected word 'foo'"},
        {{"-x"}, "unknown option -x"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--headless", "--screenshot", folder + "/shot.png"}, "cannot be used with --headless"},
        {{"--screenshot", folder + "/shot.png"}, nullptr},
        {{"--screenshot", folder + "/missing/shot.png"}, "--screenshot: no folder"},
        {{"--script", folder + "/s.skv"}, nullptr},
        {{"--script", folder}, "is not a file"},
        {{"--script", folder + "/none.skv"}, "does not exist"},
        {{"--data-dir", ""}, "--data-dir needs a path"},
        {{"--data-dir", folder + "/new/saves"}, nullptr},
        {{"--data-dir", file}, "is not a folder"},
        {{"--data-dir", file + "/below"}, "is not a folder"},
        {{"--resources", file}, "--resources: no such folder"},
        {{"--now", "tomorrow"}, "--now needs a date-time"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (auto& w : c.words) line += w + " ";
        // Names the failing row by its words, as the checks below are the same for every row.
        SCOPED_TRACE(line);
        Parsed p = Parse(c.words);
        if (!c.error) {
            EXPECT_TRUE(p.ok) << p.message;
            // An accepted row has no error code or message to compare.
            continue;
        }
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.code, 2);
        EXPECT_NE(p.message.find(c.error), std::string::npos) << p.message;
    }
    EXPECT_FLOAT_EQ(Parse({"--autoplay", "0.25"}).options.autoplaySkill, 0.25f);
    // Asking for help is not an error, so the code is 0 and not 2.
    EXPECT_EQ(Parse({"--help"}).code, 0);
    fs::remove_all(dir);
}

#ifdef SKORVELL_GAME_BINARY
// The game itself exits 2 with the message on its error stream, and writes nothing.
TEST(RunOptionsTest, TheGameExitsTwoOnABadCommandLine) {
    for (const char* args : {"--seconds nan", "foo", "--headless --screenshot x.png",
                             "--data-dir ''", "--autoplay 5"}) {
        SCOPED_TRACE(args);
        // The line goes through a shell, which is how '' arrives as an empty word. All output is
        // dropped; only the exit code is checked.
        const std::string cmd =
            std::string(SKORVELL_GAME_BINARY) + " --memory-store " + args + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        // The result is a wait status, not the exit code itself, and WEXITSTATUS has a meaning
        // only after a normal exit. A shell that cannot find the game returns 127, which fails the
        // check below.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
    }
}
#endif

}  // namespace
}  // namespace sk
