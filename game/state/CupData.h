// One cup of the career table: its fixed facts and the progress of the current run.
#pragma once

#include <string>
#include <utility>

namespace sk {

class CupData {
public:
    CupData() = default;
    CupData(std::string title, int courtType, int tier, int entry, int prize, int playStatus,
            bool locked, int completition, bool winStreak, int matchWin, int matchLost)
        : Title(std::move(title)),
          CourtType(courtType),
          Tier(tier),
          Entry(entry),
          Prize(prize),
          PlayStatus(playStatus),
          Locked(locked),
          Completition(completition),
          WinStreak(winStreak),
          MatchWin(matchWin),
          MatchLost(matchLost) {}

    std::string Title;
    int CourtType = 0;
    // 0..2 local tiers, 3 grand slams.
    int Tier = 0;
    int Entry = 0;
    int Prize = 0;
    // Matches won in the current run: the number of the next match.
    int PlayStatus = 0;
    bool Locked = true;
    // 0 never won, 1 won with a loss on the way, 2 won without losing (grand slams: 0 or 2).
    int Completition = 0;
    // No match of the current run has been lost.
    bool WinStreak = true;
    int MatchWin = 0;
    int MatchLost = 0;
};

}  // namespace sk
