// The quick play, training and statistics screens built from their layouts under a bare
// canvas of a booted game, pressed through their buttons.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIFactory.h"
#include "game/actors/Racket.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextCase.h"
#include "game/menu/Customize.h"
#include "game/menu/InventoryItemObject.h"
#include "game/menu/Leaderboards.h"
#include "game/menu/NewCustomization.h"
#include "game/menu/QuickPlay.h"
#include "game/menu/Shop.h"
#include "game/menu/ShopBar.h"
#include "game/menu/SlamOutfitButton.h"
#include "game/menu/StatisticItem.h"
#include "game/menu/Training.h"
#include "game/ui/kit/Screens.h"
#include "game/ui/kit/Theme.h"
#include "tests/game/state/StateFixture.h"

namespace sk::test {
namespace {

// Opens the menu's setup, shop, outfit and item screens from their layout files inside a booted
// game, then presses buttons or calls the handlers and checks CommonScript, the store and what the
// screen displays. A screen reads the game state as it opens, so a test boots first, changes the
// state, and then loads the screen or reopens it by switching it off and on. Expected texts and
// colours come from the same localization, money formatter and theme as the game, which keeps the
// checks independent of wording and palette. Open, Press and Face are the helpers for the first
// group; the shop and outfit groups have openers of their own.
class SetupScreensTest : public StateTest {
protected:
    CommonScript& cmn() { return *CommonScript::i(); }
    template <class T>
    T& Open(const char* file) {
        Boot();
        GameObject& canvas = CreateCanvas(*engine, "TestCanvas");
        std::vector<LayoutFault> faults;
        T& screen = LoadScreen<T>(*engine, canvas, std::string("ui/menu/") + file, &faults);
        // The streamed text is evaluated only when the check fails, so faults[0] is never read
        // from an empty list.
        EXPECT_TRUE(faults.empty()) << faults[0].ToString();
        return screen;
    }
    // A failed ASSERT leaves only this helper; the calling test carries on and its next
    // expectation fails too.
    static void Press(const Ref<Image>& button) {
        ASSERT_TRUE(button);
        button->GetComponent<Button>()->Click();
    }
    // The visible colour belongs to the child named face, not to the image on the button itself.
    glm::vec4 Face(const Ref<Image>& button) {
        return button->gameObject().Find("face")->GetComponent<Image>()->color;
    }
};

TEST_F(SetupScreensTest, QuickPlayOptionsSetTheMatchAndTakeTheCourtsLook) {
    QuickPlay& q = Open<QuickPlay>("QuickPlay.xml");
    // The sizes are asserted first, because the presses below index these lists without a check.
    ASSERT_EQ(q.btnsSets.size(), 3u);
    ASSERT_EQ(q.btnsGames.size(), 3u);
    ASSERT_EQ(q.btnsSurface.size(), 4u);

    // The third button stores 3 sets, while the third difficulty button below stores its index, 2.
    Press(q.btnsSets[2]);
    EXPECT_EQ(cmn().sets, 3);  // played to three won sets
    Press(q.btnsGames[0]);
    EXPECT_EQ(cmn().games, 1);
    Press(q.btnsDiff[2]);
    EXPECT_EQ(cmn().difficulty, 2);

    // Clay lights the chosen option of every row in clay.
    Press(q.btnsSurface[1]);
    const Theme& theme = Theme::Of(*engine);
    const glm::vec4 clay = theme.Colour("surfaceClay"), off = theme.Colour("inkRaised");
    EXPECT_EQ(Face(q.btnsDiff[2]), clay);
    EXPECT_EQ(Face(q.btnsDiff[0]), off);
    EXPECT_EQ(Face(q.btnsGames[0]), clay);
    EXPECT_EQ(Face(q.btnsSets[2]), clay);
    EXPECT_EQ(Face(q.btnsSurface[1]), clay);
    EXPECT_EQ(Face(q.btnsSurface[0]), off);

    // The prize follows the options.
    const std::string prize = LocalizationManager::i().GetText("PRIZE") + ": " +
                              CommonScript::GetMoneyString(cmn().GetQuickPlayReward(true));
    // The expected prize is worked out from the options already pressed, so a text that was not
    // refreshed after a press would fail here.
    EXPECT_EQ(q.txtPrize->text(), prize);

    // The opponent steps round the roster both ways.
    q.enemySelected = CommonScript::ROSTER_SIZE - 1;
    q.EnemyNext();
    EXPECT_EQ(q.enemySelected, 0);
    q.EnemyPrev();
    EXPECT_EQ(q.enemySelected, CommonScript::ROSTER_SIZE - 1);
    const PlayerData& p = cmn().uniquePlayers.back();
    EXPECT_EQ(q.enemyName->text(), p.forename + " <b>" + p.surename + "</b>");

    // Starting hands the choices over to the match: the surface button's index becomes the court
    // and the browsed opponent becomes enemyID.
    q.StartQuickPlay();
    EXPECT_EQ(cmn().gameType, CommonScript::GAME_QUICK);
    EXPECT_EQ(cmn().activeCourt, 1);
    EXPECT_EQ(cmn().enemyID, CommonScript::ROSTER_SIZE - 1);
}

TEST_F(SetupScreensTest, TrainingLevelsPricesAndTheDetailPanel) {
    Boot();
    // The levels and the money are set before the screen loads, because its labels and bars are
    // filled from them on opening. Level 5 is a completed skill.
    cmn().player.stats = {5, 2, 0, 4};
    cmn().playerMoney = 100;
    GameObject& canvas = CreateCanvas(*engine, "TestCanvas");
    Training& t = LoadScreen<Training>(*engine, canvas, "ui/menu/Training.xml");

    ASSERT_EQ(t.buttonLabels.size(), 4u);
    const std::string completed = LocalizationManager::i().GetText("COMPLETED");
    EXPECT_EQ(t.buttonLabels[0]->plainText(), TextCase::ToUpper(completed));
    // A bar's length is the level times 0.2 plus 0.005, so level 2 gives 0.405 and the full level
    // 5 gives 1.005.
    EXPECT_FLOAT_EQ(t.sprBarValue[1]->transform().localScale.x, 2 * 0.2f + 0.005f);

    // A complete skill offers nothing; another shows its next level and price.
    t.Practice1();
    EXPECT_FALSE(t.table2show);
    t.Practice2();
    EXPECT_TRUE(t.table2show);
    // Training types count from 0, so the second practice button stores 1.
    EXPECT_EQ(cmn().trainingType, 1);
    EXPECT_EQ(t.txtCost->text(), CommonScript::GetMoneyString(15000));
    // Only the chosen skill previews its next level: going from 2 to 3 stretches the upgrade bar
    // to 0.605.
    EXPECT_TRUE(t.sprBarUpgrade[1]->gameObject().activeSelf());
    EXPECT_FALSE(t.sprBarUpgrade[3]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(t.sprBarUpgrade[1]->transform().localScale.x, 3 * 0.2f + 0.005f);

    // Too little money: nothing is spent and no drill starts.
    t.StartTraining();
    EXPECT_EQ(cmn().playerMoney, 100);
    EXPECT_FALSE(cmn().training);

    t.HideTable2();
    EXPECT_FALSE(t.table2show);
    EXPECT_FALSE(t.sprBarUpgrade[1]->gameObject().activeSelf());
    // The flag and the upgrade bar change at once, but the panel's content is switched off only
    // after it has moved out, so time has to pass first.
    StepSeconds(2.0);
    EXPECT_FALSE(t.window2Content->gameObject().activeSelf());
}

TEST_F(SetupScreensTest, SponsorshipMakesEveryTrainingFree) {
    Boot();
    // The deal is set before the screen loads, and the player has no money, so the drill can start
    // only if its price is really zero.
    cmn().deals[CommonScript::SPONSORSHIP] = true;
    cmn().player.stats = {0, 0, 0, 0};
    cmn().playerMoney = 0;
    GameObject& canvas = CreateCanvas(*engine, "TestCanvas");
    Training& t = LoadScreen<Training>(*engine, canvas, "ui/menu/Training.xml");
    // Free trainings still show a text where the price would be, rather than an empty label.
    for (const auto& price : t.barPriceTexts) EXPECT_EQ(price->plainText().empty(), false);
    t.Practice3();
    EXPECT_EQ(t.txtCost->text(), TextCase::ToUpper(LocalizationManager::i().GetText("FREE")));
    t.StartTraining();
    EXPECT_TRUE(cmn().training);
    EXPECT_EQ(cmn().gameType, CommonScript::GAME_TRAINING);
    EXPECT_EQ(cmn().playerMoney, 0);
}

TEST_F(SetupScreensTest, StatisticsRowsReadTheStore) {
    Boot();
    // Stored before the screen loads, since the rows take their values from the store as it opens.
    store().SetInt("ACCURACY_TRAININGS_COMPLETED", 3);
    store().SetInt("TRAININGS_COMPLETED", 7);
    store().SetInt("TOTAL_MONEY_EARNED", 1500);
    GameObject& canvas = CreateCanvas(*engine, "TestCanvas");
    Leaderboards& l = LoadScreen<Leaderboards>(*engine, canvas, "ui/menu/Statistics.xml");
    ASSERT_EQ(l.statObj.size(), Leaderboards::statisticsData.size());
    auto value = [&](int row) {
        return l.statObj[static_cast<std::size_t>(row)]->txtValue->text();
    };
    // A row with a goal shows progress as value/goal, such as 3/5; money rows and plain counters
    // show the value alone.
    EXPECT_EQ(value(26), "3/5");
    EXPECT_EQ(value(25), "7/20");
    EXPECT_EQ(value(31), CommonScript::GetMoneyString(1500));
    EXPECT_EQ(value(32), CommonScript::GetMoneyString(0));  // absent reads 0, never a slash
    EXPECT_EQ(value(1), "0");

    // Headings grow once, however often the screen opens.
    const float heading = l.statObj[8]->gameObject().GetComponent<RectTransform>()->sizeDelta.y;
    l.gameObject().SetActive(false);
    l.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(l.statObj[8]->gameObject().GetComponent<RectTransform>()->sizeDelta.y, heading);
    EXPECT_FLOAT_EQ(heading,
                    1.5f * l.statObj[1]->gameObject().GetComponent<RectTransform>()->sizeDelta.y);
    // The heading of a section draws the line beside the section above it; the last row
    // closes its own section's.
    EXPECT_FLOAT_EQ(l.statObj[8]->separator->sizeDelta.y, 7 * StatisticItem::kRowStep);
    EXPECT_FLOAT_EQ(l.statObj[39]->separator->sizeDelta.y, 9 * StatisticItem::kRowStep);
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// OpenShop boots the game and loads the shop with the starting racket. Length reads a bar's value
// back from its horizontal scale, where 1 is a full bar.
class ShopTest : public StateTest {
protected:
    Shop& OpenShop() {
        Boot();
        GameObject& canvas = CreateCanvas(*engine, "TestCanvas");
        std::vector<LayoutFault> faults;
        Shop& s = LoadScreen<Shop>(*engine, canvas, "ui/menu/Shop.xml", &faults);
        EXPECT_TRUE(faults.empty()) << faults[0].ToString();
        return s;
    }
    static float Length(const Ref<Image>& bar) { return bar->transform().localScale.x; }
};

TEST_F(ShopTest, TheStartingRacketReadsItsBasesOutOf105) {
    Shop& s = OpenShop();
    ASSERT_EQ(s.bars.size(), 4u);
    // A full bar stands for 105, so a base of 3 gives 3 / 105, about 0.029. Nothing is being
    // previewed, so all the upgrade bars stay hidden.
    const int bases[4] = {3, 5, 2, 4};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(Length(s.bars[static_cast<std::size_t>(k)]->barValue), bases[k] / 105.0f);
        EXPECT_FALSE(s.bars[static_cast<std::size_t>(k)]->barUpgrade->gameObject().activeSelf());
    }
}

TEST_F(ShopTest, BuyingWithExactlyEnoughMoneyAndUsingOwnedModels) {
    Shop& s = OpenShop();
    CommonScript& c = *CommonScript::i();
    // Exactly the price of frame 2, which shows that having just enough is enough.
    c.playerMoney = 7000;
    ASSERT_EQ(Shop::Price(Shop::ROW_FRAME, 2), 7000);
    s.FrameNext();
    s.FrameNext();
    // The preview's gain shows over the bar before anything is bought.
    EXPECT_TRUE(s.bars[0]->barUpgrade->gameObject().activeSelf());
    EXPECT_EQ(s.confirmBtnsTexts[0]->text(), CommonScript::GetMoneyString(7000));
    s.ConfirmFrame();
    EXPECT_EQ(c.playerMoney, 0);
    EXPECT_EQ(c.frameSelected, 2);
    // A model holds 0 when it is not owned, 1 when owned and 2 when in use. Buying frame 2 puts it
    // in use and drops frame 0 from 2 to 1.
    EXPECT_EQ(c.playerFrames[2], 2);
    EXPECT_EQ(c.playerFrames[0], 1);
    EXPECT_EQ(store().GetInt("player.frame"), 2);
    const auto& loc = LocalizationManager::i();
    EXPECT_EQ(s.confirmBtnsTexts[0]->text(), TextCase::ToUpper(loc.GetText("USING")));
    // Two steps back return to frame 0, which is owned but no longer in use, so the button offers
    // to use it.
    s.FramePrev();
    s.FramePrev();
    EXPECT_EQ(s.confirmBtnsTexts[0]->text(), TextCase::ToUpper(loc.GetText("USE")));

    // Too little money for the next one: nothing changes.
    s.FrameNext();
    s.FrameNext();
    s.FrameNext();
    s.ConfirmFrame();
    EXPECT_EQ(c.frameSelected, 2);
    EXPECT_EQ(c.playerFrames[3], 0);

    // Going back to an owned model costs nothing.
    s.FramePrev();
    s.FramePrev();
    s.FramePrev();
    s.ConfirmFrame();
    EXPECT_EQ(c.frameSelected, 0);
    EXPECT_EQ(c.playerFrames[0], 2);
    EXPECT_EQ(c.playerFrames[2], 1);
    EXPECT_EQ(c.playerMoney, 0);
}

TEST_F(ShopTest, BrowsingWrapsAndShowsOnTheRacket) {
    Shop& s = OpenShop();
    // Stepping back from grip 0 wraps to 6, the last of the seven.
    s.GripPrev();
    EXPECT_EQ(s.grip, 6);
    ASSERT_TRUE(s.racket);
    // Gathers the racket's parts before the list of grips is measured and indexed.
    s.racket->CollectParts();
    ASSERT_EQ(s.racket->grips.size(), 7u);
    EXPECT_TRUE(s.racket->grips[6]->activeSelf());
    EXPECT_FALSE(s.racket->grips[0]->activeSelf());
    s.GripNext();
    EXPECT_EQ(s.grip, 0);
    // Hiding the shop hides its display set.
    s.gameObject().SetActive(false);
    // The display set is separate from the shop's own object, so closing the shop has to switch it
    // off as well.
    EXPECT_FALSE(s.shopRenderingObjects->activeSelf());
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// Opens the outfit screen in a freshly booted game, where no slam has been won and its kits are
// therefore locked.
class OutfitTest : public StateTest {
protected:
    Customize& OpenOutfits() {
        Boot();
        GameObject& canvas = CreateCanvas(*engine, "TestCanvas");
        std::vector<LayoutFault> faults;
        Customize& c = LoadScreen<Customize>(*engine, canvas, "ui/menu/Customization.xml", &faults);
        EXPECT_TRUE(faults.empty()) << faults[0].ToString();
        return c;
    }
};

TEST_F(OutfitTest, BrowsingSkipsSlamKitsNotWonAndBuyingCountsThePurchase) {
    Customize& s = OpenOutfits();
    CommonScript& c = *CommonScript::i();
    // From the last plain colour the next step wraps to 0, past the four kits.
    s.capSelected = 9;
    s.CapNext();
    EXPECT_EQ(s.capSelected, 0);
    s.CapPrev();
    EXPECT_EQ(s.capSelected, 9);

    // The colour worn: nothing happens and nothing is stored.
    s.capSelected = c.capSelected;
    s.ConfirmCap();
    EXPECT_FALSE(store().HasKey("CAPS_BOUGHT"));

    // Exactly the price of the cap, so the purchase leaves 0, marks the cap as owned, wears it and
    // counts one cap bought.
    c.playerMoney = 1000;
    s.capSelected = 3;
    s.ConfirmCap();
    EXPECT_EQ(c.playerMoney, 0);
    EXPECT_EQ(c.capSelected, 3);
    EXPECT_EQ(c.caps[3], 1);
    EXPECT_EQ(store().GetInt("CAPS_BOUGHT"), 1);
    EXPECT_EQ(store().GetInt("capSelected"), 3);

    // Without the money the window opens (no menu here) and nothing changes.
    s.shirtSelected = 4;
    s.ConfirmShirt();
    EXPECT_EQ(c.shirts[4], 0);
    EXPECT_NE(c.shirtSelected, 4);
}

TEST_F(OutfitTest, SlamKitsNeedTheirSlamOrTheVipCoach) {
    Customize& s = OpenOutfits();
    CommonScript& c = *CommonScript::i();
    ASSERT_EQ(s.slamButton.size(), 4u);
    // Button 1 belongs to kit 11, the second after the plain colours. While it is locked, a click
    // changes nothing.
    s.slamButton[1]->GetComponent<Button>()->Click();
    EXPECT_NE(c.shirtSelected, 11);
    EXPECT_TRUE(s.slamButton[1]->locked->activeSelf());

    // The deal is set while the screen is open, so the screen is switched off and on to refresh
    // the locks.
    c.deals[CommonScript::VIP_COACH] = true;
    s.gameObject().SetActive(false);
    s.gameObject().SetActive(true);
    EXPECT_FALSE(s.slamButton[1]->locked->activeSelf());
    s.slamButton[1]->GetComponent<Button>()->Click();
    // One click on a kit dresses the player in all four pieces at the same index.
    EXPECT_EQ(c.capSelected, 11);
    EXPECT_EQ(c.shirtSelected, 11);
    EXPECT_EQ(c.shortsSelected, 11);
    EXPECT_EQ(c.shoesSelected, 11);
    EXPECT_TRUE(s.slamButton[1]->ribbon_using->activeSelf());
    // The coach opens the other kits too, so button 0 offers its kit while button 1 shows the one
    // being worn.
    EXPECT_TRUE(s.slamButton[0]->ribbon_use->activeSelf());
    // With a kit won, browsing may land on it.
    s.capSelected = 9;
    c.cupData[12].Completition = 1;
    // Steps to 10, the first kit, which browsing skipped in the test above.
    s.CapNext();
    EXPECT_EQ(s.capSelected, 10);
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

TEST(InventoryItemsFile, ReadsSixFieldsAndSkipsWhatItCannotRead) {
    // The second field picks the category and the last is price2. A line with too few fields, or
    // with a letter where a number belongs, is dropped without stopping the lines after it.
    const auto items = NewCustomization::Parse(
        "Red Cap;0;3;1;1500;0\n"
        "bad line\n"
        "Blue Cap;0;x;1;1500;0\n"
        "Gold Shoes;3;4;4;25000;50\n"
        "Last Socks;5;1;0;250;0");  // no break after the last line: still read
    // Red Cap and Blue Cap both name category 0, but Blue Cap has an x among its numbers, so one
    // item is left.
    EXPECT_EQ(items[0].size(), 1u);
    EXPECT_EQ(items[0][0].name, "Red Cap");
    EXPECT_EQ(items[0][0].rarity, ItemRarity::UNCOMMON);
    ASSERT_EQ(items[3].size(), 1u);
    EXPECT_EQ(items[3][0].price2, 50);
    EXPECT_EQ(items[5].size(), 1u);
}

// Adds nothing to StateTest; it only gives the item screen's test a suite name of its own.
class ItemInventoryScreenTest : public StateTest {};

TEST_F(ItemInventoryScreenTest, DefaultsWearNothingAndBuyingUsingAndTakingOff) {
    Boot();
    GameObject& canvas = CreateCanvas(*engine, "TestCanvas");
    std::vector<LayoutFault> faults;
    NewCustomization& s =
        LoadScreen<NewCustomization>(*engine, canvas, "ui/menu/NewCustomization.xml", &faults);
    // An ASSERT is possible here because this is the test body itself, and it stops before a
    // screen with missing parts is used.
    ASSERT_TRUE(faults.empty()) << faults[0].ToString();
    ASSERT_FALSE(s.items[0].empty());
    // Nothing stored: nothing worn, the first item of the category picked.
    EXPECT_EQ(s.currentCategory, 0);
    EXPECT_EQ(s.selected, 0);
    EXPECT_EQ(s.StateOf(s.items[0][0]), ItemState::LOCKED);
    EXPECT_TRUE(s.btnPrice1->activeSelf());
    EXPECT_FALSE(s.btnUse->activeSelf());

    CommonScript& c = *CommonScript::i();
    // The price comes from the item itself, so the test holds whatever the item list charges, and
    // the purchase must leave exactly 0.
    c.playerMoney = s.items[0][0].price1;
    s.BuyPrice1();
    EXPECT_EQ(c.playerMoney, 0);
    // Buying makes the item owned but does not put it on; that takes the separate call to Use.
    EXPECT_EQ(s.StateOf(s.items[0][0]), ItemState::OWNED);
    EXPECT_TRUE(s.btnUse->activeSelf());
    s.Use();
    EXPECT_EQ(s.StateOf(s.items[0][0]), ItemState::EQUIPPED);
    // The worn items are stored as six fields joined by five semicolons, one for each category,
    // with an empty field where nothing is worn.
    EXPECT_EQ(store().GetString("EquippedItems"), s.items[0][0].name + ";;;;;");
    EXPECT_EQ(store().GetString("OwnedItems"), s.items[0][0].name);
    // Taking the item off empties its field but keeps the five separators, so the other categories
    // keep their places.
    s.Using();
    EXPECT_EQ(store().GetString("EquippedItems"), ";;;;;");

    // A slot's tap picks its item.
    s.slots[2]->gameObject().GetComponent<Button>()->Click();
    EXPECT_EQ(s.selected, 2);
    EXPECT_EQ(s.txtName->text(), s.items[0][2].name);
}

}  // namespace
}  // namespace sk::test
