// The roster, the career draw, the profile's storage, statistics and racket stats.
#include <set>

#include "tests/game/state/StateFixture.h"

namespace sk::test {
namespace {

using ProfileTest = StateTest;

TEST_F(ProfileTest, RosterOfTwentySix) {
    CommonScript& cmn = Boot();
    const auto& roster = cmn.uniquePlayers;
    ASSERT_EQ(roster.size(), 26u);
    // Race codes in roster order. Saved rosterID values are positions in this list, so a new order
    // would turn them into other players.
    const int races[26] = {3, 3, 1, 3, 2, 3, 5, 2, 0, 2, 1, 3, 0,
                           1, 2, 3, 2, 2, 4, 2, 3, 2, 2, 3, 2, 1};
    std::set<std::string> codes;
    for (std::size_t k = 0; k < roster.size(); ++k) {
        const PlayerData& p = roster[k];
        EXPECT_TRUE(p.unique);
        EXPECT_EQ(p.race, races[k]) << k;
        EXPECT_EQ(p.points, 0);
        EXPECT_TRUE(p.stats.empty());
        // Strictly rising names also prove that no forename occurs twice. The first player has no
        // predecessor, and k - 1 would wrap round for k = 0.
        if (k > 0) {
            EXPECT_LT(roster[k - 1].forename, p.forename) << "alphabetical and distinct at " << k;
        }
        ASSERT_EQ(p.surename.size(), 3u) << k;
        for (char c : p.surename) EXPECT_TRUE(c >= 'A' && c <= 'Z') << p.surename;
        // The last player shares the code of player 17, the one repeat in the roster, so it is
        // left out here and checked after the loop.
        if (k != 25) {
            EXPECT_TRUE(codes.insert(p.surename).second) << "code repeated at " << k;
        }
    }
    EXPECT_EQ(roster[17].surename, roster[25].surename);
}

TEST_F(ProfileTest, CareerDrawTakesSixDifferentOpponents) {
    CommonScript& cmn = Boot();
    // The draw is random, so one good run would prove little. The log is cleared each time so that
    // a message from an earlier draw cannot satisfy the check.
    for (int run = 0; run < 50; ++run) {
        Log::ClearRecent();
        cmn.CreateRandomRoster();
        std::set<int> drawn;
        for (int d = 0; d < 6; ++d) {
            const std::string key = "rosterID" + std::to_string(d);
            ASSERT_TRUE(store().HasKey(key));
            const int id = store().GetInt(key);
            EXPECT_GE(id, 0);
            EXPECT_LT(id, 26);
            drawn.insert(id);
            EXPECT_TRUE(Log::Contains("roster player " + std::to_string(id)));
        }
        EXPECT_EQ(drawn.size(), 6u);
        // Drawn ids leave the pool, which is what keeps the six different: 26 - 6 = 20 remain.
        EXPECT_EQ(cmn.rosterID.size(), 20u);
    }
}

TEST_F(ProfileTest, ProfileRoundTrip) {
    CommonScript& cmn = Boot();
    cmn.player = PlayerData("Martina", "KOV", false, PlayerData::RACE_HISPANIC, 0, {1, 2, 3, 4});
    cmn.player.avatar = 4;
    cmn.playerMoney = 4321;
    cmn.playerGrips[3] = 1;
    cmn.frameSelected = 0;
    cmn.shirts[5] = 1;
    cmn.shirtSelected = 5;
    cmn.SavePlayerProfile();
    EXPECT_EQ(store().GetString("playerFN"), "Martina");
    // The stat keys count from 1, so STAT_4 holds the last of the four values.
    EXPECT_EQ(store().GetInt("STAT_4"), 4);
    EXPECT_EQ(store().GetInt("playerMoney"), 4321);

    // Resets the profile in memory first. A field that is not stored then shows its default, as
    // the avatar does: 4 before, 0 after.
    cmn.InitPlayerProfile();
    cmn.LoadPlayerProfile();
    EXPECT_EQ(cmn.player.forename, "Martina");
    EXPECT_EQ(cmn.player.surename, "KOV");
    EXPECT_EQ(cmn.player.race, PlayerData::RACE_HISPANIC);
    EXPECT_EQ(cmn.player.avatar, 0);  // not stored
    EXPECT_EQ(cmn.player.stats, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(cmn.player.unique);
    EXPECT_EQ(cmn.playerMoney, 4321);
    EXPECT_EQ(cmn.playerGrips[3], 1);
    EXPECT_EQ(cmn.shirtSelected, 5);
    EXPECT_EQ(cmn.shirts[5], 1);
}

TEST_F(ProfileTest, FreshProfileOwnsTheBasicPartsAndStoresOnlyOutfits) {
    store().SetInt("player.grip", 3);  // selections are read from the store
    CommonScript& cmn = Boot();
    EXPECT_EQ(cmn.gripSelected, 3);
    // The basic part of each kind is marked as in use even though the stored grip selection is 3,
    // so on a fresh profile the two can differ.
    for (auto* parts :
         {&cmn.playerFrames, &cmn.playerGrips, &cmn.playerStrings, &cmn.playerDampeners})
        EXPECT_EQ(*parts, (std::array<int, 7>{2, 0, 0, 0, 0, 0, 0}));
    // The first boot writes the outfits. The name and the parts have no keys until the profile is
    // saved.
    EXPECT_TRUE(store().HasKey("caps[13]"));
    EXPECT_FALSE(store().HasKey("playerFN"));
    EXPECT_FALSE(store().HasKey("playerGrips[0]"));
}

TEST_F(ProfileTest, StatisticsOnlyAdd) {
    CommonScript& cmn = Boot();
    cmn.AddStatistic("TOTAL_ACES");
    cmn.AddStatistic("TOTAL_ACES");
    cmn.AddValueStatistic("TOTAL_ACES", 5);
    EXPECT_EQ(store().GetInt("TOTAL_ACES"), 7);
    // A negative value is added like any other, 7 - 2 = 5. Adding 0 still creates the key.
    cmn.AddValueStatistic("TOTAL_ACES", -2);
    EXPECT_EQ(store().GetInt("TOTAL_ACES"), 5);
    cmn.AddValueStatistic("CupWins", 0);
    EXPECT_TRUE(store().HasKey("CupWins"));
    EXPECT_EQ(store().GetInt("CupWins"), 0);
}

TEST_F(ProfileTest, RacketStats) {
    CommonScript& cmn = Boot();
    // Without part indices the selected parts are used, here the basic ones, which add nothing.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(cmn.GetRacketStat(s), 0);
    // Frame "Slam", grip "Cyber", strings "Sonic", dampener "Sonic".
    const int best[4] = {63, 63, 59, 59};
    for (int s = 0; s < 4; ++s) EXPECT_EQ(cmn.GetRacketStat(s, 6, 6, 6, 6), best[s]) << s;
    cmn.frameSelected = 3;     // "Precision": 8, 0, 0, 6
    cmn.dampenerSelected = 1;  // "Light": 2, 0, 2, 0
    // A racket stat is the sum over its four parts, worked out at the call from the current
    // selection. Accuracy is 8 + 2 = 10 and speed 6 + 0 = 6, with the basic grip and strings
    // adding 0.
    EXPECT_EQ(cmn.GetRacketStat(PlayerData::STAT_ACCURACY), 10);
    EXPECT_EQ(cmn.GetRacketStat(PlayerData::STAT_SPEED), 6);
    EXPECT_EQ(cmn.GetRacketStat(0, 9, 0, 0, 0), 0);  // outside the catalogue adds nothing
    EXPECT_EQ(cmn.framePrice[6], 1100000);
    EXPECT_EQ(cmn.dampenerPrice[1], 1500);
    EXPECT_EQ(CommonScript::strGripType[5], "Shadow");
}

}  // namespace
}  // namespace sk::test
