// The kit as a screen uses it: a tiny example screen instanced alone under a bare canvas,
// its fields and operations bound from one table, its labels relabelled as the language
// changes; binding faults both ways; the theme's faults by file, line and key.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIFactory.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextCase.h"
#include "game/ui/ButtonToggle.h"
#include "game/ui/kit/ButtonLook.h"
#include "game/ui/kit/ProgressBar.h"
#include "game/ui/kit/Screens.h"
#include "game/ui/kit/StarRating.h"
#include "game/ui/kit/Theme.h"

namespace sk {
namespace {

// The example: a title, a switch, four difficulty buttons from one part and a play button.
class ExampleScreen : public Component {
public:
    // LoadScreen fills these through kBinding before Awake. The type of a field decides what its
    // element must carry: Ref<Label> needs a Label component, while Ref<GameObject> takes the
    // element itself.
    Ref<Label> txtTitle;
    Ref<ButtonToggle> btnSounds;
    // Filled from a repeated id: repeat="4" gives indices 0 to 3. At least element 0 is required,
    // or the binding reports btnLevel[0] as absent.
    std::vector<Ref<Button>> btnLevel;
    Ref<ProgressBar> progress;
    Ref<StarRating> stars;
    Ref<GameObject> btnPlay;
    int played = 0;
    // Starts outside the indices 0 to 3 that the repeated buttons pass, so a click that never
    // arrived can't be mistaken for level 0.
    int level = -1;
    bool awakeSawFields = false;

    // Records whether the Refs were already set at this moment; a check made after LoadScreen
    // returns could not tell binding before Awake from binding after it.
    void Awake() override { awakeSawFields = txtTitle && btnPlay; }
    void Play() { ++played; }
    void SetLevel(int k) { level = k; }

    static const ScreenBinding<ExampleScreen> kBinding;
};

// clang-format off
const ScreenBinding<ExampleScreen> ExampleScreen::kBinding{
    Field("txtTitle", &ExampleScreen::txtTitle),
    Field("btnSounds", &ExampleScreen::btnSounds),
    Field("btnLevel", &ExampleScreen::btnLevel),
    Field("progress", &ExampleScreen::progress),
    Field("stars", &ExampleScreen::stars),
    Field("btnPlay", &ExampleScreen::btnPlay),
    Op("Play", &ExampleScreen::Play),
    Op("SetLevel", &ExampleScreen::SetLevel),
};
// clang-format on

const ScreenClass<ExampleScreen> kExampleClass{"ExampleScreen"};

// No arg is given for SetLevel, which takes a number: the repeat supplies the index of each copy,
// so the third button calls SetLevel(2).
constexpr const char* kPart = R"(<button style="button.secondary" size="200,90" onClick="SetLevel"
    literal="?"/>)";

// The ids and onClick names must match the entries of kBinding exactly. The part's src is relative
// to ui/, so it resolves to the ui/parts/ExampleLevel.xml document that the fixture registers.
constexpr const char* kExample = R"(<screen behaviour="ExampleScreen" style="card" anchor="centre"
    size="86%,78%">
  <label id="txtTitle" style="title" text="PAUSE" anchor="top" offset="0,-24" size="90%,96"/>
  <switch id="btnSounds" text="SOUNDS" anchor="top" offset="0,-140" size="336,100"/>
  <row anchor="centre" size="900,100" gap="12" align="centre">
    <part src="parts/ExampleLevel.xml" repeat="4" id="btnLevel"/>
  </row>
  <progress id="progress" anchor="bottom" offset="0,150" size="600,40" value="0.25"/>
  <stars id="stars" anchor="bottom" offset="0,200" size="300,48" value="2"/>
  <button id="btnPlay" style="button.primary" text="PLAY" onClick="Play"
          anchor="bottom" offset="0,32" size="320,100"/>
</screen>)";

