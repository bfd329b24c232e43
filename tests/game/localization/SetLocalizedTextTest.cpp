// Label localizer: case changes, decoration, the second line and refilling on a new language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui2d/Text2D.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/SetLocalizedText.h"
#include "game/localization/TextCase.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

// Runs the label localizer in a real engine against a three-entry table written to a temporary
// resources folder. A test makes a label through Make, which sets the localizer's fields before
// the object comes alive, and then compares the text that ends up on the label. Language changes
// go through the shared LocalizationManager, which the fixture starts in English. The last test
// needs none of this and calls the TextCase functions directly. Being a raw string, the table
// holds a backslash and an n in TWO_LINES, not a line break.
constexpr const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<stringresources><strings>
  <string id="MATCH_WON"><en>MATCH WON</en><de>SPIEL GEWONNEN</de></string>
  <string id="TAP"><en>tap to continue</en><de>tippen</de></string>
  <string id="TWO_LINES"><en>first\nsecond</en></string>
</strings></stringresources>
)";

struct SetLocalizedTextTest : ::testing::Test {
    // One folder per test process: ctest runs the cases side by side.
    fs::path dir =
        fs::temp_directory_path() / ("uitoolkit_setlocalized_" + std::to_string(::getpid()));
    std::unique_ptr<Engine> engine;

    SetLocalizedTextTest() {
        fs::create_directories(dir / "localized_texts");
        // The temporary stream closes at the end of this statement, so the table is complete on
        // disk before the manager loads it.
        std::ofstream(dir / "localized_texts" / "LStrings.xml") << kTable;
        EngineConfig config;
        config.resourcesDir = dir.string();
        engine = std::make_unique<Engine>(std::move(config));
        LocalizationManager::i().init("English");
    }
    ~SetLocalizedTextTest() override {
        // The engine goes first, so that it is never left running on a folder already deleted.
        engine.reset();
        fs::remove_all(dir);
    }
    // A label with a localizer set up as a layout would: fields first, then it comes alive.
    SetLocalizedText& Make(const std::function<void(SetLocalizedText&)>& setup,
                           bool withLabel = true) {
        // Filled inside the Build callback, the only place where the new component is at hand.
        SetLocalizedText* made = nullptr;
        engine->Build([&](Engine& e, GameObject*) -> GameObject& {
            GameObject& g = e.CreateObject("label");
            if (withLabel)
                g.AddComponent<Label>();
            else
                g.AddComponent<Text2D>();
            made = &g.AddComponent<SetLocalizedText>();
            setup(*made);
            return g;
        });
        return *made;
    }
    // Reads the Label, so it does not suit a localizer made with withLabel false.
    static std::string Shown(SetLocalizedText& s) { return s.GetComponent<Label>()->text(); }
};

