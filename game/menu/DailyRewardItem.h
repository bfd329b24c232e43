// One day of the reward calendar: its day label, its prize and the claim control shown on
// the day that can be claimed.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class AudioClip;
class DailyReward;
class GameObject;
class Label;

class DailyRewardItem : public Component {
public:
    static constexpr int STATUS_CLAIMED = 0;
    static constexpr int STATUS_TODAY = 1;
    static constexpr int STATUS_LATER = 2;

    static const ScreenBinding<DailyRewardItem> kBinding;

    int id = 0;
    // The tile's own status field keeps its template value: the display is driven by the
    // status handed to SetStatus, so the day label stays as the tile was made.
    int status = 0;
    Ref<Label> txtDay, txtValue;
    Ref<GameObject> claimed, unclaimed, day;
    Ref<DailyReward> dailyReward;
    // The flourish that plays over a tile when it is claimed.
    Ref<GameObject> arrowsAnim;
    std::shared_ptr<AudioClip> sndClaim;
    // The prize's picture: money, the frame or the Sonic parts.
    Ref<GameObject> iconCoins, iconFrame, iconSonic;

    void Awake() override;
    void Update() override;
    void ShowPrize(int value);
    void Claim();
    // Shows the claimed mark exactly for status 0 and the claim control for status 1.
    void SetStatus(int tileStatus);
    int shownStatus() const { return shown_; }

private:
    int shown_ = -1;
    float flourish_ = 0.0f;
};

}  // namespace sk
