// The career screens on a booted game: a menu root with the career's own layouts, so the
// cards, the unlock and celebration sequences, entering a cup and the draw can be stepped.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIFactory.h"
#include "game/menu/CareerButtons.h"
#include "game/menu/CareerRoster.h"
#include "game/menu/MenuController.h"
#include "game/menu/ScriptCup.h"
#include "game/ui/kit/Screens.h"
#include "tests/game/state/StateFixture.h"

namespace sk::test {
namespace {

// Holds a layout whose root has no behaviour of its own (the page dots).
struct Root : Component {
    // Root has no members to fill from its layout, so an empty binding is all that
    // LoadScreen<Root> gets.
    static const ScreenBinding<Root> kBinding;
};
const ScreenBinding<Root> Root::kBinding{};

// Every test gets its own booted game and menu. cmn points at the live game state and the store
// keeps the saved copy, so tests that prepare a situation by hand write both before calling
// ShowCareer.
class CareerScreensTest : public StateTest {
protected:
    // The game with a fresh store, and a menu root holding the career layouts.
    void SetUp() override {
        StateTest::SetUp();
        cmn = &BootAndStart();
        MakeMenu();
    }

    // Builds the three career screens under one canvas and hands them to a MenuController, with
    // bare objects standing in for the menu buttons, the back button and the no-money window.
    void MakeMenu() {
        engine->Build([this](Engine& e, GameObject*) -> GameObject& {
            GameObject& root = e.CreateObject("CareerMenu");
            GameObject& canvas = CreateCanvas(e, "Canvas", 0, &root);
            GameObject& pages =
                LoadScreen<CareerButtons>(e, canvas, "ui/menu/Career.xml").gameObject();
            GameObject& dots = LoadScreen<Root>(e, canvas, "ui/menu/CareerScroll.xml").gameObject();
            GameObject& draw =
                LoadScreen<CareerRoster>(e, canvas, "ui/menu/CareerRoster.xml").gameObject();
            // The screens start hidden, so everything inside them reports Shown() as false until
            // the controller activates its page.
            for (GameObject* g : {&pages, &dots, &draw}) g->SetActive(false);
            menu = &root.AddComponent<MenuController>();
            menu->careerBtns = &pages;
            menu->careerScroll = &dots;
            menu->careerRoster = &draw;
            menu->menuBtns = &e.CreateObject("menuBtns", &canvas);
            menu->btnBack = &e.CreateObject("btnBack", &canvas);
            menu->objNoMoney = &e.CreateObject("objNoMoney", &canvas);
            menu->objNoMoney->SetActive(false);
            return root;
        });
        Step();
    }

    // at() makes a wrong card number throw instead of reading past the list.
    ScriptCup& Card(int k) { return *menu->scriptCup.at(static_cast<std::size_t>(k)).get(); }
    std::string Text(const Ref<Label>& l) { return l ? l->text() : "(none)"; }
    std::string Picture(const Ref<Image>& img) {
        return img && img->sprite ? img->sprite->name : "(none)";
    }
    // Shown needs every parent to be active too, while On reads only the object's own flag. The
    // card test uses On because the career page is still hidden there and Shown would be false for
    // every part of it.
    bool Shown(const Component* c) { return c && c->gameObject().activeInHierarchy(); }
    bool On(const Component* c) { return c && c->gameObject().activeSelf(); }
    bool Shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }
    // Sets up a career in progress: cups 0 to unlockedUpTo are open and the rest locked, then the
    // listed completions are applied. Cups that are not listed keep their completion. With
    // unlockedUpTo 12, cups 13 to 15 stay locked. Call it before ShowCareer.
    void Open(int lastCup, std::initializer_list<std::pair<int, int>> completions,
              int unlockedUpTo) {
        for (int k = 0; k < 16; ++k)
            cmn->cupData[static_cast<std::size_t>(k)].Locked = k > unlockedUpTo;
        for (auto [cup, c] : completions)
            cmn->cupData[static_cast<std::size_t>(cup)].Completition = c;
        cmn->SaveCupData();
        store().SetInt("lastCupPlayedID", lastCup);
    }

