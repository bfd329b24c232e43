// When reminders are delivered, what a request carries, and that a new request replaces the
// pending one with the same identifier.
#include "tests/game/state/StateFixture.h"

namespace sk::test {
namespace {

// The rows sit on both sides of each boundary. A match reminder goes to the next 18:00 that is
// strictly later than the time asked for, so 17:59 stays on the same day while 18:00 exactly moves
// to tomorrow. The other ids keep their time from 08:00 to 21:59. Outside that window the hour
// becomes 8 and the minutes and seconds stay, so 22:15 turns into 08:15 the next day and 07:59:30
// into 08:59:30.
TEST(DeliveryTimeTest, MatchRemindersAtSixInTheEveningOthersNeverAtNight) {
    struct Case {
        int id;
        const char* asked;
        const char* delivered;
    };
    const Case cases[] = {
        {CommonScript::NOTIF_MATCH, "2026-03-01T17:59:00", "2026-03-01T18:00:00"},
        {CommonScript::NOTIF_MATCH, "2026-03-01T18:00:00", "2026-03-02T18:00:00"},
        {CommonScript::NOTIF_MATCH, "2026-03-01T03:10:00", "2026-03-01T18:00:00"},
        {CommonScript::NOTIF_MATCH, "2026-12-31T23:30:00", "2027-01-01T18:00:00"},
        {CommonScript::NOTIF_SPIN, "2026-03-01T03:30:00", "2026-03-01T08:30:00"},
        {CommonScript::NOTIF_SPIN, "2026-03-01T22:15:00", "2026-03-02T08:15:00"},
        {CommonScript::NOTIF_SPIN, "2026-03-01T21:59:00", "2026-03-01T21:59:00"},
        {CommonScript::NOTIF_SPIN, "2026-03-01T07:59:30", "2026-03-01T08:59:30"},
        {CommonScript::NOTIF_REWARD, "2026-03-01T08:00:00", "2026-03-01T08:00:00"},
        {CommonScript::NOTIF_REWARD, "2026-03-01T00:05:00", "2026-03-01T08:05:00"},
        {CommonScript::NOTIF_REWARD, "2026-03-01T13:00:00", "2026-03-01T13:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            CommonScript::NotificationDeliveryTime(c.id, *DateTime::ParseIso(c.asked)).ToIso(),
            c.delivered)
            << c.id << " at " << c.asked;
}

using ReminderTest = StateTest;

// The request is read back through Find, because scheduling returns nothing this test could
// inspect.
TEST_F(ReminderTest, RequestCarriesTheDeviceFields) {
    CommonScript& cmn = Boot();
    const DateTime now = engine->clock.Now();  // 2026-03-01 10:00
    cmn.ScheduleNotification(CommonScript::NOTIF_MATCH, now, "Play your next match", "NOTIF_MATCH");
    const NotificationRequest* r = engine->notifications.Find(CommonScript::NOTIF_MATCH);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->fireAt.ToIso(), "2026-03-01T18:00:00");
    // The delay counts from the engine's clock to the adjusted time, not to the time asked for:
    // 10:00 to 18:00 is 28800 seconds.
    EXPECT_EQ(r->delaySeconds, 8 * 3600);
    EXPECT_TRUE(r->repeatDaily);
    EXPECT_EQ(r->title, engine->device.productName);
    EXPECT_EQ(r->text, "Play your next match");
    EXPECT_EQ(r->data, "NOTIF_MATCH");
    EXPECT_TRUE(r->sound);
    EXPECT_FALSE(r->vibrate);
    EXPECT_FALSE(r->lights);
    EXPECT_EQ(r->largeIcon, "app_icon");
    EXPECT_FALSE(r->smallIcon.empty());

    // Six hours after 10:00 is 16:00, inside the daytime window. The point here is that a spin
    // reminder fires once, unlike the daily match reminder.
    cmn.ScheduleNotification(CommonScript::NOTIF_SPIN, now.AddSeconds(6 * 3600), "spin",
                             "NOTIF_SPIN");
    EXPECT_FALSE(engine->notifications.Find(CommonScript::NOTIF_SPIN)->repeatDaily);
}

TEST_F(ReminderTest, ASecondRequestReplacesThePendingOne) {
    CommonScript& cmn = Boot();
    const DateTime now = engine->clock.Now();
    cmn.ScheduleNotification(CommonScript::NOTIF_SPIN, now.AddSeconds(3600), "first", "NOTIF_SPIN");
    cmn.ScheduleNotification(CommonScript::NOTIF_SPIN, now.AddSeconds(7200), "second",
                             "NOTIF_SPIN");
    cmn.ScheduleNotification(CommonScript::NOTIF_REWARD, now, "reward", "NOTIF_REWARD");
    // Pending requests are keyed by identifier, so the second spin request takes the place of the
    // first and the reward makes two. The history keeps the replaced request as well, which gives
    // three.
    ASSERT_EQ(engine->notifications.pending().size(), 2u);
    EXPECT_EQ(engine->notifications.Find(CommonScript::NOTIF_SPIN)->text, "second");
    EXPECT_EQ(engine->notifications.history().size(), 3u);
    cmn.CancelNotification(CommonScript::NOTIF_REWARD);
    EXPECT_EQ(engine->notifications.Find(CommonScript::NOTIF_REWARD), nullptr);
}

}  // namespace
}  // namespace sk::test
