// Money, the quick play reward, the league's entry price, boosts, bonus flags and stored
// date-times.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/state/CommonScript.h"
#include "game/state/ConfigManager.h"
#include "game/state/DigitPattern.h"
#include "game/state/SettingsTable.h"

namespace sk {

// Both operands are widened to 64 bits before adding, so an int plus an int-sized delta cannot
// overflow on the way. The clamp then pins the result: INT_MAX plus 1 stays INT_MAX rather than
// wrapping to a negative balance.
int CommonScript::SaturatingAdd(int value, long long delta) {
    const long long sum = static_cast<long long>(value) + delta;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void CommonScript::EarnMoney(int amount) {
    // The hook gets the balance from before the payment, as text, next to the raw amount. Moving
    // this call below the addition would show the new total instead.
    if (MenuRootHooks* hooks = menuHooks())
        hooks->ShowMoneyEarned(GetMoneyString(playerMoney), amount);
    KeyValueStore& store = engine().store();
    KeyValueStore::Transaction event(store);  // the money and its statistic, or neither
    playerMoney = SaturatingAdd(playerMoney, amount);
    store.SetInt("playerMoney", playerMoney);
    AddValueStatistic("TOTAL_MONEY_EARNED", amount);
}

// The balance is not compared with the amount here: spending 500 out of 200 leaves -300, which
// GetMoneyString shows as a debt. A caller that must not create one has to compare first.
void CommonScript::SpentMoney(int amount) {
    KeyValueStore& store = engine().store();
    KeyValueStore::Transaction event(store);
    // The amount is widened before it is negated, because the negative of INT_MIN does not fit in
    // an int.
    playerMoney = SaturatingAdd(playerMoney, -static_cast<long long>(amount));
    store.SetInt("playerMoney", playerMoney);
    AddValueStatistic("TOTAL_MONEY_SPENT", amount);
}

std::string CommonScript::GetMoneyString(int _value) {
    // US English currency without decimals: "$12,500"; a debt shows as "-$12,500".
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(_value)));
    std::string out = _value < 0 ? "-$" : "$";
    const std::size_t n = digits.size();
    for (std::size_t k = 0; k < n; ++k) {
        // A comma goes in wherever the digits still to come form whole groups of three. For 12500,
        // n is 5 and at k = 2 three digits remain, giving "12,500". The k > 0 test keeps "500"
        // from starting with a comma.
        if (k > 0 && (n - k) % 3 == 0) out += ',';
        out += digits[k];
    }
    return out;
}

// The reward is a base amount, picked by career progress and result, times three factors from the
// match settings.
int CommonScript::GetQuickPlayReward(bool win) const {
    // Factors by difficulty, games / 2 and sets - 1; a setting outside the tables takes the
    // nearest factor instead of reading past them.
    auto pick = [](const std::array<float, 3>& table, int index) {
        return static_cast<double>(table[static_cast<std::size_t>(std::clamp(index, 0, 2))]);
    };
    // With games = 4 the second index is 2; with games = 6 it would be 3 and is read as 2. One set
    // uses setsCoef[0], three sets use setsCoef[2].
    const double f =
        pick(difficultyCoef, difficulty) * pick(gamesCoef, games / 2) * pick(setsCoef, sets - 1);
    int base;
    // The checks run from the highest cup down, so the first unlocked one decides. With cup 12
    // open a win is based on 30000 whatever the state of cups 4 and 8; reversing the order would
    // hold advanced players at the 800 step.
    if (!cupData[12].Locked)
        base = win ? 30000 : 5000;
    else if (!cupData[8].Locked)
        base = win ? 5000 : 750;
    else if (!cupData[4].Locked)
        base = win ? 800 : 100;
    else
        base = win ? 200 : 20;
    // The cast drops the fraction: a factor of 1.25 on a base of 750 is 937.5 and pays 937.
    return static_cast<int>(f * base);
}