TEST_F(SetLocalizedTextTest, CaseTypes) {
    struct Case {
        CASE_TYPE type;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {CASE_TYPE::UPPER_FIRST, "MATCH_WON", "Match Won"},  // two upper-case words
        {CASE_TYPE::UPPER_FIRST, "TAP", "Tap To Continue"},
        {CASE_TYPE::UPPER, "TAP", "TAP TO CONTINUE"},
        {CASE_TYPE::LOWER, "MATCH_WON", "match won"},
        {CASE_TYPE::UNFORMATTED, "TAP", "tap to continue"},
        {CASE_TYPE::UNFORMATTED, "TWO_LINES", "first\nsecond"},  // backslash-n is a break
        {CASE_TYPE::UPPER_FIRST, "MISSING", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto& s = Make([&](SetLocalizedText& l) {
            l.StringID = c.key;
            l.caseType = c.type;
        });
        EXPECT_EQ(Shown(s), c.shown);
    }
}

TEST_F(SetLocalizedTextTest, DecorationAndSecondLine) {
    // No caseType is set: the default turns MATCH WON into Match Won.
    auto& plain = Make([](SetLocalizedText& l) { l.StringID = "MATCH_WON"; });
    EXPECT_EQ(Shown(plain), "Match Won");  // String2ID empty: no line break appended

    // Shows the nesting: colour outside, weight inside it, and the joined pieces innermost. They
    // decorate the first line only, while the case change reaches both lines.
    auto& full = Make([](SetLocalizedText& l) {
        l.StringID = "MATCH_WON";
        l.joinAtStart = "+ ";
        l.joinAtEnd = "!";
        l.string1Bold = true;
        l.string1ExtraBold = true;  // extra bold wins over bold
        l.string1Colored = true;
        // Each channel becomes two hex digits: 0.5 * 255 = 127.5 rounds to 128, which is 80,
        // giving FF8000. Alpha is not written.
        l.String1Color = {1.0f, 0.5f, 0.0f, 1.0f};
        l.String2ID = "TAP";
        l.string2Bold = true;
    });
    EXPECT_EQ(Shown(full),
              "<color=#FF8000><font-weight=800>+ Match Won!</font-weight></color>\n"
              "<b>Tap To Continue</b>");

    // UPPER applies to the second line too, or it would read Match Won. Extra bold works there
    // without string2Bold.
    auto& bold = Make([](SetLocalizedText& l) {
        l.StringID = "TAP";
        l.caseType = CASE_TYPE::UPPER;
        l.string1Bold = true;
        l.String2ID = "MATCH_WON";
        l.string2ExtraBold = true;
    });
    EXPECT_EQ(Shown(bold), "<b>TAP TO CONTINUE</b>\n<font-weight=800>MATCH WON</font-weight>");
    EXPECT_EQ(bold.GetComponent<Label>()->plainText(), "TAP TO CONTINUE\nMATCH WON");
}

TEST_F(SetLocalizedTextTest, WorldTextWhenThereIsNoLabel) {
    auto& s = Make([](SetLocalizedText& l) { l.StringID = "MATCH_WON"; }, false);
    EXPECT_EQ(s.GetComponent<Text2D>()->text, "Match Won");
}

TEST_F(SetLocalizedTextTest, RefillsWhenShownAfterALanguageChange) {
    auto& s = Make([](SetLocalizedText& l) { l.StringID = "MATCH_WON"; });
    // Hidden before the switch, so the old text has to stay until the object is shown again.
    s.gameObject().SetActive(false);
    LocalizationManager::i().init("German");
    EXPECT_EQ(Shown(s), "Match Won");
    s.gameObject().SetActive(true);
    EXPECT_EQ(Shown(s), "Spiel Gewonnen");
    // Index 1 is German. The localizer remembers the language it last filled in, and a match on
    // the next showing means no refill.
    EXPECT_EQ(s.lastLang, 1);
    // Shown again without a change: the label is left as it is.
    s.GetComponent<Label>()->SetText("changed by the screen");
    s.gameObject().SetActive(false);
    s.gameObject().SetActive(true);
    EXPECT_EQ(Shown(s), "changed by the screen");
}

TEST(TextCaseTest, LettersOfEveryTableLanguageAndMarkupKept) {
    using namespace TextCase;
    // The letter ё is worth its own word: it lies outside the run from а to я, so one fixed offset
    // for the whole alphabet would miss it.
    EXPECT_EQ(ToUpper("привет мир ёж"), "ПРИВЕТ МИР ЁЖ");
    EXPECT_EQ(ToLower("ÉTÉ À ÇA"), "été à ça");
    EXPECT_EQ(ToUpperFirst("ÜBUNG ABGESCHLOSSEN"), "Übung Abgeschlossen");
    EXPECT_EQ(ToUpperFirst("МАТЧ ВЫИГРАН"), "Матч Выигран");
    // The ß stays as it is while the letters around it are raised.
    EXPECT_EQ(ToUpper("straße"), "STRAßE");
    // A hyphen starts a new word but an apostrophe does not, hence Semi-Final and Don't. In 1st
    // the digit counts as the word's start, so the s stays small.
    EXPECT_EQ(ToUpperFirst("DON'T STOP, SEMI-FINAL 1ST"), "Don't Stop, Semi-Final 1st");
    // Tags are copied as they stand and do not split words.
    EXPECT_EQ(ToUpper("<color=#ff0000>win</color> <b>now</b>"),
              "<color=#ff0000>WIN</color> <b>NOW</b>");
    // The first letter after a tag still starts the word.
    EXPECT_EQ(ToUpperFirst("<b>MATCH</b> WON"), "<b>Match</b> Won");
    // A "<" followed by a space opens no tag, so the B is lowered like other text.
    EXPECT_EQ(ToLower("A < B > C"), "a < b > c");
    // Broken UTF-8 passes through untouched.
    EXPECT_EQ(ToUpper(std::string("a\xC3") + "b"), std::string("A\xC3") + "B");
}

}  // namespace
}  // namespace sk