// Sets the language and registers the part before a test loads a screen, so kExample finds its
// part in the registry and needs no file of that name on disk.
struct ScreenKitTest : ::testing::Test {
    Engine engine;
    GameObject* canvas = nullptr;
    ScreenKitTest() {
        LocalizationManager::i().init("English");
        canvas = &CreateCanvas(engine, "Canvas");
        LayoutRegistry::Of(engine).AddDocument("ui/parts/ExampleLevel.xml",
                                               ParseLayout(kPart, "ui/parts/ExampleLevel.xml"));
    }
};

TEST_F(ScreenKitTest, AScreenIsInstancedAloneBoundAndOperable) {
    std::vector<LayoutFault> faults;
    auto doc = ParseLayout(kExample, "ui/menu/Example.xml");
    ExampleScreen& s = LoadScreen<ExampleScreen>(engine, *canvas, *doc, &faults);
    // The message is evaluated only when the assertion fails, so faults[0] is not touched on an
    // empty list.
    ASSERT_TRUE(faults.empty()) << faults[0].ToString();
    EXPECT_TRUE(s.awakeSawFields);  // bound before the screen hears Awake
    ASSERT_TRUE(s.txtTitle);
    // The label holds the upper-case form of the looked-up text, so the expected value has to go
    // through ToUpper as well.
    EXPECT_EQ(s.txtTitle->text(), TextCase::ToUpper(LocalizationManager::i().GetText("PAUSE")));
    ASSERT_EQ(s.btnLevel.size(), 4u);
    s.btnLevel[2]->Click();
    EXPECT_EQ(s.level, 2);
    s.btnPlay->GetComponent<Button>()->Click();
    EXPECT_EQ(s.played, 1);
    // A chosen option is lit by the theme's style, without looking for its parts by name.
    ButtonLook* look = s.btnLevel[2]->GetComponent<ButtonLook>();
    ASSERT_NE(look, nullptr);
    // One call recolours both face and caption. The button was built as button.secondary, so the
    // colours checked next must come from this change.
    look->SetStyle(Theme::Of(engine), "button.primary");
    EXPECT_EQ(look->face->color, Theme::Of(engine).Colour("gold"));
    EXPECT_EQ(look->caption->color, Theme::Of(engine).Colour("textDark"));
    ASSERT_TRUE(s.btnSounds);
    EXPECT_TRUE(s.btnSounds->status);
    s.btnSounds->GetComponent<Button>()->Click();  // the switch flips itself
    EXPECT_FALSE(s.btnSounds->status);
    EXPECT_FLOAT_EQ(s.progress->value(), 0.25f);
    ASSERT_EQ(s.stars->stars.size(), 5u);
    // With value="2" the stars at indices 0 and 1 are lit. Index 1 is the last lit and index 2 the
    // first unlit, so these two checks pin down the boundary.
    EXPECT_EQ(s.stars->stars[1]->sprite, s.stars->on);
    EXPECT_EQ(s.stars->stars[2]->sprite, s.stars->off);
    // If on and off were both blank sprites, the two checks above could pass with no picture
    // shown.
    EXPECT_FALSE(s.stars->on->file.empty());

    // A language switch relabels the shown screen at once.
    LocalizationManager::i().SetLanguage(1);
    // GetText is asked again after the switch, so the expected text is that of language 1. The
    // next check rules out a match between two empty strings.
    EXPECT_EQ(s.txtTitle->text(), TextCase::ToUpper(LocalizationManager::i().GetText("PAUSE")));
    EXPECT_NE(LocalizationManager::i().GetText("PAUSE"), "");
    // btnPlay is bound as a GameObject, so its caption is reached through the child named Label.
    Label* play = s.btnPlay->Find("Label")->GetComponent<Label>();
    EXPECT_EQ(play->text(), TextCase::ToUpper(LocalizationManager::i().GetText("PLAY")));
}

