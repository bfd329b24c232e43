// The menu root on its real template: the Back table over every mode (also with the daily
// reward panel and the no-money window on top), the free-claim checks by date, the language
// and court steps round, and the counters' count-up texts.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/menu/MenuController.h"
#include "game/ui/AnimatedText.h"
#include "game/ui/BetterCG.h"
#include "tests/game/state/StateFixture.h"

namespace sk::test {
namespace {

class MenuControllerTest : public StateTest {
protected:
    MenuController& Menu(DateTime now = {2026, 3, 1, 10, 0, 0},
                         const std::function<void(KeyValueStore&)>& before = {}) {
        NewEngine(now);
        store().SetInt("tutorial_1", 1);
        store().SetInt("CharacterCreated", 1);
        store().SetInt("MenuOnboardingCompleted", 1);
        store().SetInt("reward", 21);  // no calendar by itself unless a test asks
        if (before) before(store());
        BootAndStart();
        MenuController* m = MenuController::i();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    static bool Shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }
    static bool Shown(GameObject* g) { return g && g->activeSelf(); }
};

// Each mode opened by its operation, then Back: where it lands and what shows.
TEST_F(MenuControllerTest, BackLeavesEveryModeByTheTable) {
    struct Case {
        const char* what;
        void (MenuController::*open)();
        int mode;
        bool backdrop;
        int afterBack;
    };
    const Case cases[] = {
        {"quick play", &MenuController::StartQuickGame, 2, true, 0},
        {"outfits", &MenuController::ShowCustomization, 3, true, 0},
        {"character", &MenuController::CustomizeCharacter, 5, false, 9},
        {"training", &MenuController::StartTraining, 6, true, 0},
        {"shop", &MenuController::ShopClicked, 7, true, 0},
        {"wheel", &MenuController::ShowLuckyWheel, 8, false, 0},
        {"settings", &MenuController::ShowSettings, 9, false, 0},
        {"statistics", &MenuController::ShowLeaderboards, 12, false, 0},
        {"deals", &MenuController::StartDeals, 14, false, 0},
        {"league", &MenuController::StartZoruda, 15, true, 0},
        {"career", &MenuController::CareerClicked, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuController& m = Menu();
        (m.*c.open)();
        Step();
        EXPECT_EQ(m.Mode(), c.mode);
        EXPECT_EQ(Shown(m.background), c.backdrop);
        EXPECT_TRUE(Shown(m.ScreenOf(c.mode)));
        EXPECT_FALSE(Shown(m.menuBtns));
        StepSeconds(4.0);  // the career's first-visit unlock runs out
        m.BackClicked();
        EXPECT_EQ(m.Mode(), c.afterBack);
        EXPECT_FALSE(Shown(m.background));
        if (c.afterBack == 0) {
            EXPECT_TRUE(Shown(m.menuBtns));
            EXPECT_FALSE(Shown(m.btnBack));
        } else {
            EXPECT_TRUE(Shown(m.settings));  // character creation goes back to the settings
            EXPECT_TRUE(Shown(m.btnBack));
        }
        if (c.mode != 5) {
            EXPECT_FALSE(Shown(m.ScreenOf(c.mode)));
        }
    }
}

TEST_F(MenuControllerTest, SettingsPanelsGoBackToTheSettings) {
    MenuController& m = Menu();
    m.ShowSettings();
    m.ShowInstructions();
    EXPECT_EQ(m.Mode(), 11);
    EXPECT_TRUE(Shown(m.settings));
    m.BackClicked();
    EXPECT_EQ(m.Mode(), 9);
    EXPECT_FALSE(Shown(m.instructions));
    m.ShowCredits();
    EXPECT_EQ(m.Mode(), 10);
    m.BackClicked();
    EXPECT_EQ(m.Mode(), 9);
    EXPECT_FALSE(Shown(m.credits));
    m.CustomizeCharacter();  // from the settings: the back button stays
    EXPECT_TRUE(Shown(m.btnBack));
    m.BackClicked();
    EXPECT_EQ(m.Mode(), 9);
    m.BackClicked();
    EXPECT_EQ(m.Mode(), 0);
}

// The panel over a mode closes alone; over the main menu it also takes the back button.
TEST_F(MenuControllerTest, BackClosesTheDailyRewardFirst) {
    MenuController& m = Menu();
    m.ShowDailyReward();
    ASSERT_TRUE(m.DailyRewardOpen());
    EXPECT_TRUE(m.removeBackAfterReward);
    m.BackClicked();
    EXPECT_FALSE(m.DailyRewardOpen());
    EXPECT_EQ(m.Mode(), 0);
    EXPECT_FALSE(Shown(m.btnBack));

    m.StartZoruda();
    m.ShowDailyReward();
    EXPECT_FALSE(m.removeBackAfterReward);
    m.BackClicked();
    EXPECT_FALSE(m.DailyRewardOpen());
    EXPECT_EQ(m.Mode(), 15);
    EXPECT_TRUE(Shown(m.btnBack));
}

// While the no-money window is open neither the back key nor the pointer reach the menu;
// the screens behind are dimmed to half and come back when it closes.
TEST_F(MenuControllerTest, NoMoneyWindowHoldsTheBackKey) {
    MenuController& m = Menu();
    m.ShopClicked();
    m.OpenNoMoney();
    EXPECT_TRUE(Shown(m.objNoMoney));
    engine->input.PressKey(Key::Back);
    StepSeconds(0.5);
    EXPECT_EQ(m.Mode(), 7);
    ASSERT_FALSE(m.screensCG.empty());
    EXPECT_NEAR(m.screensCG[0]->alpha(), 0.5f, 1e-3f);
    m.CloseNoMoney();
    StepSeconds(0.5);
    EXPECT_FALSE(Shown(m.objNoMoney));
    EXPECT_NEAR(m.screensCG[0]->alpha(), 1.0f, 1e-3f);
    m.BackClicked();
    EXPECT_EQ(m.Mode(), 0);
}

TEST_F(MenuControllerTest, BackOnTheMainMenuQuits) {
    MenuController& m = Menu();
    EXPECT_FALSE(engine->quitRequested());
    m.BackClicked();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(MenuControllerTest, BackFromTheDrawDependsOnTheCupInProgress) {
    MenuController& m =
        Menu({2026, 3, 1, 10, 0, 0}, [](KeyValueStore& s) { s.SetInt("activeCup", 2); });
    m.ShowCareerRoster();
    EXPECT_EQ(m.Mode(), 4);
    m.BackClicked();
    EXPECT_EQ(m.Mode(), 0);
    EXPECT_TRUE(Shown(m.menuBtns));
}

// The stored date-times against the clock; a date never stored counts as now.
TEST_F(MenuControllerTest, FreeClaimsByDate) {
    auto with = [](const char* name, DateTime d) {
        return [name, d](KeyValueStore& s) {
            const std::string n = name;
            s.SetInt(n + ".Year", d.year);
            s.SetInt(n + ".Month", d.month);
            s.SetInt(n + ".Day", d.day);
            s.SetInt(n + ".Hour", d.hour);
            s.SetInt(n + ".Minute", d.minute);
            s.SetInt(n + ".Second", d.second);
        };
    };
    const DateTime now{2026, 3, 5, 10, 0, 0};
    // The wheel: six hours, three with the reduced timer.
    EXPECT_TRUE(Menu(now, with("lastSpin", {2026, 3, 5, 3, 59, 0})).SpinAvailable());
    EXPECT_FALSE(Menu(now, with("lastSpin", {2026, 3, 5, 4, 0, 1})).SpinAvailable());
    {
        MenuController& m = Menu(now, with("lastSpin", {2026, 3, 5, 6, 59, 0}));
        EXPECT_FALSE(m.SpinAvailable());
        CommonScript::i()->deals[CommonScript::REDUCED_TIMER] = true;
        EXPECT_TRUE(m.SpinAvailable());
    }
    // The daily reward and the free bottle: once a calendar date, a year later is another.
    struct Case {
        DateTime last;
        bool available;
    };
    const Case dates[] = {{{2026, 3, 5, 0, 0, 1}, false},
                          {{2026, 3, 4, 23, 59, 0}, true},
                          {{2026, 2, 5, 10, 0, 0}, true},
                          {{2025, 3, 5, 10, 0, 0}, true}};
    for (const Case& c : dates) {
        SCOPED_TRACE(c.last.ToIso());
        EXPECT_EQ(Menu(now, with("lastBoost", c.last)).FreeBoostAvailable(), c.available);
        MenuController& m = Menu(now, [&](KeyValueStore& s) {
            with("lastReward", c.last)(s);
            s.SetInt("reward", 20);
        });
        EXPECT_EQ(m.RewardAvailable(), c.available);
    }
    // Every day claimed: the calendar is done whatever the dates.
    MenuController& done = Menu(now, with("lastReward", {2026, 3, 1, 0, 0, 0}));
    EXPECT_FALSE(done.RewardAvailable());
    EXPECT_FALSE(Menu(now).FreeBoostAvailable());  // never stored: now
}

TEST_F(MenuControllerTest, LanguageAndCourtStepRound) {
    MenuController& m = Menu();
    CommonScript& cmn = *CommonScript::i();
    m.ShowSettings();
    cmn.language = 6;
    m.NextLanguage();
    EXPECT_EQ(cmn.language, 0);
    EXPECT_EQ(store().GetInt("language"), 0);
    m.PreviousLanguage();
    EXPECT_EQ(cmn.language, 6);
    EXPECT_EQ(m.txtLanguage->text(), "Русский");
    EXPECT_EQ(m.langIcon->sprite, m.langIconSprites[6]);
    EXPECT_EQ(m.Mode(), 9);  // the settings stay open, relabelled
    cmn.activeCourt = 3;
    m.LoadNextCourt();
    EXPECT_EQ(cmn.activeCourt, 0);
    Step();
    EXPECT_NE(m.activeCourt.get(), nullptr);
    m.LoadPreviousCourt();
    EXPECT_EQ(cmn.activeCourt, 3);
    EXPECT_EQ(MenuController::WrapCourt(-1), 3);
    EXPECT_EQ(MenuController::WrapLanguage(7), 0);
}

TEST_F(MenuControllerTest, SoundSwitchesAreStored) {
    MenuController& m = Menu();
    const bool music = CommonScript::music();
    m.ChangeMusic();
    EXPECT_EQ(CommonScript::music(), !music);
    EXPECT_EQ(store().GetInt("music"), music ? 0 : 1);
    m.ChangeSounds();
    m.ChangeMenuSounds();
    EXPECT_EQ(store().GetInt("sounds"), CommonScript::sounds() ? 1 : 0);
    EXPECT_EQ(store().GetInt("menuSounds"), CommonScript::menuSounds() ? 1 : 0);
}

TEST(MenuCounters, CountUpTexts) {
    EXPECT_EQ(MenuController::ParseCounter("$12,500"), 12500);
    EXPECT_EQ(MenuController::ParseCounter("$0"), 0);
    EXPECT_EQ(MenuController::ParseCounter("1.5"), 1);
    EXPECT_EQ(MenuController::ParseCounter("no digits"), 0);
    EXPECT_EQ(MenuController::LerpValue(1000, 2000, 0.0f), 1000);
    EXPECT_EQ(MenuController::LerpValue(1000, 2000, 0.25f), 1500);
    EXPECT_EQ(MenuController::LerpValue(1000, 2000, 0.5f), 2000);
    EXPECT_EQ(MenuController::LerpValue(2000, 1000, 0.125f), 1750);
}

// After a match the counter shows the old money, then the pop-up "+ 1 500", then counts up.
TEST_F(MenuControllerTest, MoneyEarnedAfterAMatchCountsUp) {
    MenuController& m = Menu({2026, 3, 1, 10, 0, 0}, [](KeyValueStore& s) {
        s.SetInt("playerMoney", 5000);
        s.SetInt("AddNewMoneyAnimation", 1500);
    });
    EXPECT_EQ(store().GetInt("AddNewMoneyAnimation"), 0);
    EXPECT_EQ(m.txtPlayerMoney->text(), "$3,500");
    StepSeconds(2.1);
    ASSERT_NE(m.moneyAnimatedText.get(), nullptr);
    EXPECT_TRUE(m.moneyAnimatedText->Playing());
    EXPECT_EQ(m.txtMoneyPopup->text(), "+ 1 500");
    StepSeconds(1.6);  // the pop-up ends, the count-up runs half a second
    EXPECT_NE(m.txtPlayerMoney->text(), "$3,500");
    StepSeconds(0.6);
    EXPECT_EQ(m.txtPlayerMoney->text(), "$5,000");
}

TEST_F(MenuControllerTest, MaintenanceCalls) {
    Menu({2026, 3, 1, 10, 0, 0}, [](KeyValueStore& s) { s.SetInt("playerFrames[0]", 2); });
    CommonScript& cmn = *CommonScript::i();
    store().SetInt("STAT_2", 3);
    EXPECT_EQ(Value("menuMode"), "0");
    ASSERT_NE(engine->automation.FindCall("MenuController.ResetStats"), nullptr);
    EXPECT_EQ((*engine->automation.FindCall("MenuController.ResetStats"))(*engine, {}), "");
    EXPECT_EQ(store().GetInt("STAT_2"), 0);
    EXPECT_EQ((*engine->automation.FindCall("MenuController.UnlockAllItems"))(*engine, {}), "");
    EXPECT_EQ(cmn.playerFrames[0], 2);  // the part in use keeps its mark
    EXPECT_EQ(cmn.playerFrames[6], 1);
    EXPECT_EQ(cmn.shoes[5], 1);
    EXPECT_EQ(store().GetInt("playerGrips[4]"), 1);
}

}  // namespace
}  // namespace sk::test
