/*
 * Writes preset values to the key-value store, chosen by action name. Apply holds the mapping from
 * name to store edit; the instance methods pass it their own name and the engine's store, while
 * code holding another store can call it directly. Actions lists the same names, so a new action
 * needs an entry there and a branch in Apply.
 */
#include "game/state/ResetPrefs.h"

#include "engine/core/Engine.h"

namespace sk {

const std::vector<std::string>& ResetPrefs::Actions() {
    static const std::vector<std::string> names = {
        "Reset",       "GiveMoney",       "Set0Money", "ResetOnboarding", "SetGermanLanguage",
        "Lock1stSlam", "Set20thDayReward"};
    return names;
}

// Names must match exactly, case included; an unknown one leaves the store untouched.
// "Lock1stSlam" writes 1 under the key "cupData[12].locked".
bool ResetPrefs::Apply(KeyValueStore& store, const std::string& action) {
    if (action == "Reset")
        store.DeleteAll();
    else if (action == "GiveMoney")
        store.SetInt("playerMoney", 50000000);
    else if (action == "Set0Money")
        store.SetInt("playerMoney", 0);
    else if (action == "ResetOnboarding")
        store.SetInt("MenuOnboardingCompleted", 0);
    else if (action == "SetGermanLanguage")
        store.SetInt("language", 1);
    else if (action == "Lock1stSlam")
        store.SetInt("cupData[" + std::to_string(12) + "].locked", 1);
    else if (action == "Set20thDayReward")
        store.SetInt("reward", 20);
    else
        return false;
    return true;
}

void ResetPrefs::Reset() {
    Apply(engine().store(), "Reset");
}
void ResetPrefs::GiveMoney() {
    Apply(engine().store(), "GiveMoney");
}
void ResetPrefs::Set0Money() {
    Apply(engine().store(), "Set0Money");
}
void ResetPrefs::ResetOnboarding() {
    Apply(engine().store(), "ResetOnboarding");
}
void ResetPrefs::SetGermanLanguage() {
    Apply(engine().store(), "SetGermanLanguage");
}
void ResetPrefs::Lock1stSlam() {
    Apply(engine().store(), "Lock1stSlam");
}
void ResetPrefs::Set20thDayReward() {
    Apply(engine().store(), "Set20thDayReward");
}

}  // namespace sk
