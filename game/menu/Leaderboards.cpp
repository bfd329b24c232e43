// The statistics screen. The counters are written where they happen (matches, shop, wheel,
// rewards); this screen only reads them, every time it is shown.
#include "game/menu/Leaderboards.h"

#include "engine/core/Engine.h"
#include "engine/ui/LayoutGroup.h"
#include "game/menu/StatisticItem.h"
#include "game/ui/kit/ScreenBinding.h"
#include "game/ui/kit/Screens.h"

namespace sk {

const ScreenBinding<Leaderboards> Leaderboards::kBinding{
    Field("scrollContent", &Leaderboards::scrollContent),
};

namespace {
const ScreenClass<Leaderboards> kLeaderboardsClass{"Leaderboards"};
}  // namespace

// A heading's number has to equal the counters that follow it up to the next heading:
// OVERALL_STATS says 7 and seven TOTAL rows come after it. With their headings the sections make 8
// + 8 + 8 + 6 + 10 = 40 entries, the size of the array; a removed row without a smaller size would
// leave a zeroed entry with a null Title at the end.
const std::array<Leaderboards::StatisticData, 40> Leaderboards::statisticsData{{
    {"OVERALL_STATS", true, 7},
    {"TOTAL_MATCHES_PLAYED", false, 0},
    {"TOTAL_MATCHES_WON", false, 0},
    {"TOTAL_SETS_PLAYED", false, 0},
    {"TOTAL_SETS_WON", false, 0},
    {"TOTAL_GAMES_PLAYED", false, 0},
    {"TOTAL_GAMES_WON", false, 0},
    {"TOTAL_ACES", false, 0},
    {"CAREER_STATS", true, 7},
    {"CAREER_MATCHES_PLAYED", false, 0},
    {"CAREER_MATCHES_WON", false, 0},
    {"CAREER_SETS_PLAYED", false, 0},
    {"CAREER_SETS_WON", false, 0},
    {"CAREER_GAMES_PLAYED", false, 0},
    {"CAREER_GAMES_WON", false, 0},
    {"CAREER_ACES", false, 0},
    {"QUICKPLAY_STATS", true, 7},
    {"QUICKPLAY_MATCHES_PLAYED", false, 0},
    {"QUICKPLAY_MATCHES_WON", false, 0},
    {"QUICKPLAY_SETS_PLAYED", false, 0},
    {"QUICKPLAY_SETS_WON", false, 0},
    {"QUICKPLAY_GAMES_PLAYED", false, 0},
    {"QUICKPLAY_GAMES_WON", false, 0},
    {"QUICKPLAY_ACES", false, 0},
    {"TRAINING_STATS", true, 5},
    {"TRAININGS_COMPLETED", false, 20},
    {"ACCURACY_TRAININGS_COMPLETED", false, 5},
    {"POWER_TRAININGS_COMPLETED", false, 5},
    {"ENDURANCE_TRAININGS_COMPLETED", false, 5},
    {"SPEED_TRAININGS_COMPLETED", false, 5},
    {"GAMES_STATS", true, 9},
    {"TOTAL_MONEY_EARNED", false, 0},
    {"TOTAL_MONEY_SPENT", false, 0},
    {"CAPS_BOUGHT", false, 0},
    {"SHIRTS_BOUGHT", false, 0},
    {"SHORTS_BOUGHT", false, 0},
    {"SNEAKERS_BOUGHT", false, 0},
    {"SLAM_SETS_UNLOCKED", false, 4},
    {"LUCKY_WHEEL_PRICES_WON", false, 0},
    {"DAILY_REWARDS_RECEIVED", false, 0},
}};

void Leaderboards::Awake() {
    // The layout repeats the row part once per entry of the table, in table order; the holder's
    // layout group lays them out once they all exist.
    if (GameObject* content = scrollContent.get()) {
        // Emptied first so that another run does not list the rows twice. Refresh matches rows to
        // table entries by index alone, so the rows have to be found in table order.
        statObj.clear();
        for (StatisticItem* row : content->GetComponentsInChildren<StatisticItem>(true))
            statObj.emplace_back(row);
        if (auto* group = content->GetComponent<LayoutGroup>()) {
            group->SetEnabled(false);
            group->SetEnabled(true);
        }
    }
}

void Leaderboards::OnEnable() {
    Refresh();
}

void Leaderboards::Refresh() {
    int childCount = 0;
    const int n = static_cast<int>(statisticsData.size());
    for (int order = 0; order < n; ++order) {
        const StatisticData& d = statisticsData[static_cast<std::size_t>(order)];
        // With fewer rows than table entries the surplus entries are passed over, while the count
        // below still moves on.
        if (static_cast<std::size_t>(order) < statObj.size())
            if (StatisticItem* row = statObj[static_cast<std::size_t>(order)].get())
                row->SetValues(d.Title, d.MaxValue, d.IsTitle, order, childCount, order == n - 1);
        // A heading restarts the count, so the first counter after it gets 0. In the first section
        // entry 1 gets 0 and entry 7 gets 6; the heading at entry 8 is still handed 7, the count
        // of the section above it, because the reset comes after the call.
        childCount = d.IsTitle ? 0 : childCount + 1;
    }
}

}  // namespace sk
