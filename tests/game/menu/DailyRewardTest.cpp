// The reward calendar: the tiles' statuses and texts, what each kind of day grants, and
// the claim's bookkeeping and reminder.
#include "engine/core/GameObject.h"
#include "tests/game/menu/MetaScreensFixture.h"

namespace sk::test {
namespace {

using DailyRewardTest = MetaScreensTest;

// The stored reward is the id of the tile to claim today. With 6, tiles 0 to 5 are claimed (status
// 0), tile 6 is today's (1) and later ones are still to come (2). Day labels are one higher than
// the ids.
TEST_F(DailyRewardTest, TilesShowTheirDayValueAndStatus) {
    BootAndStart();
    store().SetInt("reward", 6);
    DailyReward& d = MakeCalendar();
    Show(d);
    ASSERT_EQ(d.items.size(), 21u);
    const struct {
        int id;
        const char* day;
        const char* value;
        int status;
    } cases[] = {
        {0, "Day 1", "$200", 0},
        {5, "Day 6", "$1,000", 0},
        {6, "Day 7", "PRECISION Frame", 1},
        {7, "Day 8", "$1,250", 2},
        {20, "Day 21", "SONIC Strings\n+\nSONIC Dampener", 2},
    };
    for (const auto& c : cases) {
        DailyRewardItem& tile = *d.items[static_cast<std::size_t>(c.id)];
        EXPECT_EQ(tile.id, c.id);
        EXPECT_EQ(tile.txtDay->text(), c.day);
        EXPECT_EQ(tile.txtValue->text(), c.value);
        EXPECT_EQ(tile.shownStatus(), c.status) << c.id;
        // A tile still to come has status 2 and shows neither of the two objects.
        EXPECT_EQ(Active(tile.claimed), c.status == 0) << c.id;
        EXPECT_EQ(Active(tile.unclaimed), c.status == 1) << c.id;
    }
}

TEST_F(DailyRewardTest, AFinishedCalendarStartsOver) {
    BootAndStart();
    // One past the last tile id, 20: the value left behind by claiming the final day.
    store().SetInt("reward", 21);
    DailyReward& d = MakeCalendar();
    Show(d);
    EXPECT_EQ(d.actualReward, 0);
    EXPECT_EQ(store().GetInt("reward"), 0);
    EXPECT_EQ(d.items[0]->shownStatus(), DailyRewardItem::STATUS_TODAY);
}

// Money days pay their value; part days give the part, or its shop price when it is owned.
TEST_F(DailyRewardTest, EachKindOfDayGrantsItsPrize) {
    struct Case {
        int day;  // tile id
        bool owned;
        int money;
    };
    // Tile 6 gives a frame, or $14,200 when it is owned. Tile 20 gives two parts, so owning both
    // pays the sum of their prices.
    const Case cases[] = {
        {0, false, 200},  {13, false, 5000}, {6, false, 0},
        {6, true, 14200}, {20, false, 0},    {20, true, 1000000 + 950000},
    };
    for (const Case& c : cases) {
        // A fresh game for each row, so that parts and money granted by one row cannot turn the
        // next into an owned case.
        NewEngine();
        CommonScript& cmn = BootAndStart();
        store().SetInt("reward", c.day);
        if (c.owned) {
            cmn.playerFrames[3] = 1;
            cmn.playerStrings[6] = 1;
            // 2 marks a part in use and 1 one that is merely owned. Claiming an owned part must
            // not lower it to 1.
            cmn.playerDampeners[6] = 2;
        }
        DailyReward& d = MakeCalendar();
        Show(d);
        // Prizes are measured as a difference, so the starting money does not matter.
        const int before = cmn.playerMoney;
        d.items[static_cast<std::size_t>(c.day)]->Claim();
        EXPECT_EQ(cmn.playerMoney - before, c.money) << c.day << (c.owned ? " owned" : "");
        if (c.day == 6) {
            EXPECT_EQ(store().GetInt("playerFrames[3]"), 1);
        }
        if (c.day == 20) {
            EXPECT_EQ(store().GetInt("playerStrings[6]"), 1);
            EXPECT_EQ(store().GetInt("playerDampeners[6]"),
                      c.owned ? 2 : 1);  // in use stays in use
        }
        EXPECT_EQ(store().GetInt("reward"), c.day + 1);
    }
}

TEST_F(DailyRewardTest, ClaimStoresTheDayAndRemindsTomorrowAfternoon) {
    // Late on the last day of a month, so that "tomorrow" has to roll over into April.
    NewEngine({2026, 3, 31, 21, 40, 15});
    CommonScript& cmn = BootAndStart();
    store().SetInt("reward", 3);
    DailyReward& d = MakeCalendar();
    Show(d);
    DailyRewardItem& tile = *d.items[3];
    tile.Claim();
    tile.Claim();  // a second tap finds the claim gone
    // Two claims would have given 5 here and 2 in the counter below.
    EXPECT_EQ(store().GetInt("reward"), 4);
    EXPECT_EQ(store().GetInt("DAILY_REWARDS_RECEIVED"), 1);
    EXPECT_EQ(tile.shownStatus(), DailyRewardItem::STATUS_CLAIMED);
    EXPECT_TRUE(Active(tile.claimed));
    EXPECT_FALSE(Active(tile.unclaimed));
    // Date() drops the time of day, so only the calendar day is compared.
    EXPECT_EQ(cmn.LoadDateTime("lastReward").Date(), (DateTime{2026, 3, 31}));
    const NotificationRequest* reminder = engine->notifications.Find(CommonScript::NOTIF_REWARD);
    ASSERT_NE(reminder, nullptr);
    // The reminder falls on the next day at 13 hours, with the minutes and seconds of the claim
    // kept: 21:40:15 becomes 13:40:15.
    EXPECT_EQ(reminder->fireAt, (DateTime{2026, 4, 1, 13, 40, 15}));
    EXPECT_EQ(reminder->data, "NOTIF_REWARD");
}

}  // namespace
}  // namespace sk::test
