// The league's win bar: a fill from 0 to 10 wins with the five reward tiles along it. A
// tile lights up once the visible fill reaches it; a win animates the fill and the tile it
// reaches lights up afterwards with the reached sound.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class Image;
class ZorudaRewardObject;
struct ZorudaReward;

class ZorudaProgressBar : public Component {
public:
    // Fill for 0 … 10 wins; tile k sits at points[2k + 2].
    static constexpr std::array<float, 11> points{0.0f,   0.018f, 0.129f, 0.236f, 0.346f, 0.455f,
                                                  0.565f, 0.67f,  0.783f, 0.891f, 1.0f};
    static constexpr int NO_TILE = -1;

    // The five tiles, left to right (the league screen hands them over).
    std::vector<Ref<ZorudaRewardObject>> rewardObjects = std::vector<Ref<ZorudaRewardObject>>(5);
    Ref<Image> barFill;

    static const ScreenBinding<ZorudaProgressBar> kBinding;
    float targetProgress = 0.0f;
    bool moving = false;

    // The visible fill (the bar image's fill amount).
    float VisibleProgress() const;
    void SetVisibleProgress(float fill);

    void SetProgressInstant(int wins);
    // Starts the animation to that many wins.
    void SetProgress(int wins);
    void ResetProgress();
    void SetPrices(const std::array<ZorudaReward, 5>& rewardsData);
    // Marks the tiles the visible fill reaches; every reached one but ignoreIndex gets its
    // highlight.
    void UpdateRewardObjects(int ignoreIndex);
    // Tiles reached by the visible fill, counted from the first.
    int ReachedCount() const;
    // The running animation, to wait for.
    TaskHandle animation;

private:
    Task Animate();
    // A bar stopped halfway leaves the menu's animation flag clear.
    void StopAnimation();
    float visible_ = 0.0f;
};

}  // namespace sk
