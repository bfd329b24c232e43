// The 21-day reward calendar: one tile a calendar day, mostly money, two days with racket
// parts. The menu opens it over the current screen; its Back closes it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/kit/ScreenBinding.h"

namespace sk {

class DailyRewardItem;
class GameObject;
class MenuController;

class DailyReward : public Component {
public:
    static constexpr int DAYS = 21;
    // A day's value: money above 0, or one of the two racket part prizes.
    static constexpr int REWARD_FRAME = -1;  // frame 3, "Precision"
    static constexpr int REWARD_SONIC = -2;  // strings and dampener 6, "Sonic"
    static constexpr int PRECISION_FRAME = 3;
    static constexpr int SONIC_PARTS = 6;
    // A week of rising money, the frame at the end of the first week, and the two top
    // parts as the prize for the whole calendar.
    static constexpr std::array<int, DAYS> DEFAULT_VALUES{
        200,  300,  400,  500,  750,  1000, REWARD_FRAME, 1250, 1500,  1750,        2000,
        2500, 3000, 5000, 4000, 5000, 6000, 7500,         8500, 10000, REWARD_SONIC};

    static const ScreenBinding<DailyReward> kBinding;
    static constexpr const char* TILE_PART = "ui/parts/DailyRewardItem.xml";

    // Builds one tile under the holder; by default the tile part.
    std::function<DailyRewardItem*(GameObject& grid)> rewardPrefab;
    Ref<GameObject> grid;
    std::array<int, DAYS> rewardValue = DEFAULT_VALUES;
    int actualReward = 0;
    std::vector<Ref<DailyRewardItem>> items;
    // Closes the panel like Back; shown while the menu's back button is.
    Ref<GameObject> btnClose;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    MenuController* menu() const;

    // Tile status by its day against the claimable day: 0 claimed, 1 today, 2 later.
    static int TileStatus(int id, int actualReward);
    // The prize text of a day's value in the current language.
    static std::string ValueText(int value);
    // Gives the player a day's value; parts already owned are paid at their shop price.
    static void Grant(int value);

private:
    bool built_ = false;
};

}  // namespace sk
