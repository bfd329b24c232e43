// The wheel: which segments a spin can land on, what it pays, the waiting panel and its
// countdown, and the spin's reminder.
#include <set>

#include "engine/core/GameObject.h"
#include "tests/game/menu/MetaScreensFixture.h"

namespace sk::test {
namespace {

using LuckyWheelTest = MetaScreensTest;

// The prizes of resources/config/RemoteSettings.txt, segment by segment.
const std::vector<int> kPrices{10000, 250, 2500, 300, 1000, 100, 400,  1500,
                               200,   750, 150,  500, 3000, 250, 1250, 200};

TEST(LuckyWheelRulesTest, CountdownText) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {3661, "01:01:01"},
        {6 * 3600 - 1, "05:59:59"},
        {30 * 3600 + 61, "30:01:01"},  // longer than a day: all hours
        {-5, "00:00:00"},
    };
    for (auto [seconds, text] : cases)
        EXPECT_EQ(LuckyWheel::CountdownText(seconds), text) << seconds;
}

TEST(LuckyWheelRulesTest, PrizeWithBonusFlags) {
    EXPECT_EQ(LuckyWheel::PrizeFor(250, false, false), 250);
    EXPECT_EQ(LuckyWheel::PrizeFor(250, true, false), 500);
    EXPECT_EQ(LuckyWheel::PrizeFor(250, false, true), 500);
    EXPECT_EQ(LuckyWheel::PrizeFor(250, true, true), 1000);
}

// One spin per visit: the landing segment is always one of the first maxRange landing
// steps, the pointer shows the segment that is paid, and over many visits every one of
// them comes up.
TEST_F(LuckyWheelTest, ReachableSegmentsGrowWithTheSpinCount) {
    CommonScript& cmn = BootAndStart();
    LuckyWheel& w = MakeWheel();
    w.targetSpinDuration = 0.1f;
    struct Case {
        int spins;
        std::set<int> reachable;
    };
    const std::set<int> first{5, 10, 15, 3, 8, 13, 1, 6, 11};
    std::set<int> second = first, third;
    second.insert({4, 9, 14});
    third = second;
    third.insert({2, 7, 12});
    std::set<int> all = third;
    all.insert(0);
    const Case cases[] = {{0, first},  {9, first},  {10, second}, {19, second},
                          {20, third}, {29, third}, {30, all},    {75, all}};
    for (const Case& c : cases) {
        std::set<int> seen;
        // Enough spins that every reachable segment turns up: a miss is about 1 in 10^10.
        for (int trial = 0; trial < 400; ++trial) {
            store().SetInt("LUCKY_WHEEL_PRICES_WON", c.spins);
            cmn.SaveDateTime("lastSpin", engine->clock.Now().AddDays(-1));
            Show(w);
            ASSERT_TRUE(Active(w.btnActive));
            const int before = cmn.playerMoney;
            w.Spin();
            StepSeconds(0.3);
            ASSERT_FALSE(w.spinning());
            const int segment = LuckyWheel::SegmentAt(w.wheelAngle());
            EXPECT_TRUE(c.reachable.count(segment))
                << "spins " << c.spins << " segment " << segment;
            EXPECT_EQ(cmn.playerMoney - before, kPrices[static_cast<std::size_t>(segment)]);
            EXPECT_EQ(store().GetInt("LUCKY_WHEEL_PRICES_WON"), c.spins + 1);
            seen.insert(segment);
            Show(w, false);
        }
        EXPECT_EQ(seen, c.reachable) << "spins " << c.spins;
    }
}

// A second spin in the same visit starts from where the first stopped; the pointer and the
// prize still agree.
TEST_F(LuckyWheelTest, SecondSpinInOneVisitPaysWhatThePointerShows) {
    CommonScript& cmn = BootAndStart();
    LuckyWheel& w = MakeWheel();
    w.targetSpinDuration = 0.1f;
    store().SetInt("LUCKY_WHEEL_PRICES_WON", 40);
    Show(w);
    for (int spin = 0; spin < 12; ++spin) {
        cmn.SaveDateTime("lastSpin", engine->clock.Now().AddDays(-1));
        w.lastSpin = cmn.LoadDateTime("lastSpin");
        Step();  // the countdown runs out and the spin button comes back
        ASSERT_TRUE(Active(w.btnActive)) << spin;
        const int before = cmn.playerMoney;
        w.Spin();
        StepSeconds(0.3);
        const int segment = LuckyWheel::SegmentAt(w.wheelAngle());
        EXPECT_EQ(cmn.playerMoney - before, kPrices[static_cast<std::size_t>(segment)]) << spin;
    }
}

