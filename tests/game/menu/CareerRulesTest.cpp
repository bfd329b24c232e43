// The career's rules: prizes with the bonus flags, the card looks, the unlock order of tiers
// and slams, the page the career opens on, and the draw's rounds.
#include <gtest/gtest.h>

#include "game/menu/CareerRules.h"

namespace sk {
namespace {

using namespace CareerRules;

// A table with every cup locked and never won, as on a first run.
Cups FreshCups() {
    Cups cups;
    for (int k = 0; k < CUP_COUNT; ++k) {
        // Integer division puts four cups in each tier: cups 0 to 3 get tier 0, 4 to 7 tier 1, 8
        // to 11 tier 2, and the slams from 12 on get tier 3.
        cups[static_cast<std::size_t>(k)].Tier = k / 4;
        cups[static_cast<std::size_t>(k)].Locked = true;
    }
    return cups;
}

// Opens the tiers up to lastOpen (3 = the first slam too) and sets completions of the cups.
Cups With(int lastOpenCup, std::initializer_list<std::pair<int, int>> completions) {
    Cups cups = FreshCups();
    // The bound is a cup index and is inclusive: 3 opens the whole of tier 0, 11 opens all three
    // tiers, and 12 opens the first slam as well.
    for (int k = 0; k <= lastOpenCup; ++k) cups[static_cast<std::size_t>(k)].Locked = false;
    // Completions leave Locked alone, so a case can describe a cup that is won yet still shut, as
    // cup 13 is in the skipped table below.
    for (auto [cup, completion] : completions)
        cups[static_cast<std::size_t>(cup)].Completition = completion;
    return cups;
}

TEST(CareerRulesTest, ShownPrizeFollowsBothBonusFlags) {
    // The bonuses multiply: the first flag doubles the prize and the second adds half, so 3250
    // with both goes to 6500 and then 9750. A fraction is dropped: 25 with the second flag alone
    // is 37.5 and shows as 37.
    struct Case {
        int prize;
        bool doubled, sponsored;
        int shown;
    } cases[] = {
        {3250, false, false, 3250},     {3250, true, false, 6500}, {3250, false, true, 4875},
        {3250, true, true, 9750},       {25, false, true, 37},     {2500, true, true, 7500},
        {1500000, true, true, 4500000},
    };
    for (const Case& c : cases) {
        Deals deals{};
        deals[0] = c.doubled;
        deals[1] = c.sponsored;
        // The other flags leave the prize alone.
        for (int other = 2; other < 7; ++other) deals[static_cast<std::size_t>(other)] = true;
        EXPECT_EQ(ShownPrize(c.prize, deals), c.shown)
            << c.prize << " " << c.doubled << c.sponsored;
    }
}

TEST(CareerRulesTest, CardLookByLockAndCompletion) {
    // Completion 0 is not yet won, 1 is won with a loss and 2 is a perfect win. Only a perfect win
    // sets the perfect flag, and an ordinary cup at 1 offers a rematch where a slam at 1 is
    // already done.
    struct Case {
        bool locked;
        int completion;
        bool slam, dummy;
        bool showIcon;
        Icon icon;
        bool perfect, celebrate;
    } cases[] = {
        {true, 0, false, false, false, Icon::Ball, false, false},
        {false, 0, false, false, true, Icon::Ball, false, false},
        {false, 1, false, false, true, Icon::Rematch, false, false},  // won with a loss
        {false, 2, false, false, true, Icon::Done, true, true},
        {false, 1, true, false, true, Icon::Done, false, false},  // a slam never rematches
        {false, 2, true, false, true, Icon::Done, true, true},
        {true, 0, true, false, false, Icon::Ball, false, false},
        {true, 2, false, true, true, Icon::Done, true, false},  // the dummy shows, never reports
    };
    for (const Case& c : cases) {
        CupData cup;
        cup.Locked = c.locked;
        cup.Completition = c.completion;
        const CardLook look = LookOf(cup, c.slam, c.dummy);
        SCOPED_TRACE(testing::Message() << c.locked << c.completion << c.slam << c.dummy);
        // A dummy card never looks locked, even over a locked cup, which is why the last row still
        // shows its icon.
        EXPECT_EQ(look.locked, c.locked && !c.dummy);
        EXPECT_EQ(look.showIcon, c.showIcon);
        EXPECT_EQ(look.icon, c.icon);
        EXPECT_EQ(look.perfect, c.perfect);
        EXPECT_EQ(look.celebrate, c.celebrate);
    }
}

TEST(CareerRulesTest, UnlockOrderTiersThenSlamsOneByOne) {
    // A tier opens once three cups of the one before are won, and a win with a loss counts. Each
    // slam after the first needs only the slam before it. The celebration row repeats the Slam12
    // table with uiAnimation set, so the flag alone holds that unlock back.
    struct Case {
        const char* what;
        Cups cups;
        bool uiAnimation;
        Unlock want;
    } cases[] = {
        {"first visit", FreshCups(), false, Unlock::Tier0},
        {"tier 0 open, nothing won", With(3, {}), false, Unlock::None},
        {"two of tier 0 is not enough", With(3, {{0, 2}, {1, 1}}), false, Unlock::None},
        {"three of tier 0", With(3, {{0, 2}, {1, 1}, {3, 1}}), false, Unlock::Tier1},
        {"three of tier 1", With(7, {{0, 1}, {1, 1}, {2, 1}, {4, 1}, {5, 2}, {7, 1}}), false,
         Unlock::Tier2},
        {"three of tier 2", With(11, {{8, 1}, {9, 1}, {10, 2}}), false, Unlock::Slam12},
        {"three of tier 2 during a celebration", With(11, {{8, 1}, {9, 1}, {10, 2}}), true,
         Unlock::None},
        {"slam 12 won", With(12, {{8, 1}, {9, 1}, {10, 1}, {12, 2}}), false, Unlock::Slam13},
        {"slam 13 won", With(13, {{12, 2}, {13, 2}}), false, Unlock::Slam14},
        {"slam 14 won", With(14, {{12, 2}, {13, 2}, {14, 2}}), false, Unlock::Slam15},
        {"all open", With(15, {{12, 2}, {13, 2}, {14, 2}, {15, 2}}), false, Unlock::None},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseUnlock(c.cups, c.uiAnimation), c.want) << c.what;

    // The latest slam is first: with 12 and 13 both won and 13, 14 still shut, 14 opens.
    Cups skipped = With(12, {{12, 2}, {13, 2}});
    // Cup 12 is won and 13 is shut too, so checking the slams in ascending order would return
    // Slam13 here.
    EXPECT_EQ(ChooseUnlock(skipped, false), Unlock::Slam14);
    EXPECT_TRUE(SlamPending(skipped));
}

TEST(CareerRulesTest, PageAfterASlamOrWithEveryLocalCupPerfect) {
    // Cup 12 is open but not won, so slams remain to be played once the twelve local cups are made
    // perfect.
    Cups perfect = With(12, {});
    for (int k = 0; k < 12; ++k) perfect[static_cast<std::size_t>(k)].Completition = 2;
    Cups oneImperfect = perfect;
    oneImperfect[5].Completition = 1;
    Cups allSlams = With(15, {{12, 2}, {13, 2}, {14, 2}, {15, 2}});
    for (int k = 0; k < 12; ++k) allSlams[static_cast<std::size_t>(k)].Completition = 2;
    // Slam 12 is won while 13 is still locked, so an unlock is waiting on the slams page.
    const Cups pending = With(12, {{12, 2}});

    EXPECT_EQ(ChoosePage(FreshCups(), true, -1), Page::CupsNow);
    // The table is fresh here, so the last cup played, 13, is enough by itself to choose the slams
    // page.
    EXPECT_EQ(ChoosePage(FreshCups(), false, 13), Page::SlamsNow);
    EXPECT_EQ(ChoosePage(FreshCups(), true, 13), Page::CupsNow);  // the menu starts on cups
    // Cup 4 is no slam, so this result comes from the waiting unlock in the table.
    EXPECT_EQ(ChoosePage(pending, false, 4), Page::SlamsNow);
    EXPECT_EQ(ChoosePage(perfect, true, 3), Page::GlideToSlams);
    EXPECT_EQ(ChoosePage(perfect, false, 11), Page::GlideToSlams);
    EXPECT_EQ(ChoosePage(oneImperfect, true, 3), Page::CupsNow);
    EXPECT_EQ(ChoosePage(allSlams, true, 3), Page::CupsNow);

    // Only the third finished cup of tier 2 sends the view on to the slams.
    EXPECT_TRUE(MoveToSlamsAfter(With(11, {{8, 2}, {9, 1}, {11, 2}}), 11));
    EXPECT_FALSE(MoveToSlamsAfter(With(11, {{8, 2}, {11, 2}}), 11));
    // The count must be exactly three: with all four cups of tier 2 finished, the move belonged to
    // an earlier win.
    EXPECT_FALSE(MoveToSlamsAfter(With(11, {{8, 2}, {9, 1}, {10, 2}, {11, 2}}), 11));
    EXPECT_FALSE(MoveToSlamsAfter(With(11, {{0, 2}, {1, 1}, {2, 2}}), 2));
    EXPECT_TRUE(OpenFirstSlamFromMenu(With(11, {{8, 1}, {9, 1}, {10, 1}}), true));
    EXPECT_FALSE(OpenFirstSlamFromMenu(With(11, {{8, 1}, {9, 1}, {10, 1}}), false));
}

TEST(CareerRulesTest, LockBannerSitsOverTheLockedTier) {
    EXPECT_EQ(LockBannerText("Win [X] cups in tier [Y] to unlock", 1),
              "Win 3 cups in tier 1 to unlock");
    // The three results fit (1 - tier) * 270 * the second argument: tier 1 stays at 0, and tier 2
    // at 0.5 gives -135.
    EXPECT_FLOAT_EQ(LockBannerY(0, 1.0f), 270.0f);
    EXPECT_FLOAT_EQ(LockBannerY(1, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(LockBannerY(2, 0.5f), -135.0f);
}

TEST(CareerRulesTest, DrawRoundsAndStrip) {
    EXPECT_EQ(RoundKeys(false).size(), 5u);
    // This has to be an ASSERT, because index 5 is read below and would be out of range in a
    // shorter list.
    ASSERT_EQ(RoundKeys(true).size(), 6u);
    EXPECT_STREQ(RoundKeys(false)[2], "ROUND_QUARTER_FINAL");
    // The slam's extra round comes before the quarter-final, so the same index names a different
    // round in the two draws.
    EXPECT_STREQ(RoundKeys(true)[2], "ROUND_3");
    EXPECT_STREQ(RoundKeys(true)[5], "ROUND_FINAL");
    EXPECT_FLOAT_EQ(DrawStripX(1280.0f, 0), 290.0f);
    // Two rounds on, the strip has moved left by 940, which is 470 a round at this width.
    EXPECT_FLOAT_EQ(DrawStripX(1280.0f, 2), -650.0f);
    EXPECT_TRUE(RoundWon(0, 1));
    // The second argument is the current round: earlier rounds are won, the current one stays
    // visible and later ones are hidden.
    EXPECT_FALSE(RoundHidden(1, 1));
    EXPECT_TRUE(RoundHidden(2, 1));
    EXPECT_STREQ(SlamLockLine(14).locationKey, "LOCATION_FR");
    EXPECT_STREQ(LocationKey(15), "LOCATION_US");
    EXPECT_STREQ(LocationKey(3), "");
}

}  // namespace
}  // namespace sk
