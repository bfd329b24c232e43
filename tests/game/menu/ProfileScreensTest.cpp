// The profile screens from their layouts on a menu root: a first character created by its
// keys, the walkthrough it starts played through to the main menu, the hub and the rating.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIFactory.h"
#include "game/localization/LocalizationManager.h"
#include "game/menu/CareerButtons.h"
#include "game/menu/CustomizeCharacter.h"
#include "game/menu/MenuController.h"
#include "game/menu/MenuOnboarding.h"
#include "game/menu/MessageHub.h"
#include "game/menu/RateUS.h"
#include "game/ui/kit/OnScreenKeyboard.h"
#include "game/ui/kit/Screens.h"
#include "tests/game/state/StateFixture.h"

namespace sk {
namespace {

// An empty component with an empty binding, so that LoadScreen can build a layout whose behaviour
// these tests do not need, here the career scroll.
struct Blank : Component {
    static const ScreenBinding<Blank> kBinding;
};
const ScreenBinding<Blank> Blank::kBinding{};

// Puts the real layouts under one MenuController, so that a click on one screen can lead to
// another through the menu. Clicks go straight to a Button found by name, while the walkthrough's
// taps go through the pointer input.
class ProfileScreensTest : public test::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The game is booted before the screens are loaded, and cmn stays at hand for the tests to
        // set and read the player's state.
        cmn = &BootAndStart();
        engine->Build([this](Engine& e, GameObject*) -> GameObject& {
            GameObject& root = e.CreateObject("ProfileMenu");
            GameObject& canvas = CreateCanvas(e, "Canvas", 0, &root);
            GameObject& menuBtns = e.CreateObject("menuBtns", &canvas);
            GameObject& pages =
                LoadScreen<CareerButtons>(e, canvas, "ui/menu/Career.xml").gameObject();
            GameObject& dots =
                LoadScreen<Blank>(e, canvas, "ui/menu/CareerScroll.xml").gameObject();
            GameObject& create =
                LoadScreen<CustomizeCharacter>(e, canvas, "ui/menu/CustomizeCharacter.xml")
                    .gameObject();
            GameObject& hub =
                LoadScreen<MessageHub>(e, canvas, "ui/menu/MessageHub.xml").gameObject();
            GameObject& rate = LoadScreen<RateUS>(e, canvas, "ui/menu/RateUS.xml").gameObject();
            GameObject& walk =
                LoadScreen<MenuOnboarding>(e, canvas, "ui/menu/MenuOnboarding.xml").gameObject();
            // All the screens start hidden, so one seen active later was opened by the test or by
            // the menu.
            for (GameObject* g : {&pages, &dots, &create, &hub, &rate, &walk}) g->SetActive(false);
            menu = &root.AddComponent<MenuController>();
            menu->menuBtns = &menuBtns;
            menu->careerBtns = &pages;
            menu->careerScroll = &dots;
            menu->customizeCharacter = &create;
            menu->messageHub = &hub;
            menu->rateUs = &rate;
            menu->objMenuOnboarding = &walk;
            // Plain objects are enough for these parts: the tests load no layout for them and look
            // at no more than whether they are active.
            menu->btnBack = &e.CreateObject("btnBack", &canvas);
            menu->objNoMoney = &e.CreateObject("objNoMoney", &canvas);
            menu->objNoMoney->SetActive(false);
            menu->settings = &e.CreateObject("settings", &canvas);
            menu->settings->SetActive(false);
            return root;
        });
        // Taps are sent from the input hook during a Step. Clearing the flag first keeps one
        // request to one tap.
        engine->AddInputHook([this](Engine& e) {
            if (!tapNext) return;
            tapNext = false;
            e.input.PointerDown({5, 5});
            e.input.PointerUp({5, 5});
        });
        // One frame with the menu fully wired before a test begins to act on it.
        Step();
    }
    // Searches depth first in child order and leaves out hidden branches, so a key of a keyboard
    // layout not on show is not found. The starting object itself is not compared, and the result
    // is null when nothing matches.
    static GameObject* FindShown(GameObject& from, const std::string& name) {
        for (const auto& c : from.children()) {
            if (!c->activeInHierarchy()) continue;
            if (c->name == name) return c.get();
            if (GameObject* found = FindShown(*c, name)) return found;
        }
        return nullptr;
    }
    // Clicks the button of the object of that name on show under from.
    void Click(GameObject& from, const std::string& name) {
        // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
        GameObject* g = FindShown(from, name);
        ASSERT_NE(g, nullptr) << name;
        Button* b = g->GetComponent<Button>();
        // The name may belong to an object that holds its button on a child, so the children are
        // tried when it has none itself.
        if (!b) b = g->GetComponentInChildren<Button>();
        ASSERT_NE(b, nullptr) << name;
        b->Click();
        Step();
    }
    void Tap() {
        tapNext = true;
        Step();
    }
    // Gives -1, which is no step of the walk, when the layer has no MenuOnboarding.
    int WalkStep() { return walk() ? walk()->step : -1; }
    MenuOnboarding* walk() { return menu->objMenuOnboarding->GetComponent<MenuOnboarding>(); }

