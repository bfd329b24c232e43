// The translation table: loading, language selection, lookups and faults of the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/localization/LocalizationManager.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<stringresources>
  <strings>
    <string id="MATCH_WON">
      <en>MATCH WON</en><sk>ZAPAS VYHRANY</sk><es>PARTIDO GANADO</es><pt>PARTIDA GANHA</pt>
      <it>PARTITA VINTA</it><de>SPIEL GEWONNEN</de><fr>MATCH GAGNÉ</fr><ru>МАТЧ ВЫИГРАН</ru>
    </string>
    <string id="ONLY_EN">
      <en>English only</en>
    </string>
  </strings>
</stringresources>
)";

// The same table with a key given twice.
std::string WithDuplicate() {
    std::string t = kTable;
    t.insert(
        t.find("  </strings>"),
        "    <string id=\"MATCH_WON\"><en>second entry</en><de>zweiter Eintrag</de></string>\n");
    return t;
}

// A game whose resources folder holds only the given translation file (none when empty).
struct LocalizationTest : ::testing::Test {
    fs::path dir;
    std::unique_ptr<Engine> engine;

    void Boot(const std::string& table, const std::string& deviceLanguage = "") {
        engine.reset();
        dir = fs::temp_directory_path() / ("uitoolkit_loc_" + std::to_string(::getpid()) + "_" +
                                           std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(dir);
        fs::create_directories(dir / "localized_texts");
        if (!table.empty()) std::ofstream(dir / "localized_texts" / "LStrings.xml") << table;
        EngineConfig config;
        config.resourcesDir = dir.string();
        engine = std::make_unique<Engine>(std::move(config));
        engine->device.languageName = deviceLanguage;
        Log::ClearRecent();
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(dir);
    }
    LocalizationManager& loc() { return LocalizationManager::i(); }
};

TEST_F(LocalizationTest, LooksUpKeysInTheSelectedLanguage) {
    Boot(kTable);
    EXPECT_EQ(loc().currentLanguage(), "en");
    EXPECT_EQ(loc().GetText("MATCH_WON"), "");  // nothing loaded before the first selection
    loc().init("German");
    EXPECT_EQ(loc().currentLanguage(), "de");
    EXPECT_EQ(loc().GetText("MATCH_WON"), "SPIEL GEWONNEN");
    loc().init("Russian");
    EXPECT_EQ(loc().GetText("MATCH_WON"), "МАТЧ ВЫИГРАН");
    EXPECT_EQ(loc().currentLanguageIndex(), 6);
    // A key missing from the file gives the empty string, never the key itself.
    EXPECT_EQ(loc().GetText("NO_SUCH_KEY"), "");
    // A key without text in this language gives no text.
    EXPECT_EQ(loc().GetText("ONLY_EN"), "");
    // Slovak texts are in the file but the Slovak language shows English.
    loc().init("Slovak");
    EXPECT_EQ(loc().currentLanguage(), "en");
    EXPECT_EQ(loc().GetText("ONLY_EN"), "English only");
    loc().init("Klingon");
    EXPECT_EQ(loc().currentLanguage(), "en");
}

TEST_F(LocalizationTest, LanguageIndexOutsideTheTableChangesNothing) {
    Boot(kTable);
    EXPECT_TRUE(loc().SetLanguage(5));
    EXPECT_EQ(loc().currentLanguage(), "pt");
    EXPECT_EQ(loc().GetText("MATCH_WON"), "PARTIDA GANHA");
    EXPECT_FALSE(loc().SetLanguage(7));
    EXPECT_FALSE(loc().SetLanguage(-1));
    EXPECT_EQ(loc().currentLanguage(), "pt");
    EXPECT_EQ(loc().GetText("MATCH_WON"), "PARTIDA GANHA");
    // Every index of the table selects its own language.
    const char* codes[] = {"en", "de", "es", "fr", "it", "pt", "ru"};
    for (int lang = 0; lang < 7; ++lang) {
        loc().SetLanguage(lang);
        EXPECT_EQ(loc().currentLanguage(), codes[lang]);
        EXPECT_EQ(loc().currentLanguageIndex(), lang);
    }
}

TEST_F(LocalizationTest, DuplicateIdIsRejectedAndNamedTheFirstEntryStays) {
    Boot(WithDuplicate());
    loc().init("German");
    EXPECT_EQ(loc().GetText("MATCH_WON"), "SPIEL GEWONNEN");
    EXPECT_EQ(Log::Count("duplicate id \"MATCH_WON\""), 1);  // one line, not one per language
    EXPECT_EQ(loc().KeyCount("de"), 2u);
}

TEST_F(LocalizationTest, MissingOrBrokenFileLogsOneLineAndLeavesTextsEmpty) {
    struct Case {
        const char* name;
        std::string table;
        const char* logged;
    };
    const Case cases[] = {
        {"missing", "", "is missing"},
        {"not xml", "this is\n<not xml", "is not readable (XML error at line 2, column"},
        {"wrong root", "<texts><string id=\"A\"><en>a</en></string></texts>", "is not readable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(c.table);
        loc().init("French");
        EXPECT_EQ(loc().currentLanguage(), "fr");
        EXPECT_EQ(loc().GetText("MATCH_WON"), "");
        loc().init("German");  // the file is read again: its fault is not said again
        EXPECT_EQ(Log::Count(c.logged), 1);
        EXPECT_EQ(Log::Count("localized_texts/LStrings"), 1);
        TearDown();
    }
}

TEST_F(LocalizationTest, DeviceLanguageChoosesTheStartingLanguage) {
    struct Case {
        const char* device;
        const char* reported;
        const char* code;
    };
    const Case cases[] = {
        {"Norwegian", "Norwegian", "en"},
        {"Portuguese", "Portuguese", "pt"},
        {"German", "German", "de"},
        {"", "", "en"},
        {"Elvish", "", "en"},  // not a language name the device can report
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Boot(kTable, c.device);
        EXPECT_EQ(LocalizationManager::GetApplicationSystemLanguage(), c.reported);
        loc().init(LocalizationManager::GetApplicationSystemLanguage());
        EXPECT_EQ(loc().currentLanguage(), c.code);
        TearDown();
    }
}

TEST_F(LocalizationTest, EachGameHasItsOwnManager) {
    Boot(kTable);
    loc().init("Italian");
    Boot(kTable);  // a fresh game in the same process
    EXPECT_EQ(loc().currentLanguage(), "en");
}

}  // namespace
}  // namespace sk
