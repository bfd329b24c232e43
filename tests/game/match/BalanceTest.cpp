// The difficulty ladder seen from below: a new player who swipes without watching the ball
// still sends most balls back on easy, and the built-in player at half its skill wins a quick
// match on easy now and then. bench/balance_report prints the whole ladder.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/services/Log.h"
#include "game/match/MatchTrial.h"

namespace sk {
namespace {

TEST(Balance, ANoviceReturnsMostBallsOnEasyInLandscapeAndPortrait) {
    Log::SetQuiet(true);
    for (const glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        int toReturn = 0, returned = 0, swipes = 0;
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            TrialSettings t;
            t.seed = seed;
            t.difficulty = 0;
            t.player = TrialPlayer::Novice;
            t.screenWidth = screen.x;
            t.screenHeight = screen.y;
            t.limitSeconds = 300.0;  // long rallies: enough balls long before the end
            const TrialOutcome o = PlayTrialMatch(t);
            ASSERT_TRUE(o.ended || o.fault == "no result within the time limit") << o.fault;
            toReturn += o.toReturn;
            returned += o.returned;
            swipes += o.swipes;
        }
        EXPECT_GE(toReturn, 30);
        EXPECT_GT(swipes, 60);
        EXPECT_GT(2 * returned, toReturn) << returned << " of " << toReturn;
    }
}

TEST(Balance, HalfSkillWinsSomeQuickMatchesOnEasy) {
    Log::SetQuiet(true);
    int won = 0, ended = 0;
    constexpr int kMatches = 30;
    for (int k = 0; k < kMatches; ++k) {
        TrialSettings t;
        t.seed = 9000u + static_cast<std::uint64_t>(k);
        t.difficulty = 0;
        t.skill = 0.5f;
        const TrialOutcome o = PlayTrialMatch(t);
        ended += o.ended ? 1 : 0;
        won += o.won ? 1 : 0;
    }
    EXPECT_EQ(ended, kMatches);
    EXPECT_GE(won, 1);
    EXPECT_LT(won, kMatches / 2);  // and it is no walkover
}

}  // namespace
}  // namespace sk
