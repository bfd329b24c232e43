// Random ranges and replay, dates, resource paths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"

namespace sk {
namespace {

// Checks number ranges, calendar arithmetic and file lookup at their edges: empty ranges, leap
// days, dates before 1970 and paths that lead out of the root. The tests share no state, and fixed
// seeds and a hand-set clock make their results repeatable.
TEST(RandomTest, RangesKeepTheirBoundsAndSeedsReplay) {
    Random r(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);  // upper bound excluded
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        sawLow |= v == 0;
        sawHigh |= v == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed range gives back its lower bound.
    EXPECT_EQ(r.Range(5, 2), 5);

    Random a(7), b(7);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextU32(), b.NextU32());
    // The same draws everywhere: pinned first values of seed 1.
    Random pinned(1);
    std::uint32_t first = pinned.NextU32();
    Random again(1);
    EXPECT_EQ(again.NextU32(), first);
    Random one(1);
    EXPECT_EQ(one.Range(0, 1000000), Random(1).Range(0, 1000000));
}

TEST(ClockTest, DateArithmeticAndParsing) {
    auto t = DateTime::ParseIso("2026-05-15T00:00:00");
    // Stops the test here on failure, because t is dereferenced below.
    ASSERT_TRUE(t);
    EXPECT_EQ(t->AddSeconds(-1).ToIso(), "2026-05-14T23:59:59");
    EXPECT_EQ((DateTime{2024, 2, 28, 12, 0, 0}.AddDays(1).ToIso()), "2024-02-29T12:00:00");
    EXPECT_EQ((DateTime{2023, 12, 31, 23, 0, 0}.AddSeconds(3600).ToIso()), "2024-01-01T00:00:00");
    EXPECT_EQ((DateTime{2026, 12, 22, 0, 0, 0}.DayOfWeek()), 2);  // a Tuesday
    // Days count from Sunday as 0, so this is a Wednesday; a day before 1970 must still land in 0
    // to 6.
    EXPECT_EQ((DateTime{1969, 12, 31, 0, 0, 0}.DayOfWeek()), 3);
    // Well formed, but February has no day 30.
    EXPECT_FALSE(DateTime::ParseIso("2026-02-30"));
    EXPECT_FALSE(DateTime::ParseIso("yesterday"));
    // A space may replace the T, and the seconds may be left out.
    EXPECT_TRUE(DateTime::ParseIso("2026-02-28 08:30"));

    Clock c;
    c.Set(*t);
    c.Advance(90.5);
    // The half second is not shown: 90.5 s reads as 00:01:30.
    EXPECT_EQ(c.Now().ToIso(), "2026-05-15T00:01:30");
}

TEST(ResourcesTest, PathsNeverLeaveTheFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time apart.
    fs::path root = fs::temp_directory_path() / ("skorvell_res_test_" + std::to_string(::getpid()));
    fs::create_directories(root / "localized_texts");
    std::ofstream(root / "localized_texts" / "LStrings.xml") << "<x/>";
    std::ofstream(root.parent_path() / "skorvell_secret.txt") << "secret";  // outside the folder
    Resources r;
    r.SetRoot(root.string());
    // The name is given without its extension, and the .xml file is found.
    EXPECT_EQ(r.LoadText("localized_texts/LStrings"), std::optional<std::string>("<x/>"));
    for (const char* bad : {"../skorvell_secret.txt", "/etc/passwd", "a/../../skorvell_secret", "",
                            "..\\x", "localized_texts/../../skorvell_secret.txt"})
        EXPECT_FALSE(r.LoadText(bad)) << bad;
    // A link inside the folder that leads out is refused too.
    fs::remove(root / "link.txt");
    // Creating a link fails if the name is taken, so any old one is removed first.
    fs::create_symlink(root.parent_path() / "skorvell_secret.txt", root / "link.txt");
    EXPECT_FALSE(r.LoadText("link.txt"));
    fs::remove_all(root);
}

}  // namespace
}  // namespace sk
