// The career's rules without its screens: which cups count as finished, which tier or grand
// slam opens next, which page the career opens on, how a card looks for its cup and what the
// tournament draw shows. The career screens and the cup cards ask these; tests ask them too.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/state/CupData.h"

namespace sk::CareerRules {

constexpr int CUP_COUNT = 16;
constexpr int FIRST_SLAM = 12;
constexpr int CUPS_PER_TIER = 4;
// Cups of the tier below that must be finished before a tier (or the first slam) opens.
constexpr int CUPS_TO_UNLOCK = 3;

using Cups = std::array<CupData, CUP_COUNT>;
using Deals = std::array<bool, 7>;

// Finished: won at least once (completion 1 or 2).
bool Finished(const CupData& cup);
// Finished cups among tier * 4 .. tier * 4 + 3 (tier 3 = the grand slams).
int FinishedCups(const Cups& cups, int tier);
int FinishedSlams(const Cups& cups);
bool IsSlam(int cupIndex);

// The prize a card shows: doubled by DOUBLE_REWARD, one and a half times by SPONSORSHIP.
int ShownPrize(int prize, const Deals& deals);

// A grand slam whose predecessor is won waits to be unlocked (13, 14 or 15).
bool SlamPending(const Cups& cups);

// What opening the career unlocks, the first that applies.
enum class Unlock { None, Slam15, Slam14, Slam13, Slam12, Tier2, Tier1, Tier0 };
// uiAnimation: a celebration is about to run, which opens slam 12 itself when it ends.
Unlock ChooseUnlock(const Cups& cups, bool uiAnimation);
// The slam card an unlock opens, -1 for the tiers.
int SlamOf(Unlock u);

// Which page the career opens on and how it gets there.
enum class Page {
    CupsNow,       // page 0 at once
    SlamsNow,      // page 1 at once (after a slam or with a slam waiting); no slam 12 check
    GlideToSlams,  // page 0, then after 2 s a glide to page 1 (all local cups perfect)
};
Page ChoosePage(const Cups& cups, bool fromMenu, int lastCupPlayedID);

// Opened from the menu with tier 2 done enough and slam 12 still shut: open it at once.
bool OpenFirstSlamFromMenu(const Cups& cups, bool fromMenu);
// After the celebration of cup cupIndex, move on to the slam page.
bool MoveToSlamsAfter(const Cups& cups, int cupIndex);

// The lock banner's text values: "[X]" = CUPS_TO_UNLOCK, "[Y]" = the locked tier.
std::string LockBannerText(const std::string& pattern, int lockedTier);
// The banner's vertical place over the locked tier's row, in the units of the card holder
// (rows are 270 apart; tier 1 sits on the middle row): 270 * scale * (1 - tier).
float LockBannerY(int lockedTier, float scale);

// The completion icon of a card.
enum class Icon { Ball, Rematch, Done };
struct CardLook {
    bool locked = true;
    bool showIcon = false;  // the corner icon is hidden while the cup is locked
    Icon icon = Icon::Ball;
    bool perfect = false;    // completion 2: gold frame and the perfect badge
    bool celebrate = false;  // joins the list of completed cards (not for a dummy)
};
CardLook LookOf(const CupData& cup, bool slam, bool dummy);
const char* IconPicture(Icon icon);

// Slam lock line: key and the value put in for "[X]" / "[Y]".
struct LockLine {
    const char* key = "";
    const char* locationKey = "";  // "[X]" of WIN_SLAM_UNLOCK, localized
};
LockLine SlamLockLine(int cupIndex);

// Location key of a grand slam, "" for a local cup.
const char* LocationKey(int cupIndex);

// The draw: rounds, round names and goal.
int Rounds(bool slam);
std::vector<const char*> RoundKeys(bool slam);
// The strip's x so that the badge of the current round is in view.
float DrawStripX(float parentWidth, int progress);
// Badge r shows the silhouette and the round name once it lies beyond the current round.
bool RoundHidden(int round, int progress);
bool RoundWon(int round, int progress);

}  // namespace sk::CareerRules
