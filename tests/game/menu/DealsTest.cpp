// The deals cards: their back texts and states, the free daily bottle across midnight and
// across a year, and the flip.
#include "engine/core/GameObject.h"
#include "game/menu/Deals.h"
#include "tests/game/menu/MetaScreensFixture.h"

namespace sk::test {
namespace {

using DealsTest = MetaScreensTest;

TEST(DealsRulesTest, FreeBottleOncePerCalendarDay) {
    const struct {
        DateTime last, now;
        bool available;
    } cases[] = {
        {{2026, 3, 5, 23, 59, 0}, {2026, 3, 6, 0, 1, 0}, true},   // past midnight
        {{2026, 3, 5, 0, 1, 0}, {2026, 3, 5, 23, 59, 0}, false},  // same day
        {{2025, 3, 5, 12, 0, 0}, {2026, 3, 5, 12, 0, 0}, true},   // same date a year later
        {{2026, 2, 5, 12, 0, 0}, {2026, 3, 5, 12, 0, 0}, true},   // same day of another month
        {{2025, 12, 31, 23, 0, 0}, {2026, 1, 1, 8, 0, 0}, true},  // new year
    };
    for (const auto& c : cases)
        EXPECT_EQ(BtnDeal::FreeBoostAvailableAt(c.last, c.now), c.available)
            << c.last.ToIso() << " -> " << c.now.ToIso();
}

TEST(DealsRulesTest, MoneyIconBeforeTheFirstFive) {
    EXPECT_EQ(DealsVIPText::Decorate("only 50 left"), "only <sprite=0> 50 left");
    EXPECT_EQ(DealsVIPText::Decorate("only <sprite=0> 50 left"), "only <sprite=0> 50 left");
    EXPECT_EQ(DealsVIPText::Decorate("no digit"), "no digit");
}

TEST_F(DealsTest, BackTextsAndBonusStates) {
    CommonScript& cmn = BootAndStart();
    cmn.deals[CommonScript::VIP_COACH] = true;
    for (const char* name : Deals::CardNames()) {
        BtnDeal& card = MakeCard(name);
        Show(card);
        const std::string& back = card.txt_backInfo->text();
        EXPECT_FALSE(back.empty()) << name;
        EXPECT_EQ(back.find("\\n"), std::string::npos) << name;
        EXPECT_EQ(back.find(" \xC2\xB7"), std::string::npos) << name;
        if (card.isOneShot()) continue;
        EXPECT_NE(back.find("Stays active forever"), std::string::npos) << name;
        const bool vip = std::string(name) == "VIP_COACH";
        EXPECT_EQ(card.btnState, vip ? BtnDeal::DEAL_OWNED : BtnDeal::DEAL_NA) << name;
        EXPECT_EQ(card.txtState->text(), vip ? "Active" : "Not active") << name;
    }
}

TEST_F(DealsTest, FreeBottleIsClaimedOnceADay) {
    NewEngine({2026, 3, 5, 23, 58, 0});
    CommonScript& cmn = BootAndStart();
    cmn.SaveDateTime("lastBoost", engine->clock.Now().AddDays(-1));
    BtnDeal& card = MakeCard(BtnDeal::ONE_SHOT);
    GameObject& claim = *card.front->Find("btnClaim");
    Show(card);
    EXPECT_EQ(card.btnState, BtnDeal::DEAL_FREE);
    EXPECT_TRUE(Active(claim.Find("Text2")));
    EXPECT_FALSE(Active(claim.Find("iconNoWifi")));
    EXPECT_EQ(claim.Find("Text2")->GetComponent<Label>()->text(), "Tap to claim");

    const int bottles = cmn.bigBottle;
    card.DealClicked();
    card.DealClicked();
    EXPECT_EQ(cmn.bigBottle, bottles + 1);
    EXPECT_EQ(store().GetInt("bigBottle"), bottles + 1);
    EXPECT_EQ(card.btnState, BtnDeal::DEAL_NA);
    EXPECT_TRUE(Active(claim.Find("iconNoWifi")));
    EXPECT_FALSE(Active(claim.Find("Text2")));

    // Past midnight the card offers the bottle again when it is shown again.
    engine->clock.Set({2026, 3, 6, 0, 1, 0});
    Show(card, false);
    Show(card);
    EXPECT_EQ(card.btnState, BtnDeal::DEAL_FREE);
    card.DealClicked();
    EXPECT_EQ(cmn.bigBottle, bottles + 2);
    // And on the same date a year later, too.
    engine->clock.Set({2027, 3, 6, 0, 1, 0});
    Show(card, false);
    Show(card);
    EXPECT_EQ(card.btnState, BtnDeal::DEAL_FREE);
}

TEST_F(DealsTest, FlipIgnoresTapsWhileTurningAndLeavingShowsTheFront) {
    BootAndStart();
    BtnDeal& card = MakeCard("SPONSORSHIP");
    Show(card);
    card.ToggleInfo();
    card.ToggleInfo();  // ignored: the first flip is running
    Step(5);
    EXPECT_TRUE(card.animating);
    EXPECT_LT(card.front->transform().localScale.x, 1.0f);
    StepSeconds(0.4);
    EXPECT_FALSE(card.animating);
    EXPECT_TRUE(card.showingInfo);
    EXPECT_FLOAT_EQ(card.front->transform().localScale.x, 0.0f);
    EXPECT_FLOAT_EQ(card.back->transform().localScale.x, 1.0f);

    // Back to the front, cut off halfway by leaving the screen.
    card.ToggleInfo();
    Step(12);
    Show(card, false);
    Show(card);
    EXPECT_FALSE(card.showingInfo);
    EXPECT_FLOAT_EQ(card.front->transform().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(card.back->transform().localScale.x, 0.0f);
    card.ToggleInfo();  // and it flips again
    StepSeconds(0.4);
    EXPECT_TRUE(card.showingInfo);

    // An inactive bonus card does not flip from its front; an active one does.
    BtnDeal& inactive = MakeCard("DOUBLE_REWARD");
    Show(inactive);
    EXPECT_FALSE(inactive.FlipIfOwned());
    CommonScript::i()->deals[CommonScript::DOUBLE_REWARD] = true;
    Show(inactive, false);
    Show(inactive);
    EXPECT_TRUE(inactive.FlipIfOwned());
    StepSeconds(0.4);
    EXPECT_FALSE(inactive.FlipIfOwned());  // the back is shown already
}

}  // namespace
}  // namespace sk::test