    CommonScript* cmn = nullptr;
    MenuController* menu = nullptr;
    bool tapNext = false;
};

TEST_F(ProfileScreensTest, FirstCharacterThenTheWalkthroughToTheMainMenu) {
    menu->CustomizeCharacter();
    Step();
    GameObject& create = *menu->customizeCharacter;
    ASSERT_TRUE(create.activeInHierarchy());
    auto* screen = create.GetComponent<CustomizeCharacter>();
    EXPECT_EQ(screen->txtTitle->text(), LocalizationManager::i().GetText("CREATE_CHARACTER"));
    EXPECT_EQ(screen->txtFirstName->text(), "Tennis");

    Click(create, "txtFirstName");
    menu->BackClicked();  // the back key puts the keyboard away and stays
    EXPECT_FALSE(screen->keyboard->active());
    EXPECT_EQ(menu->Mode(), MenuController::MODE_CUSTOMIZE_PROFILE);
    Click(create, "txtFirstName");
    // One backspace for each of the six letters of the default "Tennis".
    for (int k = 0; k < 6; ++k) Click(create, "key_backspace");
    Click(create, "key_layout_a");  // Latin to Cyrillic
    // The keys are named in capitals, but the first name keeps a capital only at its start: five
    // keys give "Алёна".
    for (const char* letter : {"key_А", "key_Л", "key_Ё", "key_Н", "key_А"}) Click(create, letter);
    Click(create, "key_done");
    EXPECT_EQ(screen->txtFirstName->text(), "Алёна");
    Click(create, "txtLastName");
    for (int k = 0; k < 3; ++k) Click(create, "key_backspace");
    // The keyboard is still Cyrillic from the first name, so no layout key is pressed. Four
    // letters are typed and three stay: the surname holds three characters, in capitals, and the
    // last "О" is dropped.
    for (const char* letter : {"key_С", "key_О", "key_К", "key_О"}) Click(create, letter);
    Click(create, "key_done");
    EXPECT_EQ(screen->txtLastName->text(), "СОК");
    Click(create, "btnNext");
    EXPECT_EQ(cmn->player.avatar, 1);
    // This one click stores both names and the created mark, closes the screen, returns to the
    // main menu and starts the walkthrough at its first step.
    Click(create, "txtCreate");

    EXPECT_EQ(store().GetString("playerFN"), "Алёна");
    EXPECT_EQ(store().GetString("playerSN"), "СОК");
    EXPECT_EQ(store().GetInt("CharacterCreated"), 1);
    EXPECT_FALSE(create.activeSelf());
    EXPECT_EQ(menu->Mode(), MenuController::MODE_MAIN_MENU);
    ASSERT_TRUE(menu->objMenuOnboarding->activeSelf());
    EXPECT_EQ(WalkStep(), 1);

    StepSeconds(2);
    Tap();
    StepSeconds(11);  // training and quick play go on by themselves
    EXPECT_EQ(WalkStep(), 5);
    // Goes through the button of the real layout, so this also checks that the click reaches both
    // the walk and the menu, which opens the career pages.
    Click(*menu->objMenuOnboarding, "button_career");
    StepSeconds(6);
    EXPECT_EQ(WalkStep(), 8);
    EXPECT_TRUE(menu->careerBtns->activeSelf());
    // Five taps for the steps that wait, 8, 9, 10, 11 and 13. Six seconds after each leave time
    // for the steps in between that pass by themselves.
    for (int k = 0; k < 5; ++k) {
        Tap();
        StepSeconds(6);
    }
    EXPECT_EQ(WalkStep(), 16);
    // The mark is stored and the main menu is back while the walk still stands at 16; the last tap
    // merely takes its layer away.
    EXPECT_EQ(store().GetInt("MenuOnboardingCompleted"), 1);
    EXPECT_EQ(menu->Mode(), MenuController::MODE_MAIN_MENU);
    EXPECT_TRUE(menu->menuBtns->activeSelf());
    EXPECT_FALSE(menu->careerBtns->activeSelf());
    Tap();
    StepSeconds(2);
    EXPECT_FALSE(menu->objMenuOnboarding->activeSelf());
}

