// Money and its text, the quick play reward, the cup table's queries and bonuses, boosts,
// bonus flags and stored date-times.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "game/state/ConfigManager.h"
#include "game/state/DigitPattern.h"
#include "game/state/SettingsTable.h"
#include "tests/game/state/StateFixture.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;

using EconomyTest = StateTest;

// Locks the whole table first, so a case never inherits open cups from the one before it. The
// indices must lie inside cupData, as nothing checks them here.
void OpenTiers(CommonScript& cmn, const std::vector<int>& firstCups) {
    for (CupData& c : cmn.cupData) c.Locked = true;
    for (int k : firstCups) cmn.cupData[static_cast<std::size_t>(k)].Locked = false;
}

// Commas split the digits from the right, and the minus sign goes before the dollar sign.
TEST(MoneyTextTest, DollarsWithGroupsOfThree) {
    const std::pair<int, const char*> cases[] = {
        {0, "$0"},
        {7, "$7"},
        {999, "$999"},
        {1000, "$1,000"},
        {12500, "$12,500"},
        {1500000, "$1,500,000"},
        {50000000, "$50,000,000"},
        {-2500, "-$2,500"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(CommonScript::GetMoneyString(value), text) << value;
}

// Places left without a digit vanish, but the spaces of the pattern stay. 1500 in three groups
// leaves the first group empty, and its space still leads the text: " 1 500". Zero fills no place
// at all, so just the space remains.
TEST(DigitPatternTest, FillsPlacesFromTheRight) {
    EXPECT_EQ(FormatDigitPattern(1500, "### ### ###"), " 1 500");
    EXPECT_EQ(FormatDigitPattern(1234567, "### ### ###"), "1 234 567");
    EXPECT_EQ(FormatDigitPattern(5, "### ###"), " 5");
    EXPECT_EQ(FormatDigitPattern(0, "### ###"), " ");
    EXPECT_EQ(FormatDigitPattern(12345678, "### ###"), "12345 678");  // surplus digits go first
}

TEST_F(EconomyTest, QuickPlayReward) {
    CommonScript& cmn = Boot();
    struct Case {
        int difficulty, games, sets;
        std::vector<int> open;
        bool win;
        int reward;
    };
    // The reward is difficulty factor x games x sets factor x base. Difficulty 0, 1, 2 gives 1,
    // 1.5, 2, and sets 1, 2, 3 gives 1, 3, 5. The base is the match sum of the highest open tier,
    // for a win or a loss: the fourth case loses with tier 2 open and uses 750, the MatchLost of
    // cup 8.
    const Case cases[] = {
        {2, 3, 2, {}, true, 3600},              // 2 x 3 x 3 x 200
        {0, 1, 1, {0, 4, 8, 12}, false, 5000},  // grand slams open
        {1, 1, 1, {0, 4}, true, 1200},          // 1.5 x 800
        {1, 5, 3, {0, 4, 8}, false, 28125},     // 1.5 x 5 x 5 x 750
        {0, 1, 1, {0}, true, 200},
    };
    for (const Case& c : cases) {
        cmn.difficulty = c.difficulty;
        cmn.games = c.games;
        cmn.sets = c.sets;
        OpenTiers(cmn, c.open);
        EXPECT_EQ(cmn.GetQuickPlayReward(c.win), c.reward)
            << c.difficulty << "/" << c.games << "/" << c.sets << " open " << c.open.size();
    }
}

TEST_F(EconomyTest, WinBonusAndItsMultipliers) {
    CommonScript& cmn = Boot();
    // Four perfect tier 0 cups, one perfect tier 2 cup, two won with a loss.
    for (int k : {0, 1, 2, 3, 9}) cmn.cupData[static_cast<std::size_t>(k)].Completition = 2;
    // Completition 1 is a cup won with a loss on the way, 2 a perfect one. Both count as won, so
    // with the grand slam below the count is 5 + 2 + 1 = 8.
    for (int k : {5, 13}) cmn.cupData[static_cast<std::size_t>(k)].Completition = 1;
    cmn.cupData[12].Completition = 2;  // grand slams do not count
    EXPECT_EQ(cmn.GetWinBonus(), 25);
    EXPECT_EQ(cmn.GetWonCupsCount(), 8);
    // The deals add fixed amounts to the 25 earned by cups: 140 for QP_BONUS, then 150 for
    // SPONSORSHIP, which makes 165 and 315.
    cmn.deals[CommonScript::QP_BONUS] = true;
    EXPECT_EQ(cmn.GetWinBonus(), 165);
    cmn.deals[CommonScript::SPONSORSHIP] = true;
    EXPECT_EQ(cmn.GetWinBonus(), 315);

    // SPONSORSHIP alone multiplies by 1.5 and the fraction is dropped: 25 becomes 37.5, then 37.
    // QP_BONUS is also on here and has no part in it. DOUBLE_REWARD multiplies on top, so 3250 x
    // 1.5 x 2 = 9750.
    EXPECT_EQ(cmn.ApplyWinBonus(25), 37);
    cmn.deals[CommonScript::DOUBLE_REWARD] = true;
    EXPECT_EQ(cmn.ApplyWinBonus(3250), 9750);
    cmn.deals[CommonScript::SPONSORSHIP] = false;
    EXPECT_EQ(cmn.ApplyWinBonus(3250), 6500);
}

TEST_F(EconomyTest, LockedTierLooksAtTheFirstCupOfEachTier) {
    CommonScript& cmn = Boot();
    // The result is the lowest tier whose first cup (0, 4 or 8) is locked. Opening cups 1 to 3
    // does not open tier 0. With the first three tiers open the answer is -1 although cup 12 is
    // still locked.
    const std::pair<std::vector<int>, int> cases[] = {
        {{}, 0}, {{0}, 1}, {{0, 4}, 2}, {{0, 4, 8}, -1}, {{4, 8, 12}, 0}, {{1, 2, 3}, 0},
    };
    for (auto& [open, tier] : cases) {
        OpenTiers(cmn, open);
        EXPECT_EQ(cmn.GetLockedCupTier(), tier) << "open " << open.size();
    }
}

TEST_F(EconomyTest, ZorudaEntryPriceByOpenTier) {
    CommonScript& cmn = Boot();
    const auto prices =
        SplitSetting(PartnerVersion::ConfigManager::appConfig().GetString("ZorudaEntryPrices"));
    // The last case reads prices[3], so a shorter list has to stop the test here.
    ASSERT_GE(prices.size(), 4u);
    // The highest open tier picks the price. No open tier and tier 0 alone share the first entry.
    const std::pair<std::vector<int>, std::size_t> cases[] = {
        {{}, 0}, {{0}, 0}, {{0, 4}, 1}, {{0, 4, 8}, 2}, {{0, 4, 8, 12}, 3}};
    // Below any price expected here, so that the first comparison passes.
    int last = -1;
    for (auto& [open, index] : cases) {
        OpenTiers(cmn, open);
        const int price = cmn.GetZorudaEntryPrice();
        EXPECT_EQ(price, *ParseSettingInt(prices[index]));
        EXPECT_GE(price, last);  // cheapest first
        last = price;
    }
}

TEST_F(EconomyTest, EarningAndSpendingAreStoredWithTheirTotals) {
    CommonScript& cmn = Boot();
    cmn.EarnMoney(300);
    cmn.SpentMoney(120);
    cmn.SpentMoney(1000);  // the callers check; the money may go below zero
    // The profile starts with 200: 200 + 300 - 120 - 1000 = -620. The totals keep the full
    // amounts, whatever the balance is.
    EXPECT_EQ(cmn.playerMoney, -620);
    EXPECT_EQ(store().GetInt("playerMoney"), -620);
    EXPECT_EQ(store().GetInt("TOTAL_MONEY_EARNED"), 300);
    EXPECT_EQ(store().GetInt("TOTAL_MONEY_SPENT"), 1120);
}

// A memory store that remembers which keys each outermost transaction wrote, and every
// write made outside one.
class EventStore final : public KeyValueStore {
public:
    // One entry for each outermost transaction, holding its keys in the order they were written. A
    // transaction that writes nothing still leaves an empty entry.
    std::vector<std::vector<std::string>> events;
    std::vector<std::string> loose;

    int GetInt(std::string_view k, int f) const override { return inner.GetInt(k, f); }
    float GetFloat(std::string_view k, float f) const override { return inner.GetFloat(k, f); }
    std::string GetString(std::string_view k, std::string_view f) const override {
        return inner.GetString(k, f);
    }
    // The key is noted before the value is passed on to the inner store. Each method that changes
    // the store has to call Wrote, or its write would be missing from the record.
    void SetInt(std::string_view k, int v) override { Wrote(k), inner.SetInt(k, v); }
    void SetFloat(std::string_view k, float v) override { Wrote(k), inner.SetFloat(k, v); }
    void SetString(std::string_view k, std::string_view v) override {
        Wrote(k), inner.SetString(k, v);
    }
    bool HasKey(std::string_view k) const override { return inner.HasKey(k); }
    void DeleteKey(std::string_view k) override { Wrote(k), inner.DeleteKey(k); }
    // The star stands for the whole store, as no single key is named.
    void DeleteAll() override { Wrote("*"), inner.DeleteAll(); }
    std::vector<std::string> Keys() const override { return inner.Keys(); }
    Type TypeOf(std::string_view k) const override { return inner.TypeOf(k); }

protected:
    void BeginWrites() override {
        // Only the step from depth 0 to 1 opens an entry, so nested transactions add their keys to
        // the outer one. Each begin needs its commit, otherwise later writes would be booked to an
        // event that should have ended.
        if (depth++ == 0) events.emplace_back();
    }
    void CommitWrites() override { --depth; }

private:
    void Wrote(std::string_view key) { (depth > 0 ? events.back() : loose).emplace_back(key); }
    MemoryStore inner;
    int depth = 0;
};

TEST_F(EconomyTest, MoneyAndItsStatisticAreOneEventOfTheStore) {
    auto owned = std::make_unique<EventStore>();
    // The engine takes ownership in SetStore, so the reference is taken before the move and holds
    // as long as the engine keeps this store.
    EventStore& events = *owned;
    engine->SetStore(std::move(owned));
    CommonScript& cmn = Boot();
    // Boot writes to the store as well. Its entries are dropped so that the lists below hold
    // nothing but the calls under test.
    events.events.clear();
    events.loose.clear();
    using Keys = std::vector<std::string>;
    cmn.EarnMoney(300);
    cmn.SpentMoney(120);
    EXPECT_EQ(events.events, (std::vector<Keys>{{"playerMoney", "TOTAL_MONEY_EARNED"},
                                                {"playerMoney", "TOTAL_MONEY_SPENT"}}));
    events.events.clear();
    cmn.SavePlayerProfile();
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_GT(events.events[0].size(), 6u);
    // The message after the check is built only on failure, when loose has a first element to
    // show.
    EXPECT_TRUE(events.loose.empty()) << events.loose[0];
}

// The game killed again and again while it earns: the money and its statistic never part.
TEST_F(EconomyTest, AKillWhileEarningNeverPartsMoneyFromItsStatistic) {
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const fs::path dir =
        fs::temp_directory_path() / ("skorvell_earn_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The directory is kept between rounds, so each child starts on the store the last kill left
    // behind.
    for (int round = 0; round < 12; ++round) {
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child builds its own engine and store instead of using the ones inherited through
        // fork. It never leaves this block: it earns until it is killed, or exits with 3 when an
        // acknowledgement cannot be written.
        if (child == 0) {
            ::close(acks[0]);
            NewEngine();
            engine->SetStore(std::make_unique<SqliteStore>(dir.string()));
            CommonScript& cmn = Boot();
            for (int i = 0;; ++i) {
                cmn.EarnMoney(1 + i % 7);
                // Every tenth earning is acknowledged, beginning with i = 0, so the first message
                // already means that money was earned.
                if (i % 10 == 0 && ::write(acks[1], &i, sizeof i) != sizeof i) ::_exit(3);
            }
        }
        ::close(acks[1]);
        // The parent's copy of the write end must be closed before this loop. Otherwise a child
        // that died early would leave read waiting instead of returning end of file.
        int value = 0;
        // Each round waits for three more messages, which moves the kill: round 0 reads 5 and sees
        // i reach 40, round 11 reads 38 and sees 370. The child keeps earning meanwhile, so the
        // kill can land at any point of an EarnMoney call.
        for (int seen = 0; seen < 5 + round * 3; ++seen)
            if (::read(acks[0], &value, sizeof value) != sizeof value) break;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(acks[0]);
        // A child that exited by itself was not killed in the middle of its work, so that round
        // would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        // Opened only after waitpid, when the child can no longer write to the files.
        SqliteStore saved(dir.string());
        SCOPED_TRACE(round);
        // 200 to start with, everything else earned.
        ASSERT_EQ(saved.GetInt("playerMoney"), 200 + saved.GetInt("TOTAL_MONEY_EARNED"));
        ASSERT_GT(saved.GetInt("TOTAL_MONEY_EARNED"), 0);
    }
    fs::remove_all(dir);
}

// Sums that would overflow an int are held at INT_MAX or INT_MIN instead of wrapping round. Money
// and totals are limited separately: the second EarnMoney leaves both at the top.
TEST_F(EconomyTest, MoneyAndStatisticsStopAtTheEndsOfTheirRange) {
    CommonScript& cmn = Boot();
    cmn.EarnMoney(INT_MAX);
    cmn.EarnMoney(INT_MAX);
    EXPECT_EQ(cmn.playerMoney, INT_MAX);
    EXPECT_EQ(store().GetInt("playerMoney"), INT_MAX);
    EXPECT_EQ(store().GetInt("TOTAL_MONEY_EARNED"), INT_MAX);
    cmn.playerMoney = INT_MIN + 5;
    cmn.SpentMoney(INT_MAX);
    cmn.SpentMoney(INT_MAX);
    EXPECT_EQ(cmn.playerMoney, INT_MIN);
    EXPECT_EQ(store().GetInt("TOTAL_MONEY_SPENT"), INT_MAX);
    cmn.SpentMoney(INT_MIN);  // a negative price pays out, up to the top
    // INT_MIN - INT_MIN is 0, which fits, though INT_MIN cannot be negated as an int.
    EXPECT_EQ(cmn.playerMoney, 0);
    cmn.AddValueStatistic("TOTAL_MATCHES_PLAYED", INT_MAX);
    cmn.AddStatistic("TOTAL_MATCHES_PLAYED");
    EXPECT_EQ(store().GetInt("TOTAL_MATCHES_PLAYED"), INT_MAX);
}

// Using a bottle takes one from the stock and sets the boost, and both values reach the store
// without a separate save.
TEST_F(EconomyTest, BoostsAndBonusFlagsRoundTrip) {
    CommonScript& cmn = BootAndStart();
    cmn.bigBottle = 2;
    cmn.ActivateBigBottle();
    EXPECT_EQ(cmn.bigBottle, 1);
    EXPECT_EQ(cmn.activeBoost, 3);
    EXPECT_EQ(store().GetInt("bigBottle"), 1);
    EXPECT_EQ(store().GetInt("activeBoost"), 3);
    cmn.bigBottle = 0;
    cmn.ActivateBigBottle();  // none left: nothing changes
    EXPECT_EQ(cmn.activeBoost, 3);

    cmn.deals[CommonScript::REDUCED_TIMER] = true;
    cmn.deals[CommonScript::SPECIAL_OFFER] = true;
    cmn.SaveDeals();
    // InitDeals clears the flags in memory but leaves the store alone, which is why LoadDeals can
    // bring them back.
    cmn.InitDeals();
    EXPECT_FALSE(cmn.deals[CommonScript::REDUCED_TIMER]);
    cmn.LoadDeals();
    for (int k = 0; k < CommonScript::DEALS_COUNT; ++k)
        EXPECT_EQ(cmn.deals[static_cast<std::size_t>(k)],
                  k == CommonScript::REDUCED_TIMER || k == CommonScript::SPECIAL_OFFER)
            << k;
}

TEST_F(EconomyTest, DateTimesUseSixKeys) {
    CommonScript& cmn = Boot();
    EXPECT_EQ(cmn.LoadDateTime("neverSaved"), engine->clock.Now());
    const DateTime t{2025, 12, 31, 23, 59, 58};
    // Each part of the time has its own key, the name followed by a suffix such as ".Month". One
    // bad part is enough to reject the whole time, and the clock's present time is returned
    // instead.
    cmn.SaveDateTime("lastBoost", t);
    EXPECT_EQ(store().GetInt("lastBoost.Month"), 12);
    EXPECT_EQ(store().GetInt("lastBoost.Second"), 58);
    EXPECT_EQ(cmn.LoadDateTime("lastBoost"), t);
    store().SetInt("lastBoost.Month", 13);  // damaged: counts as never started
    EXPECT_EQ(cmn.LoadDateTime("lastBoost"), engine->clock.Now());
}

TEST_F(EconomyTest, CupTableStoredAndLoaded) {
    CommonScript& cmn = Boot();
    cmn.cupData[3].Locked = false;
    cmn.cupData[3].PlayStatus = 4;
    cmn.cupData[3].WinStreak = false;
    cmn.cupData[7].Completition = 1;
    cmn.activeCup = 3;
    cmn.SaveCupData();
    cmn.InitCupData();
    // Spoils the value in memory, so the 3 expected below has to come from the store.
    cmn.activeCup = -1;
    cmn.LoadCupData();
    EXPECT_EQ(cmn.activeCup, 3);
    EXPECT_FALSE(cmn.cupData[3].Locked);
    EXPECT_EQ(cmn.cupData[3].PlayStatus, 4);
    EXPECT_FALSE(cmn.cupData[3].WinStreak);
    EXPECT_EQ(cmn.cupData[7].Completition, 1);
    EXPECT_TRUE(cmn.cupData[0].Locked);
    EXPECT_EQ(cmn.cupData[3].Title, "LOS ANGELES");
    EXPECT_EQ(cmn.cupData[3].Entry, 350);

    // Keys that are missing load as unlocked, never won, without a win streak.
    store().DeleteKey("cupData[5].locked");
    store().DeleteKey("cupData[5].WinStreak");
    cmn.LoadCupData();
    EXPECT_FALSE(cmn.cupData[5].Locked);
    EXPECT_FALSE(cmn.cupData[5].WinStreak);
}

TEST_F(EconomyTest, CupTableFacts) {
    CommonScript& cmn = Boot();
    // Tier and court follow from the index: cup 9 is tier 9 / 4 = 2 on court 9 % 4 = 1. The tier
    // tests rely on this order when they use cups 0, 4, 8 and 12 as the first of their tiers.
    for (int k = 0; k < 16; ++k) {
        const CupData& c = cmn.cupData[static_cast<std::size_t>(k)];
        EXPECT_EQ(c.Tier, k / 4) << k;
        EXPECT_EQ(c.CourtType, k % 4) << k;
        EXPECT_LT(c.Entry, c.Prize) << k;
    }
    EXPECT_EQ(cmn.cupData[12].MatchWin, 30000);
    EXPECT_EQ(cmn.cupData[8].MatchLost, 750);
}

}  // namespace
}  // namespace sk::test
