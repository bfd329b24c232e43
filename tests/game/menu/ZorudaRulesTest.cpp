// The league without its screen: the calendar and its dates, the venue of a moment, the
// stored run's ranges, the opponent draw, the difficulty by wins and the seeded rewards.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/services/Random.h"
#include "engine/store/MemoryStore.h"
#include "game/menu/ZorudaReward.h"
#include "game/menu/ZorudaRun.h"
#include "game/menu/ZorudaVenue.h"

namespace sk {
namespace {

using namespace ZorudaCalendar;

// Each text is paired with the moment it must parse to, or with nullopt where the whole text must
// be refused. A date without a time means midnight, and a time may leave out its seconds.
TEST(ZorudaCalendarTest, DatesReadDayMonthYearWhateverTheSpacing) {
    const std::pair<const char*, std::optional<DateTime>> cases[] = {
        {"5. 1. 2026", DateTime{2026, 1, 5}},
        {"05.01.2026", DateTime{2026, 1, 5}},
        {" 29. 2. 2028 ", DateTime{2028, 2, 29}},
        {"1. 3. 2026 10:30", DateTime{2026, 3, 1, 10, 30, 0}},
        {"1. 3. 2026 7:05:09", DateTime{2026, 3, 1, 7, 5, 9}},
        {"1.\xC2\xA0"
         "3.\xC2\xA0"
         "2026",
         DateTime{2026, 3, 1}},         // no-break spaces
        {"29. 2. 2027", std::nullopt},  // not a leap year
        {"3/1/2026", std::nullopt},
        {"2026-03-01", std::nullopt},
        {"1. 13. 2026", std::nullopt},
        {"1. 3.", std::nullopt},
        {"1. 3. 2026 25:00", std::nullopt},
        {"1. 3. 2026x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, want] : cases) {
        auto got = ParseDate(text);
        // Both sides must agree on having a value before either is dereferenced. A mismatch ends
        // the test here, so the cases after it do not run.
        ASSERT_EQ(got.has_value(), want.has_value()) << text;
        if (want) {
            EXPECT_EQ(got->ToIso(), want->ToIso()) << text;
        }
    }
}

TEST(ZorudaCalendarTest, TextFormIsAllCitiesThenAllDates) {
    // The text is split in half: with six parts, city k belongs to date k + 3. A date therefore
    // depends on its position, and one city too many would shift the pairs.
    const auto venues = ReadVenues(
        "Bratislava;\r\nLisbon;\nKyoto;\n1. 1. 2026;\n8. 1. 2026;\n"
        "15. 1. 2026; trailing words");
    ASSERT_EQ(venues.size(), 3u);
    EXPECT_EQ(venues[0].City, "Bratislava");
    EXPECT_EQ(venues[2].City, "Kyoto");
    EXPECT_EQ(venues[0].Date, "1. 1. 2026");
    EXPECT_EQ(venues[2].Date, "15. 1. 2026");  // cut after the last digit

    // An odd part is left over; fewer than two parts make no calendar.
    EXPECT_EQ(ReadVenues("A;B;C;1. 1. 2026;8. 1. 2026").size(), 2u);
    EXPECT_TRUE(ReadVenues("1. 1. 2026").empty());
    // With no digit there is no last digit to cut after, and that must give an empty calendar too.
    EXPECT_TRUE(ReadVenues("no digits at all;").empty());
    EXPECT_TRUE(ReadVenues("").empty());
}

// Venue 0 is dated 2030 on purpose, after both others, to show that its own date plays no part.
// Only the starts of venues 1 and 2 decide: 7 March is past 1 March but before 8 March, so it
// gives 1.
TEST(ZorudaCalendarTest, CurrentVenueIsTheLastOneStarted) {
    const auto venues = ReadVenues("A;B;C;1. 1. 2030;1. 3. 2026;8. 3. 2026");
    const std::pair<DateTime, int> cases[] = {
        {{2020, 1, 1}, 0},  // before venue 1 it is venue 0, whatever its own date
        {{2026, 2, 28, 23, 59, 59}, 0},
        {{2026, 3, 1}, 1},  // a venue starts at its date
        {{2026, 3, 7, 12, 0, 0}, 1},
        {{2026, 3, 8}, 2},
        {{2031, 1, 1}, 2},  // the last venue never ends
    };
    for (const auto& [now, want] : cases) EXPECT_EQ(CurrentVenue(venues, now), want) << now.ToIso();
    // An empty calendar answers -1, which must not be used as an index.
    EXPECT_EQ(CurrentVenue({}, {2026, 1, 1}), -1);
}

// Checks the calendar data itself, so an edit that breaks a date or the order of the venues fails
// here.
TEST(ZorudaCalendarTest, ShippedCalendarRunsForYearsInDateOrder) {
    Engine engine;
    auto text = engine.resources.LoadText(VENUES_PATH);
    ASSERT_TRUE(text);
    const auto venues = ReadVenues(*text);
    ASSERT_GT(venues.size(), 2u);
    std::optional<DateTime> last;
    for (std::size_t k = 0; k < venues.size(); ++k) {
        EXPECT_FALSE(venues[k].City.empty()) << k;
        auto start = ParseDate(venues[k].Date);
        ASSERT_TRUE(start) << k << " " << venues[k].Date;
        // The comparison is strict, so two venues may not start at the same moment. The first pass
        // has nothing to compare with.
        if (last) {
            EXPECT_GT(*start, *last) << k;
        }
        // Neighbouring cities must differ, since the screen names the current venue and the next
        // one side by side.
        if (k > 0) {
            EXPECT_NE(venues[k].City, venues[k - 1].City) << k;
        }
        last = start;
    }
    // The size check above guarantees at least three passes, so last holds a date here.
    EXPECT_GE(last->year, 2045);
    // A moment late in 2026 must fall inside the calendar, with a venue before it and one after it
    // to count down to.
    const int now = CurrentVenue(venues, {2026, 12, 26, 1, 30, 0});
    EXPECT_GT(now, 0);
    EXPECT_LT(now + 1, static_cast<int>(venues.size()));
}

// An empty store reads as no run, with -1 standing for no seed and no opponent. The setters clamp
// wins to 0..10 and losses to 0..3.
TEST(ZorudaRunTest, StoredCountersKeepTheirRanges) {
    MemoryStore store;
    ZorudaRun run(store);
    EXPECT_FALSE(run.Activated());
    EXPECT_EQ(run.RewardsSeed(), -1);
    EXPECT_EQ(run.CurrentOpponent(), -1);
    const std::pair<int, int> wins[] = {{-1, 0}, {0, 0}, {7, 7}, {10, 10}, {11, 10}};
    for (auto [in, want] : wins) {
        run.SetWins(in);
        EXPECT_EQ(run.Wins(), want) << in;
        // The store must hold the clamped number as well: 11 is written as 10, not merely read
        // back as 10.
        EXPECT_EQ(store.GetInt("ZorudaWins"), want);
    }
    const std::pair<int, int> losses[] = {{-2, 0}, {2, 2}, {3, 3}, {4, 3}};
    for (auto [in, want] : losses) {
        run.SetLosses(in);
        EXPECT_EQ(run.Losses(), want) << in;
    }
    store.SetInt("ZorudaActivated", 2);  // only 1 is a bought run
    EXPECT_FALSE(run.Activated());
    run.SetActivated(true);
    EXPECT_EQ(store.GetInt("ZorudaActivated"), 1);
}

TEST(ZorudaRunTest, DifficultyRisesWithWins) {
    // Indexed by wins: 0 and 1 give difficulty 0, 2 to 5 give 1, and 6 to 10 give 2.
    const int want[] = {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2};
    for (int w = 0; w <= 10; ++w) EXPECT_EQ(ZorudaRun::DifficultyForWins(w), want[w]) << w;
    // A tile takes two wins and an odd win adds nothing, so 9 wins reach 9 / 2 = 4 tiles.
    EXPECT_EQ(ZorudaRun::ReachedTiles(1), 0);
    EXPECT_EQ(ZorudaRun::ReachedTiles(2), 1);
    EXPECT_EQ(ZorudaRun::ReachedTiles(9), 4);
    EXPECT_EQ(ZorudaRun::ReachedTiles(10), 5);
}

TEST(ZorudaRunTest, OpponentNeverRepeatsAndNeverTheLastRosterEntry) {
    // Each case is the draw, the previous opponent and the result. A draw that differs from the
    // previous one stands. A repeat moves to a neighbour: up for 0, 3 and 4, down for 5 and 7.
    const std::tuple<int, int, int> cases[] = {{3, 3, 4}, {7, 7, 6}, {4, 4, 5}, {5, 5, 4},
                                               {0, 0, 1}, {3, 2, 3}, {0, -1, 0}};
    for (auto [drawn, previous, want] : cases)
        EXPECT_EQ(ZorudaRun::NextOpponent(drawn, previous), want) << drawn << " " << previous;

    // The fixed seed makes the 2000 draws the same on each run of the test.
    Random random(42);
    std::set<int> seen;
    int previous = -1;
    for (int k = 0; k < 2000; ++k) {
        // A roster of 26 allows the results 0 to 24, because the last entry is left out.
        const int next = ZorudaRun::DrawOpponent(random, 26, previous);
        ASSERT_NE(next, previous);
        ASSERT_GE(next, 0);
        ASSERT_LT(next, 25);
        seen.insert(next);
        previous = next;
    }
    // All 25 allowed opponents turned up, so avoiding repeats shuts none of them out.
    EXPECT_EQ(seen.size(), 25u);
}

ZorudaRewardSettings Settings(const char* base, const char* coins, const char* multipliers,
                              const char* bottles) {
    std::string error;
    // EXPECT is used because ASSERT cannot leave a function that returns a value. On a parse error
    // the test goes on with default settings and the reason is printed.
    auto s = ZorudaRewardSettings::Parse(base, coins, multipliers, bottles, error);
    EXPECT_TRUE(s) << error;
    return s ? *s : ZorudaRewardSettings{};
}

TEST(ZorudaRewardTest, OneSeedAlwaysGivesTheSameRewards) {
    const auto s =
        Settings("10", "5-10,10-20,20-40,40-80,80-160", "1-1,1-1.5,2-1,2-2,3-1", "0,1,1,2,3");
    std::set<int> firstTiles;
    // The seeds include -1, the value read when none is stored.
    for (int seed : {-1, 0, 1, 77, 9999999}) {
        const ZorudaRewards a = GenerateZorudaRewards(seed, 2, s);
        EXPECT_EQ(a, GenerateZorudaRewards(seed, 2, s)) << seed;
        firstTiles.insert(a[0].money);
        for (std::size_t k = 0; k < a.size(); ++k) {
            // Inside the tile's range: 5.5 × LOW × m … 5.5 × HIGH × m coins of 10.
            const int low[] = {5, 10, 20, 40, 80};
            // With 2 cups the factor is 5 + 2 / 4 = 5.5. For tile 0 the least is 5.5 × 5 = 27.5,
            // cut to 27, so 270 money.
            EXPECT_GE(a[k].money, static_cast<int>(5.5 * low[k]) * 10) << seed << " " << k;
            // Each range's upper end is twice its lower end and the largest multiplier is 3. Tile
            // 0 therefore stays below 5.5 × 10 × 3 = 165 coins, or 1650 money.
            EXPECT_LT(a[k].money, static_cast<int>(5.5 * 2 * low[k] * 3) * 10) << seed << " " << k;
            EXPECT_EQ(a[k].money % 10, 0);
        }
        EXPECT_EQ(a[0].bottles, 0);
    }
    EXPECT_GT(firstTiles.size(), 1u);  // other seeds, other rewards
}

TEST(ZorudaRewardTest, FormulaWithAFixedDraw) {
    // One pair and empty coin ranges leave nothing to chance: with 4 cups won f = 6.
    const auto s = Settings("10", "5-5,10-10,20-20,40-40,80-80", "2-1.5", "0,1,1.5,2,3");
    const ZorudaRewards got = GenerateZorudaRewards(12345, 4, s);
    // Tile 0 pays 10 × 5 × 2 × 6 = 600. The pair's first number multiplies the coins and its
    // second the bottles, which are cut to whole ones: tile 4 gets 3 × 1.5 = 4.5, so 4.
    const ZorudaRewards want{{{600, 0}, {1200, 1}, {2400, 2}, {4800, 3}, {9600, 4}}};
    EXPECT_EQ(got, want);
    // Each cup won adds a quarter to the factor 5.
    EXPECT_EQ(GenerateZorudaRewards(1, 0, s)[0].money, 500);
    // With 16 cups the factor is 5 + 16 / 4 = 9, so 10 × 5 × 2 × 9 = 900.
    EXPECT_EQ(GenerateZorudaRewards(1, 16, s)[0].money, 900);
}

// Each call spoils one argument: too few coin ranges, no multiplier pair, too few bottle entries,
// a base that is no number, and a pair with the wrong separator.
TEST(ZorudaRewardTest, SettingsThatCannotProduceRewards) {
    std::string error;
    const char* coins = "5-10,10-20,20-40,40-80,80-160";
    EXPECT_FALSE(ZorudaRewardSettings::Parse("10", "5-10,10-20", "1-1", "0,1,1,2,3", error));
    EXPECT_FALSE(ZorudaRewardSettings::Parse("10", coins, "", "0,1,1,2,3", error));
    EXPECT_FALSE(ZorudaRewardSettings::Parse("10", coins, "1-1", "0,1,1", error));
    EXPECT_FALSE(ZorudaRewardSettings::Parse("ten", coins, "1-1", "0,1,1,2,3", error));
    EXPECT_FALSE(ZorudaRewardSettings::Parse("10", coins, "1x1", "0,1,1,2,3", error));
    // Default settings give default rewards instead of failing.
    EXPECT_EQ(GenerateZorudaRewards(1, 0, ZorudaRewardSettings{}), ZorudaRewards{});
}

}  // namespace
}  // namespace sk
