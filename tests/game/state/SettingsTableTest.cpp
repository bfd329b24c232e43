// The settings table: the shipped file, the checks that stop start-up, and the reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/platform/RunOptions.h"
#include "engine/services/Log.h"
#include "game/Boot.h"
#include "game/state/ConfigManager.h"
#include "game/state/SettingsTable.h"

namespace sk {
namespace {

// A parse failure is recorded with the reader's message, and an empty table is returned so that
// the calling test can carry on.
SettingsTable Table(std::string_view text) {
    std::string error;
    auto t = ParseKeyValueLines(text, "test", error);
    EXPECT_TRUE(t) << error;
    return t ? *t : SettingsTable{};
}

// A table that passes validation. The tests break one line of it at a time, so a change to the
// rules for a setting has to be followed here.
const char* const kGood =
    "ZorudaEntryPrices = 500,1500,5000,10000\n"
    "LuckyWheelPrices = 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\n"
    "LuckyWheelTime = 6\n"
    "ZorudaBaseValue = 10\n"
    "ZorudaBottlesString = 0,1,1.5,2,3\n"
    "ZorudaCoinsString = 5-10,10-20,20-40,40-80,80-160\n"
    "ZorudaMultiplierString = 1-1,2-1.5\n";

// Swaps one line and leaves its line break in place, so an empty replacement leaves a blank line,
// which the reader skips. The key must occur in the text: otherwise start is npos and replace
// throws. The text is taken by value, so the caller's copy stays as it was.
std::string Replace(std::string text, const std::string& key, const std::string& line) {
    const auto start = text.find(key + " =");
    const auto end = text.find('\n', start);
    return text.replace(start, end - start, line);
}

// The loaders return an error text, empty on success. The wheel needs exactly 16 prices.
TEST(SettingsTableTest, ShippedTableIsComplete) {
    Resources resources;
    SettingsTable table;
    EXPECT_EQ(LoadSettingsTable(resources, table), "");
    EXPECT_EQ(SplitSetting(*table.Find("LuckyWheelPrices")).size(), 16u);
    Palettes palettes;
    EXPECT_EQ(LoadPalettes(resources, palettes), "");
    EXPECT_GE(palettes.shirtColors.size(), 10u);
}

// The unbroken table is checked first, so that each later error can only come from the one line
// replaced.
TEST(SettingsTableTest, EveryFaultNamesTheKeyAndTheValue) {
    EXPECT_EQ(ValidateSettings(Table(kGood)), "");
    struct Case {
        const char* key;
        const char* line;  // replaces the key's line; empty: the key is left out
    };
    // The faults cover a wrong number of values, text that is no number, nan and inf, a fraction
    // where a whole number is needed, a range with its ends reversed, a wrong separator and a key
    // left out.
    const Case cases[] = {
        {"ZorudaEntryPrices", "ZorudaEntryPrices = 500,1500,5000"},
        {"ZorudaEntryPrices", "ZorudaEntryPrices = 500,abc,5000,10000"},
        {"LuckyWheelPrices", "LuckyWheelPrices = 1,2,3"},
        {"LuckyWheelTime", "LuckyWheelTime = six"},
        {"LuckyWheelTime", "LuckyWheelTime = 6,7"},
        {"LuckyWheelTime", "LuckyWheelTime = nan"},
        {"LuckyWheelTime", "LuckyWheelTime = inf"},
        {"ZorudaBaseValue", "ZorudaBaseValue = 1.5"},
        {"ZorudaBottlesString", "ZorudaBottlesString = 0,1,1,2"},
        {"ZorudaCoinsString", "ZorudaCoinsString = 5-10,10-20,20-40,40-80,160-80"},
        {"ZorudaMultiplierString", "ZorudaMultiplierString = 1x1"},
        {"ZorudaMultiplierString", ""},
        {"ZorudaBaseValue", ""},
    };
    for (const Case& c : cases) {
        const std::string error = ValidateSettings(Table(Replace(kGood, c.key, c.line)));
        // The search includes the quotes, so a key that merely begins with the same letters does
        // not count.
        EXPECT_NE(error.find(std::string("\"") + c.key + "\""), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        if (*c.line) {
            const std::string line = c.line;
            // Skips the equals sign and the single space after it, so "LuckyWheelTime = 6,7" gives
            // "6,7". The rows above must keep that spacing.
            const std::string value = line.substr(line.find('=') + 2);
            EXPECT_NE(error.find("\"" + value + "\""), std::string::npos) << error;
        } else {
            EXPECT_NE(error.find("missing"), std::string::npos) << error;
        }
    }
}

TEST(SettingsTableTest, MalformedLinesAndRepeatedKeys) {
    std::string error;
    EXPECT_FALSE(ParseKeyValueLines("# comment\n\nLuckyWheelTime 6\n", "f.txt", error));
    EXPECT_NE(error.find("f.txt:3"), std::string::npos) << error;
    EXPECT_FALSE(ParseKeyValueLines("A = 1\nA = 2\n", "f.txt", error));
    EXPECT_NE(error.find("\"A\" is given twice"), std::string::npos) << error;
    // Garbage is quoted escaped, one line, never raw.
    EXPECT_FALSE(ParseKeyValueLines("\x1b[2J\xff\r\n", "f.txt", error));
    // The two unprintable bytes appear as hex and the printable characters between them stay. The
    // carriage return is dropped with the line ending, so it isn't quoted.
    EXPECT_NE(error.find("f.txt:1: \"\\x1B[2J\\xFF\""), std::string::npos) << error;
}

// The dictionary is filled by hand, with no file involved. Both an absent key and a value that
// doesn't parse read as 0, so a caller can't tell them from a real 0 by the result.
TEST(SettingsTableTest, ReaderParsesByName) {
    Engine engine;
    PartnerVersion::ConfigManager::dictionary() = {{"n", "42"}, {"f", "2.5"}, {"s", "a,b"}};
    auto& reader = PartnerVersion::ConfigManager::appConfig();
    EXPECT_EQ(reader.GetInt("n"), 42);
    EXPECT_FLOAT_EQ(reader.GetFloat("f"), 2.5f);
    EXPECT_EQ(reader.GetString("s"), "a,b");
    // Emptied first, so that the message found afterwards must come from the read of the absent
    // key.
    Log::ClearRecent();
    EXPECT_EQ(reader.GetInt("absent"), 0);
    EXPECT_TRUE(Log::Contains("\"absent\" is not configured"));
    EXPECT_EQ(reader.GetInt("f"), 0);  // "2.5" is no whole number
}

TEST(SettingsTableTest, BrokenTableStopsStartUpWithOneLine) {
    Log::SetQuiet(true);
    namespace fs = std::filesystem;
    // The process id keeps test runs that overlap from sharing a folder.
    const fs::path dir =
        fs::temp_directory_path() / ("skorvell_settings_" + std::to_string(::getpid()));
    fs::create_directories(dir / "config");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // engine reads it.
    std::ofstream(dir / "config" / "RemoteSettings.txt")
        << Replace(kGood, "LuckyWheelTime", "LuckyWheelTime = soon");
    EngineConfig config;
    config.resourcesDir = dir.string();
    Engine engine(std::move(config));
    Log::ClearRecent();
    BootGame(engine, RunOptions{});
    EXPECT_TRUE(engine.quitRequested());
    // Boot must stop before it creates any object, not merely ask to quit afterwards.
    EXPECT_EQ(engine.roots().size(), 0u);
    EXPECT_EQ(Log::Count("\"LuckyWheelTime\" = \"soon\""), 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sk
