// Player set-up and movement: stats from the profile, racket and difficulty, the boost, the
// strafe/run switch, ignored short moves, and the court lines each side meets the ball on.
#include <gtest/gtest.h>

#include "tests/game/actors/PlayerTestFixture.h"

namespace sk::test {
namespace {

class PlayerMovementTest : public PlayerFixture {};

TEST_F(PlayerMovementTest, OpponentStatsFollowTheDifficulty) {
    struct Case {
        int difficulty;
        float power, serve, shot, run;
    };
    const Case cases[] = {
        {0, 0.7f, 0.7f, 0.7f, 0.8f},
        {1, 1.0f, 1.0f, 1.0f, 1.0f},
        {2, 1.1f, 1.1f, 1.1f, 1.0f},
    };
    for (const Case& c : cases) {
        Build(1, c.difficulty);
        EXPECT_FLOAT_EQ(opponent->playerPower, c.power);
        EXPECT_FLOAT_EQ(opponent->serveBoost, c.serve);
        EXPECT_FLOAT_EQ(opponent->shotBoost, c.shot);
        EXPECT_FLOAT_EQ(opponent->runSpeed, c.run);
        EXPECT_FLOAT_EQ(AnimatorOf(*opponent).GetFloat("RunSpeedMultiplier"), c.run);
    }
}

TEST_F(PlayerMovementTest, BoostLiftsTheHumansStatsAndRestoresThem) {
    // Power 10 with a racket of power 12 (frame "Heavy", grip "Synthetic", dampener
    // "Weighted") and speed 5 with racket speed 2.
    cmn->player.stats = {0, 10, 0, 5};
    cmn->frameSelected = 2;
    cmn->gripSelected = 1;
    cmn->stringsSelected = 0;
    cmn->dampenerSelected = 3;
    ASSERT_EQ(cmn->GetRacketStat(1), 12);
    ASSERT_EQ(cmn->GetRacketStat(3), 2);
    human->InitPlayer();
    const float speedTerm = (2.0f / 6.0f + 5.0f) * 0.024f;
    struct Expect {
        float shot, serve, run;
    };
    const Expect normal{1.42f, 1.21f, 0.8f + speedTerm};
    const Expect boosted{1.92f, 0.5f * (0.42f + 0.25f) + 1.0f, 1.05f + speedTerm};
    EXPECT_NEAR(human->playerPower, 0.42f, 1e-5f);
    EXPECT_NEAR(human->shotBoost, normal.shot, 1e-5f);
    for (bool on : {true, false, true, false}) {
        SCOPED_TRACE(on);
        human->ActivateBoost(on);
        const Expect& e = on ? boosted : normal;
        EXPECT_NEAR(human->shotBoost, e.shot, 1e-5f);
        EXPECT_NEAR(human->serveBoost, e.serve, 1e-5f);
        EXPECT_NEAR(human->runSpeed, e.run, 1e-5f);
        EXPECT_NEAR(AnimatorOf(*human).GetFloat("RunSpeedMultiplier"), human->runSpeed, 1e-6f);
        EXPECT_NEAR(human->playerPower, 0.42f, 1e-5f);  // the base stays
    }
    // A faster runner really runs faster: 2 m in the same time, boosted and not.
    float covered[2];
    for (bool on : {false, true}) {
        human->ActivateBoost(on);
        human->transform().SetPosition({0.0f, 0.0f, -13.0f});
        human->SetPlayerTarget({-8.0f, 0.0f, -13.0f}, 1.0f);
        Step(30);
        covered[on] = -human->transform().position().x;
    }
    EXPECT_NEAR(covered[1] / covered[0], boosted.run / normal.run, 0.02f);
}

TEST_F(PlayerMovementTest, FarTargetsAreRunShortOnesStrafed) {
    struct Case {
        float distance;
        int state;
        bool pivot;  // turning to run
    };
    const Case cases[] = {
        {2.4f, Player::STATE_RECEIVING_RETURN, false},
        {2.6f, Player::STATE_RECEIVING_RETURN, true},
        {2.6f, Player::STATE_GO_TOSS, false},  // the walk to the coin toss always faces forward
        {6.0f, Player::STATE_IDLE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        human->walkRunPivot->priority = 5;
        human->walkRunStrafe->priority = 10;
        human->playerState = c.state;
        const glm::vec3 at = human->transform().position();
        human->SetPlayerTarget(at + glm::vec3(c.distance, 0.0f, 0.0f), 1.0f);
        human->UpdateStrafePriority();
        EXPECT_EQ(human->walkRunPivot->priority > human->walkRunStrafe->priority, c.pivot);
        // Close in: back to the sidestep.
        human->transform().SetPosition(at + glm::vec3(c.distance - 1.0f, 0.0f, 0.0f));
        human->UpdateStrafePriority();
        EXPECT_LT(human->walkRunPivot->priority, human->walkRunStrafe->priority);
        human->locomotion->ClearTarget();
        human->transform().SetPosition(at);
    }
}

TEST_F(PlayerMovementTest, TinyMovesAreIgnoredUnlessThePointIsOver) {
    const glm::vec3 at = human->transform().position();
    human->SetPlayerTarget(at + glm::vec3(0.15f, 0.0f, 0.0f), 1.0f);
    EXPECT_FALSE(human->locomotion->hasTarget());
    EXPECT_NEAR(human->playerTarget.x, at.x + 0.15f, 1e-6f);  // remembered all the same
    EXPECT_NEAR(gc->playerTarget->transform().position().x, at.x + 0.15f, 1e-6f);
    gc->gameInterrupted = true;
    human->SetPlayerTarget(at + glm::vec3(0.15f, 0.0f, 0.0f), 1.0f, 0.0f);
    EXPECT_TRUE(human->locomotion->hasTarget());
    gc->gameInterrupted = false;
    // Snap onto the target, facing as asked.
    human->MoveToTarget({0.0f, 90.0f, 0.0f});
    EXPECT_NEAR(human->transform().position().x, at.x + 0.15f, 1e-5f);
    EXPECT_NEAR(human->transform().forward().x, 1.0f, 1e-4f);
}

TEST_F(PlayerMovementTest, EachSideMeetsTheBallOnItsOwnLines) {
    EXPECT_FLOAT_EQ(human->baseLineReceiveZ, -Court::kReceive);
    EXPECT_FLOAT_EQ(human->netReceiveZ, -2.0f);
    EXPECT_FLOAT_EQ(human->serveLineReceiveZ, -Court::kService);
    EXPECT_EQ(human->ballTarget.get(), root->Find("court/ballTarget"));
    EXPECT_EQ(human->focusTarget.get(), &opponent->gameObject());
    EXPECT_FLOAT_EQ(opponent->baseLineReceiveZ, Court::kReceive);
    EXPECT_FLOAT_EQ(opponent->netReceiveZ, 1.0f);
    EXPECT_FLOAT_EQ(opponent->serveLineReceiveZ, Court::kService);
    EXPECT_EQ(opponent->ballTarget.get(), root->Find("court/enemyTarget"));
    // The head turns toward the other player over one second, smoothly.
    Step(30);
    EXPECT_GT(human->focusWeigh, 0.2f);
    EXPECT_LT(human->focusWeigh, 0.7f);
    Step(60);
    EXPECT_FLOAT_EQ(human->focusWeigh, 0.9f);
    EXPECT_FLOAT_EQ(AnimatorOf(*human).lookAt().weight, 0.9f);
}

}  // namespace
}  // namespace sk::test
