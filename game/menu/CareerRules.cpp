/*
 * Answers the career screens' questions as plain functions: the caller hands in the cups, deals or
 * an index, gets a decision or a value back, and no state is kept between calls. Most decisions
 * rest on two facts about a cup, its Locked flag and its Completition. The cups lie in one array
 * of 16, four to a tier, with the slams as tier 3. Nothing here changes a cup; carrying out an
 * unlock or a page change is left to the caller.
 */
#include "game/menu/CareerRules.h"

#include <cstddef>

namespace sk::CareerRules {

namespace {

constexpr int DOUBLE_REWARD = 0;
constexpr int SPONSORSHIP = 1;

// The index isn't checked here, so it must lie in 0 to 15; FinishedCups tests its range before it
// calls Won.
const CupData& At(const Cups& cups, int index) {
    return cups[static_cast<std::size_t>(index)];
}
bool Locked(const Cups& cups, int index) {
    return At(cups, index).Locked;
}
bool Won(const Cups& cups, int index) {
    return Finished(At(cups, index));
}

// The search resumes behind the inserted text, so a replacement that contains the pattern isn't
// replaced again. The pattern must not be empty, or the loop would never end.
void Replace(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

bool Finished(const CupData& cup) {
    return cup.Completition > 0;
}

// A tier outside 0 to 3 counts as 0, since k is kept within the array: tier 4 would start at 16
// and the loop never runs.
int FinishedCups(const Cups& cups, int tier) {
    int n = 0;
    for (int k = tier * CUPS_PER_TIER; k < (tier + 1) * CUPS_PER_TIER && k < CUP_COUNT; ++k)
        if (k >= 0 && Won(cups, k)) ++n;
    return n;
}

int FinishedSlams(const Cups& cups) {
    return FinishedCups(cups, 3);
}

bool IsSlam(int cupIndex) {
    return cupIndex >= FIRST_SLAM;
}

// Both deals multiply, so a prize of 100 shows as 300 with both active. The cast drops fractions:
// 25 with the sponsorship alone gives 37.5 and shows 37.
int ShownPrize(int prize, const Deals& deals) {
    const double doubled = deals[DOUBLE_REWARD] ? 2.0 : 1.0;
    const double sponsored = deals[SPONSORSHIP] ? 1.5 : 1.0;
    return static_cast<int>(prize * doubled * sponsored);
}

bool SlamPending(const Cups& cups) {
    return (Locked(cups, 15) && Won(cups, 14)) || (Locked(cups, 14) && Won(cups, 13)) ||
           (Locked(cups, 13) && Won(cups, 12));
}

// Tested from the last slam down, so one call reports only the highest step that is due. With
// uiAnimation set, a due slam 12 returns None at once and the tiers below aren't looked at.
Unlock ChooseUnlock(const Cups& cups, bool uiAnimation) {
    if (Locked(cups, 15) && Won(cups, 14)) return Unlock::Slam15;
    if (Locked(cups, 14) && Won(cups, 13)) return Unlock::Slam14;
    if (Locked(cups, 13) && Won(cups, 12)) return Unlock::Slam13;
    if (Locked(cups, 12) && FinishedCups(cups, 2) >= CUPS_TO_UNLOCK)
        return uiAnimation ? Unlock::None : Unlock::Slam12;
    if (Locked(cups, 8) && FinishedCups(cups, 1) >= CUPS_TO_UNLOCK) return Unlock::Tier2;
    if (Locked(cups, 4) && FinishedCups(cups, 0) >= CUPS_TO_UNLOCK) return Unlock::Tier1;
    if (Locked(cups, 0)) return Unlock::Tier0;
    return Unlock::None;
}

int SlamOf(Unlock u) {
    switch (u) {
        case Unlock::Slam12:
            return 12;
        case Unlock::Slam13:
            return 13;
        case Unlock::Slam14:
            return 14;
        case Unlock::Slam15:
            return 15;
        default:
            return -1;
    }
}

// The direct jump to the slams is for returns from elsewhere than the menu. The glide can follow
// either way, but needs completion 2 in all twelve local cups and at least one slam unfinished.
Page ChoosePage(const Cups& cups, bool fromMenu, int lastCupPlayedID) {
    if (!fromMenu && (IsSlam(lastCupPlayedID) || SlamPending(cups))) return Page::SlamsNow;
    bool allPerfect = true;
    for (int k = 0; k < FIRST_SLAM; ++k) allPerfect = allPerfect && At(cups, k).Completition == 2;
    if (allPerfect && FinishedSlams(cups) <= 3) return Page::GlideToSlams;
    return Page::CupsNow;
}

bool OpenFirstSlamFromMenu(const Cups& cups, bool fromMenu) {
    return fromMenu && FinishedCups(cups, 2) >= CUPS_TO_UNLOCK && Locked(cups, 12);
}

// The count must be exactly 3: once the fourth cup of tier 2 is finished too, this no longer moves
// the page.
bool MoveToSlamsAfter(const Cups& cups, int cupIndex) {
    return cupIndex >= 8 && cupIndex < FIRST_SLAM && FinishedCups(cups, 2) == CUPS_TO_UNLOCK;
}

std::string LockBannerText(const std::string& pattern, int lockedTier) {
    std::string text = pattern;
    Replace(text, "[X]", std::to_string(CUPS_TO_UNLOCK));
    Replace(text, "[Y]", std::to_string(lockedTier));
    return text;
}

// With scale 1, tier 1 gives 0, tier 2 gives -270 and tier 3 gives -540.
float LockBannerY(int lockedTier, float scale) {
    return 270.0f * scale * static_cast<float>(1 - lockedTier);
}

// A dummy is never shown locked and never celebrates. Completion 0 keeps the ball icon; completion
// 1 is already Done for a slam but Rematch for a local cup.
CardLook LookOf(const CupData& cup, bool slam, bool dummy) {
    CardLook look;
    look.locked = cup.Locked && !dummy;
    look.showIcon = !look.locked;
    if (cup.Completition == 1) look.icon = slam ? Icon::Done : Icon::Rematch;
    if (cup.Completition == 2) look.icon = Icon::Done;
    look.perfect = cup.Completition == 2;
    look.celebrate = look.perfect && !dummy;
    return look;
}

const char* IconPicture(Icon icon) {
    switch (icon) {
        case Icon::Rematch:
            return "sprites/menu/career/icon_rematch.png";
        case Icon::Done:
            return "sprites/menu/career/icon_done.png";
        default:
            return "sprites/menu/career/icon_ball.png";
    }
}

// Each slam names the location of the one before it, so cup 13 carries the key LocationKey gives
// for 12. The two tables must change together.
LockLine SlamLockLine(int cupIndex) {
    switch (cupIndex) {
        case 12:
            return {"WIN_CUP_UNLOCK", ""};
        case 13:
            return {"WIN_SLAM_UNLOCK", "LOCATION_AUS"};
        case 14:
            return {"WIN_SLAM_UNLOCK", "LOCATION_FR"};
        case 15:
            return {"WIN_SLAM_UNLOCK", "LOCATION_GB"};
        default:
            return {};
    }
}

const char* LocationKey(int cupIndex) {
    switch (cupIndex) {
        case 12:
            return "LOCATION_AUS";
        case 13:
            return "LOCATION_FR";
        case 14:
            return "LOCATION_GB";
        case 15:
            return "LOCATION_US";
        default:
            return "";
    }
}

int Rounds(bool slam) {
    return slam ? 6 : 5;
}

// The list must stay as long as Rounds says, 6 names for a slam and 5 otherwise.
std::vector<const char*> RoundKeys(bool slam) {
    if (slam)
        return {"ROUND_1",          "ROUND_2",    "ROUND_3", "ROUND_QUARTER_FINAL",
                "ROUND_SEMI_FINAL", "ROUND_FINAL"};
    return {"ROUND_1", "ROUND_2", "ROUND_QUARTER_FINAL", "ROUND_SEMI_FINAL", "ROUND_FINAL"};
}

// Each round moves the strip 470 to the left: a parent 1920 wide at progress 2 gives 960 - 940 -
// 350 = -330.
float DrawStripX(float parentWidth, int progress) {
    return parentWidth * 0.5f - 470.0f * static_cast<float>(progress) - 350.0f;
}

// The round equal to progress is neither hidden nor won, which marks it as the current one.
bool RoundHidden(int round, int progress) {
    return round > progress;
}
bool RoundWon(int round, int progress) {
    return round < progress;
}

}  // namespace sk::CareerRules
