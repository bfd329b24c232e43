// Debug buttons that edit the store. The values take effect the next time they are loaded.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace sk {

class KeyValueStore;

class ResetPrefs : public Component {
public:
    void Reset();
    void GiveMoney();
    void Set0Money();
    void ResetOnboarding();
    void SetGermanLanguage();
    void Lock1stSlam();
    void Set20thDayReward();

    // The action names above, and applying one to a store (false for an unknown name).
    static const std::vector<std::string>& Actions();
    static bool Apply(KeyValueStore& store, const std::string& action);
};

}  // namespace sk
