// The statistics screen: the player's lifetime counters in five sections, one row each.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sk {

class GameObject;
class StatisticItem;
template <class T>
class ScreenBinding;

class Leaderboards : public Component {
public:
    static const ScreenBinding<Leaderboards> kBinding;

    // One row: its localization key, which is also the stored counter's key; a heading; for
    // a heading the rows of its section, for a counter its maximum (0: none).
    struct StatisticData {
        const char* Title;
        bool IsTitle;
        int MaxValue;
    };
    static const std::array<StatisticData, 40> statisticsData;

    Ref<GameObject> scrollContent;
    std::vector<Ref<StatisticItem>> statObj;

    void Awake() override;
    void OnEnable() override;
    // Fills every row from the store.
    void Refresh();
};

}  // namespace sk