// Same screen as for the first character, but with one already created: the title and button speak
// of editing, and confirming leads back to the settings.
TEST_F(ProfileScreensTest, EditingFromTheSettingsGoesBackToThem) {
    store().SetInt("CharacterCreated", 1);
    cmn->player.forename = "Ana";
    cmn->player.surename = "ROS";
    // The settings are a plain object here, so the mode and the panel are set by hand to match
    // what an open settings screen looks like.
    menu->SetMode(MenuController::MODE_SETTINGS);
    menu->settings->SetActive(true);
    menu->CustomizeCharacter();
    Step();
    GameObject& create = *menu->customizeCharacter;
    auto* screen = create.GetComponent<CustomizeCharacter>();
    EXPECT_EQ(screen->txtTitle->text(), LocalizationManager::i().GetText("EDIT_CHARACTER"));
    EXPECT_EQ(screen->txtCreate->text(), LocalizationManager::i().GetText("EDIT"));
    // One letter is replaced: "ROS" loses its S and gains an A, giving "ROA". The Latin key is on
    // show without a layout change.
    Click(create, "txtLastName");
    Click(create, "key_backspace");
    Click(create, "key_A");
    Click(create, "key_done");
    Click(create, "txtCreate");
    EXPECT_EQ(store().GetString("playerSN"), "ROA");
    EXPECT_EQ(menu->Mode(), MenuController::MODE_SETTINGS);
    EXPECT_TRUE(menu->settings->activeSelf());
    EXPECT_FALSE(create.activeSelf());
    EXPECT_FALSE(menu->objMenuOnboarding->activeSelf());  // the walk is the first run's only
}

TEST_F(ProfileScreensTest, HubDrinksABottleAndOpensTheRating) {
    // Two bottles and no running boost, the state in which the hub offers its use button.
    cmn->bigBottle = 2;
    cmn->activeBoost = 0;
    menu->messageHub->SetActive(true);
    Step();
    auto* hub = menu->messageHub->GetComponent<MessageHub>();
    hub->HubClicked();
    // Gives the hub time to unfold before its text is read and its buttons are looked up among the
    // shown objects.
    StepSeconds(0.5);
    EXPECT_EQ(hub->txtBottles->text(), "x 2");
    Click(*menu->messageHub, "btnUse");
    // One bottle is taken from the two, and the boost goes from 0 to 3.
    EXPECT_EQ(cmn->bigBottle, 1);
    EXPECT_EQ(cmn->activeBoost, 3);
    EXPECT_FALSE(hub->btnUse->activeSelf());  // one boost at a time
    EXPECT_TRUE(hub->boostRunning->activeSelf());
    Click(*menu->messageHub, "btnRate");
    EXPECT_TRUE(menu->rateUs->activeSelf());
    // Opening the rating from the hub also stores that it was shown and folds the hub again.
    EXPECT_EQ(store().GetInt("RateShown"), 1);
    EXPECT_FALSE(hub->isShowed);
}

}  // namespace
}  // namespace sk