// The setting is a list of prices, and the cups at 4, 8 and 12 that also set the quick play base
// choose the position in it, 0 to 3.
int CommonScript::GetZorudaEntryPrice() const {
    const std::string setting =
        PartnerVersion::ConfigManager::appConfig().GetString("ZorudaEntryPrices");
    const auto prices = SplitSetting(setting);
    std::size_t index = 0;
    if (!cupData[12].Locked)
        index = 3;
    else if (!cupData[8].Locked)
        index = 2;
    else if (!cupData[4].Locked)
        index = 1;
    // A list that is too short and an entry that is not a whole number both fall through to the
    // log line and the price 0.
    if (index < prices.size())
        if (auto price = ParseSettingInt(prices[index])) return *price;
    Log::Error("remote setting \"ZorudaEntryPrices\" = \"" + setting + "\" has no price " +
               std::to_string(index));
    return 0;
}

void CommonScript::SaveBoost() {
    KeyValueStore& store = engine().store();
    // The stored count has to be read before it is overwritten below, as it is what the gain is
    // measured against. The current count serves as the fallback, so with nothing stored the two
    // are equal and no gain is announced.
    const int stored = store.GetInt("bigBottle", bigBottle);
    // Going from 2 stored bottles to 5 announces a gain of 3, written "+ 3" because the pattern's
    // space is kept. A lower count is saved silently.
    if (stored < bigBottle)
        if (MenuRootHooks* hooks = menuHooks())
            hooks->ShowBottlesGained(stored,
                                     "+" + FormatDigitPattern(bigBottle - stored, "### ###"));
    store.SetInt("bigBottle", bigBottle);
    store.SetInt("activeBoost", activeBoost);
    store.SetInt("activeBoostType", activeBoostType);
}

void CommonScript::LoadBoost() {
    const KeyValueStore& store = engine().store();
    bigBottle = store.GetInt("bigBottle");
    activeBoost = store.GetInt("activeBoost");
    activeBoostType = store.GetInt("activeBoostType");
}

// One bottle turns into three more of activeBoost, added to what is left from earlier ones.
// Without a bottle nothing changes and nothing is saved.
void CommonScript::ActivateBigBottle() {
    if (bigBottle <= 0) return;
    bigBottle -= 1;
    activeBoost += 3;
    SaveBoost();
}

// LoadDeals and SaveDeals both build their keys here, so changing the format would cut players off
// from the flags they have stored.
std::string CommonScript::DealKey(int i) {
    return "deals[" + std::to_string(i) + "]";
}

void CommonScript::InitDeals() {
    deals.fill(false);
}

void CommonScript::LoadDeals() {
    const KeyValueStore& store = engine().store();
    // A stored 1 is the one value that sets the flag; other numbers read as false.
    for (int k = 0; k < DEALS_COUNT; ++k)
        deals[static_cast<std::size_t>(k)] = store.GetInt(DealKey(k)) == 1;
}

void CommonScript::SaveDeals() {
    KeyValueStore& store = engine().store();
    for (int k = 0; k < DEALS_COUNT; ++k)
        store.SetInt(DealKey(k), deals[static_cast<std::size_t>(k)] ? 1 : 0);
}

// The date is split into six integers under name plus a suffix. LoadDateTime reads the same
// suffixes, so the two must change together.
void CommonScript::SaveDateTime(const std::string& name, const DateTime& value) {
    KeyValueStore& store = engine().store();
    store.SetInt(name + ".Year", value.year);
    store.SetInt(name + ".Month", value.month);
    store.SetInt(name + ".Day", value.day);
    store.SetInt(name + ".Hour", value.hour);
    store.SetInt(name + ".Minute", value.minute);
    store.SetInt(name + ".Second", value.second);
}

DateTime CommonScript::LoadDateTime(const std::string& name) const {
    const KeyValueStore& store = engine().store();
    const DateTime now = engine().clock.Now();
    // Year 0 stands for a date that was not stored and yields the current time without a warning,
    // unlike the damaged date below.
    if (store.GetInt(name + ".Year") == 0) return now;
    DateTime t{store.GetInt(name + ".Year"),   store.GetInt(name + ".Month"),
               store.GetInt(name + ".Day"),    store.GetInt(name + ".Hour"),
               store.GetInt(name + ".Minute"), store.GetInt(name + ".Second")};
    // A damaged date counts as a timer that was never started.
    if (!t.Valid()) {
        Log::Warn("stored date-time " + name + " is not a valid date; using now");
        return now;
    }
    return t;
}

}  // namespace sk
