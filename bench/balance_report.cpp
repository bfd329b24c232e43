// The balance ladder: seeded one-game quick matches on every difficulty, played by the
// built-in player at several skills and by the scripted novice, with the win rate of each and
// how often the human side sent back the balls that came to it.
//   balance_report [--matches N] [--games G] [--difficulty D] [--seed S]
// N matches a cell (default 8), from seed S (default 9000) on; G games a set (default 1).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/services/Log.h"
#include "game/match/MatchTrial.h"

namespace {

struct Row {
    std::string name;
    sk::TrialPlayer player;
    float skill;
};

}  // namespace

int main(int argc, char** argv) {
    int matches = 8, games = 1, onlyDifficulty = -1;
    std::uint64_t seed = 9000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        const long v = std::strtol(argv[i + 1], nullptr, 10);
        if (opt == "--matches")
            matches = static_cast<int>(std::max(1L, v));
        else if (opt == "--games")
            games = static_cast<int>(std::max(1L, v));
        else if (opt == "--difficulty")
            onlyDifficulty = static_cast<int>(v);
        else if (opt == "--seed")
            seed = static_cast<std::uint64_t>(std::max(0L, v));
        else {
            std::fprintf(stderr,
                         "usage: balance_report [--matches N] [--games G] "
                         "[--difficulty D] [--seed S]\n");
            return 2;
        }
    }
    sk::Log::SetQuiet(true);
    const std::vector<Row> rows{{"novice", sk::TrialPlayer::Novice, 0.0f},
                                {"skill 0.0", sk::TrialPlayer::Autoplay, 0.0f},
                                {"skill 0.25", sk::TrialPlayer::Autoplay, 0.25f},
                                {"skill 0.5", sk::TrialPlayer::Autoplay, 0.5f},
                                {"skill 0.75", sk::TrialPlayer::Autoplay, 0.75f},
                                {"skill 1.0", sk::TrialPlayer::Autoplay, 1.0f}};
    const char* names[] = {"easy", "medium", "hard"};
    std::printf("%d one-set quick matches of %d game(s) a cell, from seed %llu\n", matches, games,
                static_cast<unsigned long long>(seed));
    std::printf("%-12s", "");
    for (int d = 0; d < 3; ++d)
        if (onlyDifficulty < 0 || onlyDifficulty == d) std::printf(" | %-26s", names[d]);
    std::printf("\n%-12s", "");
    for (int d = 0; d < 3; ++d)
        if (onlyDifficulty < 0 || onlyDifficulty == d) std::printf(" | %-26s", "won    returned");
    std::printf("\n");
    for (const Row& row : rows) {
        std::printf("%-12s", row.name.c_str());
        for (int d = 0; d < 3; ++d) {
            if (onlyDifficulty >= 0 && onlyDifficulty != d) continue;
            int won = 0, ended = 0, toReturn = 0, returned = 0;
            for (int k = 0; k < matches; ++k) {
                sk::TrialSettings t;
                t.seed = seed + static_cast<std::uint64_t>(k);
                t.difficulty = d;
                t.player = row.player;
                t.skill = row.skill;
                t.games = games;
                const sk::TrialOutcome o = sk::PlayTrialMatch(t);
                ended += o.ended ? 1 : 0;
                won += o.won ? 1 : 0;
                toReturn += o.toReturn;
                returned += o.returned;
            }
            char cell[64];
            std::snprintf(cell, sizeof cell, "%2d/%-2d %3d%%  %3d%% of %d", won, matches,
                          100 * won / matches, toReturn ? 100 * returned / toReturn : 0, toReturn);
            std::printf(" | %-26s", cell);
            if (ended < matches) std::printf("(%d unfinished)", matches - ended);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    return 0;
}
