// Between the rallies of a match from its template: the game speed's transitions, the boost,
// the serve set-up by server and half, the next ball and the crowd.
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "tests/game/match/GameControllerFixture.h"

namespace sk::test {
namespace {

using GC = GameController;

class PointFlowTest : public MatchRootTest {
protected:
    // A quick match whose intro is over and whose toss is still to be called: nobody serves.
    void SetUp() override {
        MatchRootTest::SetUp();
        Boot();
        Open();
        RunIntro();
    }
    glm::vec2 Ground(const Player& p) const {
        const glm::vec3 v = p.transform().position();
        return {v.x, v.z};
    }
};

TEST_F(PointFlowTest, ATransitionTakesTheSquareOfItsDurationInRealTime) {
    // D = 0.2 reaches 0.8 after 0.04 s, 0.1 after 0.01 s, 0.3 after 0.09 s, 1 after 1 s.
    for (float d : {0.1f, 0.2f, 0.3f, 1.0f}) {
        SCOPED_TRACE(d);
        gc->SetTimeScale(1.0f, 0.0f);
        ASSERT_FLOAT_EQ(engine->time.timeScale, 1.2f);
        gc->SetTimeScale(0.8f, d);
        int frames = 0;
        while (engine->time.timeScale != 0.8f && frames < 200) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, static_cast<int>(std::ceil(d * d * 60.0f - 1e-3f)));
    }
    // Halfway through a long one the smooth step is at its middle.
    gc->SetTimeScale(0.0f, 0.0f);
    gc->SetTimeScale(1.0f, 1.0f);  // 1 means the game speed: 1.2
    StepSeconds(0.5);
    EXPECT_NEAR(engine->time.timeScale, 0.6f, 0.03f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(engine->time.timeScale, 1.2f);
}

TEST_F(PointFlowTest, TheBoostCountsOnlyBallInPlayTime) {
    Ball& ball = *gc->ball;
    Player& human = *gc->player;
    const float shot = human.shotBoost;
    cmn->bigBottle = 2;
    gc->ApplyBoost();
    EXPECT_EQ(cmn->bigBottle, 1);
    EXPECT_FLOAT_EQ(gc->boostActiveTime, 15.0f);
    EXPECT_TRUE(gc->boostBar->activeSelf());
    EXPECT_TRUE(gc->objVignette.front()->activeSelf());
    EXPECT_GT(human.shotBoost, shot);

    gc->ApplyBoost();  // one at a time
    EXPECT_EQ(cmn->bigBottle, 1);

    StepSeconds(2.0);  // the ball is in the server's hand: nothing is spent
    EXPECT_FLOAT_EQ(gc->boostActiveTime, 15.0f);

    // In play (held still, so it stays on court), game time runs 1.2 times real time.
    ball.simulateMove = false;
    ball.simulateBall = true;
    StepSeconds(5.0);
    EXPECT_NEAR(gc->boostActiveTime, 15.0f - 6.0f, 0.05f);
    EXPECT_NEAR(gc->boostProgressBar->transform().localScale.x, 9.0f / 15.0f, 0.01f);
    ball.simulateBall = false;
    StepSeconds(1.0);
    EXPECT_NEAR(gc->boostActiveTime, 9.0f, 0.05f);

    ball.simulateBall = true;
    StepSeconds(7.6);
    EXPECT_LT(gc->boostActiveTime, 0.0f);
    EXPECT_FALSE(gc->boostBar->activeSelf());
    EXPECT_FALSE(gc->objVignette.front()->activeSelf());
    EXPECT_TRUE(gc->boostActive->activeSelf());  // one bottle left
    EXPECT_FLOAT_EQ(human.shotBoost, shot);

    cmn->bigBottle = 0;
    gc->DeactivateBoost();
    EXPECT_FALSE(gc->boostActive->activeSelf());
    EXPECT_TRUE(gc->boostInactive->activeSelf());
    gc->ApplyBoost();  // no bottle
    EXPECT_LT(gc->boostActiveTime, 0.0f);
}

TEST_F(PointFlowTest, ServeSetUpPutsServerAndReceiverOnTheirSpots) {
    struct Case {
        int server, side;
        glm::vec2 human, opponent;
    } cases[] = {
        {GC::PLAYER, GC::LEFT, {2.0f, -12.185f}, {-3.0f, 12.885f}},
        {GC::PLAYER, GC::RIGHT, {-2.0f, -12.185f}, {3.0f, 12.885f}},
        {GC::AI, GC::LEFT, {-3.0f, -12.885f}, {2.0f, 12.185f}},
        {GC::AI, GC::RIGHT, {3.0f, -12.885f}, {-2.0f, 12.185f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.server) + " serves from " + std::to_string(c.side));
        gc->servingPlayer = c.server;
        gc->servingSide = c.side;
        gc->PreparePlayersForServe();
        gc->MovePlayersToTargetPositions();
        const glm::vec2 h = Ground(*gc->player), o = Ground(*gc->playerAI);
        EXPECT_NEAR(h.x, c.human.x, 1e-3f);
        EXPECT_NEAR(h.y, c.human.y, 1e-3f);
        EXPECT_NEAR(o.x, c.opponent.x, 1e-3f);
        EXPECT_NEAR(o.y, c.opponent.y, 1e-3f);
        Player& server = c.server == GC::PLAYER ? *gc->player : *gc->playerAI;
        Player& receiver = c.server == GC::PLAYER ? *gc->playerAI : *gc->player;
        EXPECT_EQ(server.playerState, Player::STATE_GO_SERVE);
        EXPECT_EQ(receiver.playerState, Player::STATE_IDLE);
        EXPECT_EQ(gc->ball->gameObject().parent(), server.attachPoint.get());
        EXPECT_FALSE(gc->ball->simulateBall);
        EXPECT_TRUE(gc->btnPause->activeSelf());
    }
}

TEST_F(PointFlowTest, AHumanAlreadyOnHisSpotIsReadyToServeAtOnce) {
    gc->servingPlayer = GC::PLAYER;
    gc->servingSide = GC::LEFT;
    gc->player->transform().SetPosition(gc->baseLine1 + glm::vec3(2.1f, 0.0f, -0.3f));
    gc->PreparePlayersForServe();
    EXPECT_EQ(gc->player->playerState, Player::STATE_WAIT_FOR_SERVE_INPUT);
}

TEST_F(PointFlowTest, TheServingHalfChangesAfterEveryPointButAFirstFault) {
    gc->servingPlayer = GC::AI;
    gc->servingSide = GC::LEFT;
    gc->faults = 1;  // a first fault is served again from the same half
    gc->PrepareForNextBall();
    EXPECT_EQ(gc->servingSide, GC::LEFT);
    gc->faults = 0;
    gc->PrepareForNextBall();
    EXPECT_EQ(gc->servingSide, GC::RIGHT);
    gc->PrepareForNextBall();
    EXPECT_EQ(gc->servingSide, GC::LEFT);
    gc->EndMatch(true);  // nothing after the end
    gc->PrepareForNextBall();
    EXPECT_EQ(gc->servingSide, GC::LEFT);
}

TEST_F(PointFlowTest, TheCrowdFollowsItsVolumeUnlessSilenced) {
    AudioSource& crowd = *gc->ambientCrowd;
    gc->SetCrowdVolume(0.1f);
    StepSeconds(10.0);
    EXPECT_NEAR(crowd.volume, 0.1f, 0.01f);
    gc->SetCrowdVolume(1.0f);
    StepSeconds(1.0);
    EXPECT_GT(crowd.volume, 0.5f);  // v += (target - v) x frame time
    EXPECT_LT(crowd.volume, 0.8f);

    CommonScript::sounds() = false;
    gc->SetCrowdVolume(1.0f);
    EXPECT_FLOAT_EQ(gc->crowdVolume, 0.0f);
    CommonScript::sounds() = true;
    gc->training = true;
    gc->SetCrowdVolume(1.0f);
    EXPECT_FLOAT_EQ(gc->crowdVolume, 0.0f);
}

}  // namespace
}  // namespace sk::test
