/*
 * Moves the fill of the win bar and keeps the reward tiles in step with it. The setters turn a
 * number of wins into a fill from the points table and either apply it at once or start a
 * coroutine that glides there. Both ways stop a running animation first, so two never write the
 * same fill. The tiles are judged by the visible fill, not by the target, and therefore change
 * while the bar passes them.
 */
#include "game/menu/ZorudaProgressBar.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/menu/Zoruda.h"
#include "game/menu/ZorudaReward.h"
#include "game/menu/ZorudaRewardObject.h"
#include "game/ui/BetterCG.h"
#include "game/ui/UIAudioManager.h"
#include "game/ui/kit/Screens.h"

namespace sk {

const ScreenBinding<ZorudaProgressBar> ZorudaProgressBar::kBinding{
    Field("barFill", &ZorudaProgressBar::barFill),
};

namespace {

const ScreenClass<ZorudaProgressBar> kProgressBarClass{"ZorudaProgressBar"};

// Tile 0 sits at points[2] = 0.129 and tile 4 at points[10] = 1.0, the full bar.
float TileFill(std::size_t k) {
    return ZorudaProgressBar::points[2 * k + 2];
}

}  // namespace

// The image's fill amount counts when there is one; visible_ stands in for it so that progress
// still works without a bound bar image.
float ZorudaProgressBar::VisibleProgress() const {
    if (const Image* fill = barFill.get()) return fill->fillAmount;
    return visible_;
}

void ZorudaProgressBar::SetVisibleProgress(float fill) {
    visible_ = fill;
    if (Image* image = barFill.get()) image->fillAmount = fill;
}

// Animate clears the menu flag at its very end, which a stopped coroutine does not get to, so the
// clearing is repeated here.
void ZorudaProgressBar::StopAnimation() {
    if (!animation) return;
    animation.Stop();
    Zoruda::SetMenuAnimation(false);
}

void ZorudaProgressBar::SetProgressInstant(int wins) {
    StopAnimation();
    moving = false;
    // The clamp keeps the index inside the eleven entries: -1 wins gives 0.0 and 12 wins gives
    // 1.0.
    targetProgress = points[static_cast<std::size_t>(std::clamp(wins, 0, 10))];
    SetVisibleProgress(targetProgress);
    // NO_TILE equals no tile index, so no reached tile is left without its highlight.
    UpdateRewardObjects(NO_TILE);
}

void ZorudaProgressBar::SetProgress(int wins) {
    StopAnimation();
    targetProgress = points[static_cast<std::size_t>(std::clamp(wins, 0, 10))];
    moving = true;
    animation = StartCoroutine(Animate());
}

void ZorudaProgressBar::ResetProgress() {
    StopAnimation();
    moving = false;
    targetProgress = 0.0f;
    SetVisibleProgress(0.0f);
    UpdateRewardObjects(NO_TILE);
    for (auto& tile : rewardObjects)
        if (ZorudaRewardObject* t = tile.get()) t->ResetGraphics();
}

void ZorudaProgressBar::SetPrices(const std::array<ZorudaReward, 5>& rewardsData) {
    for (std::size_t k = 0; k < rewardObjects.size() && k < rewardsData.size(); ++k)
        if (ZorudaRewardObject* t = rewardObjects[k].get())
            t->SetValues(rewardsData[k].bottles, rewardsData[k].money);
}

void ZorudaProgressBar::UpdateRewardObjects(int ignoreIndex) {
    const float fill = VisibleProgress();
    for (std::size_t k = 0; k < rewardObjects.size() && k < 5; ++k) {
        ZorudaRewardObject* t = rewardObjects[k].get();
        if (!t) continue;
        // At rest the fill is the very table entry the tile is compared with, so equality has to
        // count: 4 wins give 0.346, which is just what tile 1 needs.
        if (fill >= TileFill(k)) {
            // The ignored tile still counts as reached, but its highlight is left as it was for
            // Animate to fade in.
            if (static_cast<int>(k) != ignoreIndex) t->SetSprite(true);
            t->SetReached(true);
        } else {
            t->SetSprite(false);
            t->SetReached(false);
        }
    }
}

// Stops at the first tile that is unset or not reached, so the result is also the index of the
// next tile to win.
int ZorudaProgressBar::ReachedCount() const {
    int n = 0;
    for (const auto& tile : rewardObjects) {
        const ZorudaRewardObject* t = tile.get();
        if (!t || !t->Reached) break;
        ++n;
    }
    return n;
}

Task ZorudaProgressBar::Animate() {
    // Taken before the bar moves, to tell afterwards whether a tile was gained. Going from 3 to 4
    // wins, only tile 0 is reached, so lastReached is 0 and next is 1; at the end the count is 2,
    // and 1 > 0 starts the sound and the fade of tile 1.
    const int lastReached = ReachedCount() - 1;
    const int next = lastReached + 1;  // this tile lights up only once the bar stops
    Zoruda::SetMenuAnimation(true);
    const float start = VisibleProgress();
    float t = 0.0f;
    bool first = true;
    while (t < 2.0f) {
        SetVisibleProgress(start + (targetProgress - start) * std::min(1.0f, t / 2.0f));
        // Time counts double, so the limit of 2.0 is reached after about one second, whatever the
        // game's time scale.
        t += 2.0f * engine().time.unscaledDeltaTime;
        if (!first) UpdateRewardObjects(next);
        first = false;
        co_await NextFrame();
    }
    moving = false;
    // The last pass of the loop stops short of the target; setting it exactly is what lets the
    // comparisons with table values below succeed.
    SetVisibleProgress(targetProgress);
    UpdateRewardObjects(next);
    if (ReachedCount() - 1 > lastReached && next < static_cast<int>(rewardObjects.size())) {
        if (Zoruda* league = Zoruda::i())
            UIAudioManager::Instance().Play(league->clipReachedReward, 1.0f);
        if (ZorudaRewardObject* tile = rewardObjects[static_cast<std::size_t>(next)].get())
            if (BetterCG* cg = tile->imgReached.get()) co_await WaitFor(cg->Fade(0.0f, 1.0f, 0.6f));
    }
    // An exact comparison works here because the fill was assigned from points[10], which is 1.0,
    // and not computed.
    if (VisibleProgress() == 1.0f)
        if (Zoruda* league = Zoruda::i()) league->ShowClaimBtn();
    Zoruda::SetMenuAnimation(false);
}

}  // namespace sk