TEST_F(LuckyWheelTest, LabelsAndPrizeFollowTheBonusFlags) {
    CommonScript& cmn = BootAndStart();
    cmn.deals[CommonScript::DOUBLE_REWARD] = true;
    cmn.deals[CommonScript::SPONSORSHIP] = true;
    LuckyWheel& w = MakeWheel();
    w.targetSpinDuration = 0.1f;
    Show(w);
    EXPECT_EQ(w.valueTexts[0]->text(), "$40,000");
    EXPECT_EQ(w.valueTexts[5]->text(), "$400");
    const int before = cmn.playerMoney;
    w.Spin();
    StepSeconds(0.3);
    const int segment = LuckyWheel::SegmentAt(w.wheelAngle());
    EXPECT_EQ(cmn.playerMoney - before, 4 * kPrices[static_cast<std::size_t>(segment)]);
    EXPECT_EQ(w.valueTexts[static_cast<std::size_t>(segment)]->text(),
              CommonScript::GetMoneyString(cmn.playerMoney - before));
}

TEST_F(LuckyWheelTest, WaitingPanelCountsDownAndReopensTheSpin) {
    struct Case {
        bool reduced;
        const char* counter;
        const char* reducedCounter;  // "" when hidden
        double waitSeconds;
    };
    const Case cases[] = {
        {false, "05:00:00", "", 5 * 3600},
        {true, "02:00:00", "05:00:00", 2 * 3600},
    };
    for (const Case& c : cases) {
        NewEngine({2026, 3, 1, 10, 0, 0});
        CommonScript& cmn = BootAndStart();
        cmn.deals[CommonScript::REDUCED_TIMER] = c.reduced;
        cmn.SaveDateTime("lastSpin", engine->clock.Now().AddSeconds(-3600));
        LuckyWheel& w = MakeWheel();
        Show(w);
        EXPECT_FALSE(Active(w.btnActive));
        EXPECT_TRUE(Active(w.btnInactive));
        EXPECT_EQ(w.txtCounter->text(), c.counter);
        EXPECT_EQ(w.txtCounter2->text(), c.counter);
        EXPECT_EQ(w.txtCounterReduced->gameObject().activeSelf(), c.reduced);
        if (c.reduced) {
            EXPECT_EQ(w.txtCounterReduced->text(), c.reducedCounter);
        }
        // Just before the wait is over the panel stays; just after, the spin is back.
        engine->clock.Set(
            engine->clock.Now().AddSeconds(static_cast<std::int64_t>(c.waitSeconds) - 2));
        Step();
        EXPECT_EQ(w.txtCounter->text(), "00:00:02") << c.reduced;
        EXPECT_FALSE(Active(w.btnActive));
        engine->clock.Set(engine->clock.Now().AddSeconds(3));
        Step();
        EXPECT_TRUE(Active(w.btnActive)) << c.reduced;
        EXPECT_FALSE(Active(w.btnInactive));
    }
}

TEST_F(LuckyWheelTest, SpinStoresItsTimeAndRemindsWhenTheNextIsFree) {
    CommonScript& cmn = BootAndStart();
    LuckyWheel& w = MakeWheel();
    Show(w);
    const DateTime started = engine->clock.Now();
    w.Spin();
    EXPECT_TRUE(w.spinning());
    EXPECT_FALSE(Active(w.btnActive));
    const float target = w.targetAngle;
    w.Spin();  // a tap during the spin changes nothing
    EXPECT_EQ(w.targetAngle, target);
    EXPECT_EQ(store().GetInt("LUCKY_WHEEL_PRICES_WON"), 1);
    const NotificationRequest* reminder = engine->notifications.Find(CommonScript::NOTIF_SPIN);
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->data, "NOTIF_SPIN");
    EXPECT_EQ(reminder->fireAt, CommonScript::NotificationDeliveryTime(
                                    CommonScript::NOTIF_SPIN, started.AddSeconds(6 * 3600)));

    StepSeconds(w.targetSpinDuration + 0.1);
    EXPECT_FALSE(w.spinning());
    EXPECT_TRUE(Active(w.selectBg));
    EXPECT_TRUE(Active(w.btnInactive));
    EXPECT_EQ(w.txtCounter->text(), "06:00:00");
    EXPECT_LE(
        std::llabs(cmn.LoadDateTime("lastSpin").ToSeconds() - engine->clock.Now().ToSeconds()), 1);
    // The pointer settles and stops ticking once the wheel has stopped.
    StepSeconds(0.5);
    EXPECT_FALSE(w.arrow->GetComponent<LuckyWheelArrow>()->playing());
    // Leaving the screen hides all three buttons.
    Show(w, false);
    EXPECT_FALSE(Active(w.btnActive) || Active(w.btnInactive) || Active(w.btnVideo));
}

}  // namespace
}  // namespace sk::test