    CommonScript* cmn = nullptr;
    MenuController* menu = nullptr;
};

TEST_F(CareerScreensTest, CardsShowTheirCupWithPrizeAndIconByFlagsAndCompletion) {
    ASSERT_EQ(menu->scriptCup.size(), 16u);
    // The prize starts at $3,250. Doubling gives $6,500, sponsorship adds half for $4,875, and
    // both together multiply it by three for $9,750.
    struct Case {
        bool doubled, sponsored;
        int completion;
        bool locked;
        const char* prize;
        const char* icon;
    } cases[] = {
        {false, false, 0, false, "$3,250", "icon_ball"},
        {true, false, 1, false, "$6,500", "icon_rematch"},
        {false, true, 2, false, "$4,875", "icon_done"},  // shown won at once
        {true, true, 0, true, "$9,750", "icon_ball"},
    };
    for (const Case& c : cases) {
        cmn->deals[CommonScript::DOUBLE_REWARD] = c.doubled;
        cmn->deals[CommonScript::SPONSORSHIP] = c.sponsored;
        // A copy, so the rows change only what the card is given and not the game's own cup.
        CupData cup = cmn->cupData[1];
        cup.Completition = c.completion;
        cup.Locked = c.locked;
        ScriptCup& card = Card(1);
        // The same card serves all four rows, so the last one also checks that UpdateValues
        // removes the gold frame the third row switched on.
        card.UpdateValues(cup, 1);
        if (c.completion == 2) card.SetCompletedGraphics();
        SCOPED_TRACE(c.prize);
        EXPECT_EQ(Text(card.txtLocation), "CAIRO");
        EXPECT_EQ(Text(card.txtEntryValue), "$275");
        EXPECT_EQ(Text(card.txtPrizeValue), c.prize);
        EXPECT_EQ(Picture(card.sprBg), "sprites/menu/career/card_bg_1");
        EXPECT_NE(Picture(card.sprIcon).find(c.icon), std::string::npos) << Picture(card.sprIcon);
        EXPECT_EQ(card.locked, c.locked);
        EXPECT_EQ(On(card.sprLockedFg.get()), c.locked);
        EXPECT_EQ(On(card.sprIcon.get()), !c.locked);
        EXPECT_EQ(card.goldFrame->activeSelf(), c.completion == 2);
    }
    // A slam card's lock says which slam opens it.
    EXPECT_TRUE(Card(14).slam);
    // The texts count tiers from one and the code from zero: "tier 3" is cups 8 to 11. The first
    // slam, card 12, opens through that tier, and later slams through a slam before them.
    EXPECT_EQ(Text(Card(14).txtLocked), "Win the France Grand Slam to unlock");
    EXPECT_EQ(Text(Card(12).txtLocked), "Win 3 cups in tier 3 to unlock");
}

TEST_F(CareerScreensTest, FirstVisitUnlocksTierZeroThenTheBannerMovesOverTierOne) {
    ASSERT_EQ(cmn->GetLockedCupTier(), 0);
    menu->ShowCareer(true);
    EXPECT_EQ(menu->Mode(), MenuController::MODE_CAREER);
    EXPECT_TRUE(menu->uiAnimation);
    EXPECT_FALSE(cmn->cupData[0].Locked);
    // The unlock is in the store as soon as ShowCareer returns, while the lock is still to be
    // animated. Cups 0 to 3 form the first tier, so cup 4 must remain locked.
    EXPECT_EQ(store().GetInt("cupData[3].locked"), 0);
    EXPECT_EQ(store().GetInt("cupData[4].locked"), 1);
    StepSeconds(0.6);
    EXPECT_EQ(Card(0).playingClip(), "LockLift");
    StepSeconds(1.4);
    EXPECT_FALSE(menu->uiAnimation);
    EXPECT_FALSE(Shown(Card(0).sprLockedFg.get()));
    EXPECT_TRUE(Shown(Card(4).sprLockedFg.get()));
    ASSERT_TRUE(Shown(menu->careerLockBanner));
    EXPECT_EQ(Text(menu->txtCareerLockBanner), "Win 3 cups in tier 1 to unlock");
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(menu->careerLockBanner->GetComponent<BetterCG>()->alpha(), 1.0f);
    // The banner lies over the middle row now.
    const Rect banner = menu->careerLockBanner->GetComponent<RectTransform>()->CanvasRect();
    const Rect row = menu->cupParent->children()[1]->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(banner.center().y, row.center().y, 1.0f);
}

TEST_F(CareerScreensTest, EnteringACupPaysTheFeeDrawsAndOpensTheDraw) {
    menu->ShowCareer(true);
    // Two seconds is what the first-visit unlock sequence takes in the test above.
    StepSeconds(2.0);
    // Exactly the entry fee of cup 1, so the payment is accepted at the limit and leaves nothing
    // for a second cup.
    cmn->playerMoney = 275;
    Card(4).Clicked();  // locked: nothing
    EXPECT_EQ(menu->Mode(), MenuController::MODE_CAREER);
    Card(1).Clicked();
    EXPECT_EQ(cmn->playerMoney, 0);
    EXPECT_EQ(store().GetInt("playerMoney"), 0);
    EXPECT_EQ(store().GetInt("activeCup"), 1);
    EXPECT_EQ(store().GetInt("lastCupPlayedID"), 1);
    EXPECT_EQ(cmn->activeCourt, 1);
    EXPECT_EQ(menu->Mode(), MenuController::MODE_CAREER_ROSTER);
    Step();
    auto* draw = menu->careerRoster->GetComponent<CareerRoster>();
    ASSERT_EQ(draw->playerBadge.size(), 5u);
    // Only the first opponent is named on the draw. Later badges show their round with an empty
    // bold part.
    const int first = store().GetInt("rosterID0");
    EXPECT_NE(Text(draw->playerBadge[0]->txtName)
                  .find(cmn->uniquePlayers[static_cast<std::size_t>(first)].forename),
              std::string::npos);
    EXPECT_EQ(Text(draw->playerBadge[1]->txtName), "Round 2 <b></b>");
    EXPECT_EQ(Text(draw->txtGoal), "Win all 5 matches");
    EXPECT_EQ(Text(draw->txtCupTitle2), "<b>Round 1</b>");

    // No money for the next one: the window opens and nothing is paid.
    cmn->activeCup = -1;
    store().SetInt("activeCup", -1);
    menu->ShowCareer(true);
    Step();
    Card(2).Clicked();
    EXPECT_TRUE(menu->NoMoneyOpen());
    EXPECT_EQ(cmn->playerMoney, 0);
}

TEST_F(CareerScreensTest, ASlamDrawHasSixRoundsAndTheEliminationLine) {
    Open(12, {{8, 1}, {9, 1}, {10, 1}}, 12);
    cmn->activeCup = 13;
    store().SetInt("activeCup", 13);
    // PlayStatus counts rounds from zero, so 2 is shown as "Round 3".
    cmn->cupData[13].PlayStatus = 2;
    // The roster is drawn after activeCup is set, so that it belongs to cup 13.
    cmn->CreateRandomRoster();
    menu->ShowCareer(false);
    Step();
    auto* draw = menu->careerRoster->GetComponent<CareerRoster>();
    ASSERT_EQ(draw->playerBadge.size(), 6u);
    EXPECT_EQ(Text(draw->txtGoal), "Complete the tournament\nOne loss and you're out!");
    EXPECT_EQ(Text(draw->txtCupTitle2), "<b>Round 3</b>");
    EXPECT_EQ(Text(draw->playerBadge[5]->txtName), "Final <b></b>");
}

TEST_F(CareerScreensTest, ACupWonPerfectlyCelebratesOnceAndTheThirdOfTierTwoOpensTheSlams) {
    // Cups 8, 9 and 11 are completed and cup 10 is not, which makes exactly the three wins the
    // slams ask for. A completion of 2 earns the gold frame; cup 9 has only 1.
    Open(11, {{8, 2}, {9, 1}, {11, 2}}, 11);
    store().SetInt("CupCardPlayedCompletedAnimation_8", 1);
    menu->ShowCareer(false);
    EXPECT_TRUE(menu->uiAnimation);
    EXPECT_TRUE(menu->moveToSlams);
    // The flag is stored when the sequence starts, not when the clip ends, so leaving midway would
    // not bring the celebration back.
    EXPECT_EQ(store().GetInt("CupCardPlayedCompletedAnimation_11"), 1);
    EXPECT_TRUE(Shown(Card(8).goldFrame));  // celebrated before: shown at once
    // From here the steps run one after another: the clip plays at 0.6 seconds, by 2.6 the gold
    // frame is on and the slam page is open with cup 12 still locked, and by 3.8 cup 12 is
    // unlocked and saved.
    StepSeconds(0.6);
    EXPECT_EQ(Card(11).playingClip(), "Completed");
    StepSeconds(2.0);
    EXPECT_TRUE(Shown(Card(11).goldFrame));
    EXPECT_EQ(menu->careerPage, 1);
    EXPECT_TRUE(cmn->cupData[12].Locked);
    StepSeconds(1.2);
    EXPECT_FALSE(cmn->cupData[12].Locked);
    EXPECT_EQ(store().GetInt("cupData[12].locked"), 0);

    // The next visit shows the won card at once.
    menu->BackClicked();
    StepSeconds(3.0);
    menu->ShowCareer(true);
    EXPECT_EQ(Card(11).playingClip(), "");
    EXPECT_TRUE(Shown(Card(11).goldFrame));
}

TEST_F(CareerScreensTest, AfterASlamTheSlamPageShowsAtOnceAndTheNextSlamOpens) {
    Open(12, {{8, 1}, {9, 1}, {10, 1}, {12, 2}}, 12);
    // With the celebration marked as played, nothing holds the career on the first page, so the
    // slam page is expected straight after ShowCareer.
    store().SetInt("CupCardPlayedCompletedAnimation_12", 1);
    menu->ShowCareer(false);
    EXPECT_EQ(menu->careerPage, 1);
    // The data unlocks at once; the lock on the card lifts a moment later.
    EXPECT_FALSE(cmn->cupData[13].Locked);
    StepSeconds(1.0);
    EXPECT_EQ(Card(13).playingClip(), "LockLift");
}

}  // namespace
}  // namespace sk::test