TEST_F(ScreenKitTest, BindingFaultsGoBothWays) {
    auto doc = ParseLayout(R"(<screen behaviour="ExampleScreen">
  <label id="txtTitel" literal="x"/>
  <label id="btnSounds" literal="not a switch"/>
  <button onClick="Ply"/>
  <button onClick="SetLevel"/>
</screen>)",
                           "ui/menu/Bad.xml");
    std::vector<LayoutFault> faults;
    LoadScreen<ExampleScreen>(engine, *canvas, *doc, &faults);
    std::vector<std::string> got;
    for (const auto& f : faults) got.push_back(f.ToString());
    EXPECT_EQ(got,
              (std::vector<std::string>{
                  "ui/menu/Bad.xml:2: id: \"txtTitel\" is not a field of ExampleScreen",
                  "ui/menu/Bad.xml:3: id: ExampleScreen::btnSounds needs a ButtonToggle, "
                  "the element has none",
                  "ui/menu/Bad.xml:1: id: ExampleScreen needs an element with id \"txtTitle\"",
                  "ui/menu/Bad.xml:1: id: ExampleScreen needs an element with id \"btnLevel[0]\"",
                  "ui/menu/Bad.xml:1: id: ExampleScreen needs an element with id \"progress\"",
                  "ui/menu/Bad.xml:1: id: ExampleScreen needs an element with id \"stars\"",
                  "ui/menu/Bad.xml:1: id: ExampleScreen needs an element with id \"btnPlay\"",
                  "ui/menu/Bad.xml:4: onClick: \"Ply\" is not an operation of ExampleScreen",
                  "ui/menu/Bad.xml:5: onClick: \"SetLevel\" takes a number: give arg=\"N\"",
              }));
}

TEST_F(ScreenKitTest, AMissingFileGivesAnEmptyScreen) {
    std::vector<LayoutFault> faults;
    ExampleScreen& s = LoadScreen<ExampleScreen>(engine, *canvas, "ui/menu/Nowhere.xml", &faults);
    EXPECT_EQ(s.gameObject().name, "Nowhere");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].ToString(), "ui/menu/Nowhere.xml:0: missing");
}

TEST(ThemeTest, ReadsThePaletteAndNamesEveryFaultByFileLineAndKey) {
    Theme t;
    t.Read(R"(# comment
colour.gold = 1, 0.78, 0.17, 1
colour.deep = gold
colour.bad = 1, 2
font.title = 64
font.big = huge
style.button.x = face: gold; edge: nothing
shape.round = 3
no equals here
)",
           "T.txt");
    EXPECT_EQ(t.Colour("gold"), glm::vec4(1.0f, 0.78f, 0.17f, 1.0f));
    // deep names another entry, gold, and resolves to the same four numbers.
    EXPECT_EQ(t.Colour("deep"), t.Colour("gold"));
    EXPECT_EQ(t.Number("font.title"), 64.0f);
    // A style value comes back as written, the name "gold" and not its colour. face is kept
    // although edge on the same line is at fault.
    EXPECT_EQ(t.StyleValue("button.x", "face"), "gold");
    EXPECT_EQ(t.faults(),
              (std::vector<std::string>{
                  "T.txt:4: colour.bad: \"1, 2\" is not a colour (r,g,b,a in 0 … 1, #RRGGBB or a "
                  "name)",
                  "T.txt:6: font.big: \"huge\" is not a number",
                  "T.txt:7: style.button.x: edge: \"nothing\" is not a colour of the palette",
                  "T.txt:8: shape.round: unknown kind \"shape\"",
                  "T.txt:9: expected key = value",
              }));
}

TEST(ThemeTest, TheShippedThemeReadsCleanAndHoldsTheMatchPalette) {
    Engine engine;
    const Theme& t = Theme::Of(engine);
    EXPECT_TRUE(t.faults().empty()) << t.faults()[0];
    EXPECT_EQ(t.Colour("ink"), glm::vec4(0.035f, 0.075f, 0.16f, 1.0f));
    EXPECT_EQ(t.Colour("gold"), glm::vec4(1.0f, 0.78f, 0.17f, 1.0f));
    // Styles are asked for by string, so the compiler can't catch a renamed one. kExample and
    // kPart use four of these names: card, title, button.primary and button.secondary.
    for (const char* s : {"button.primary", "button.secondary", "button.danger", "card", "pill",
                          "counter", "switch", "title"})
        EXPECT_NE(t.Style(s), nullptr) << s;
}

}  // namespace
}  // namespace sk
