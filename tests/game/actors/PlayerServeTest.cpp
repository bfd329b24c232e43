// Serving: where the human's and the opponent's serves land, the toss timing grade read from
// the real serve clip, and the start swipe threshold.
#include <gtest/gtest.h>

#include "tests/game/actors/PlayerTestFixture.h"

namespace sk::test {
namespace {

class PlayerServeTest : public PlayerFixture {
protected:
    // The human at his serve spot, ball in hand, ready to serve from the left half.
    void HumanToServe() {
        gc->servingPlayer = GameController::PLAYER;
        gc->servingSide = GameController::LEFT;
        ball->PlaceBall(human->attachPoint.get());
        human->playerState = Player::STATE_GO_SERVE;
        opponent->playerState = Player::STATE_IDLE;
        human->locomotion->ClearTarget();
        opponent->locomotion->ClearTarget();
        Step();  // arrived: the stance
        ASSERT_EQ(human->playerState, Player::STATE_WAIT_FOR_SERVE_INPUT);
    }
    // Steps until the serve has been hit (or a few seconds passed).
    void UntilServed(Player& server, float seconds = 4.0f) {
        for (int k = 0; k < static_cast<int>(seconds / kStep) &&
                        server.playerState != Player::STATE_WAITING_FOR_RETURN;
             ++k)
            Step();
    }
};

TEST_F(PlayerServeTest, HumanServeTargetFromSwipeAndTossTiming) {
    const CourtRect R = gc->courtRect[GameController::RECT_PLAYER_SERVE_LEFT];
    struct Case {
        float gestureX, power;
        float x, z;  // as fractions of the box
        bool in;
    };
    const Case cases[] = {
        {0.0f, 0.49f, 0.5f, 0.745f, true},  // a touch at the moment of the toss
        {0.0f, 1.0f, 0.5f, 1.0f, false},    // at the very top: on the far edge, which is out
        {0.0f, 0.9f, 0.5f, 0.95f, true},
        {0.0f, -1.0f, 0.5f, 0.0f, true},    // never touched: the front edge of the box
        {0.0f, -1.2f, 0.5f, -0.1f, false},  // late in the fall: short
        {0.25f, 0.5f, 0.75f, 0.75f, true},
        {-0.6f, 0.5f, -0.1f, 0.75f, false},  // a sideways swipe of more than half the screen: wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gestureX << ", " << c.power);
        gc->servingSide = GameController::LEFT;
        human->activeRect = R;
        human->lastGesture = {c.gestureX, 0.3f};
        human->servePower = c.power;
        human->locomotion->ClearTarget();
        ball->PlaceBall(human->attachPoint.get());
        ball->Release();
        const glm::vec3 B = ball->transform().position();
        human->BallServe();
        EXPECT_EQ(ball->ballType, BallType::SERVE);
        EXPECT_NEAR(ball->targetPos.x, R.x + c.x * R.width, 1e-4f);
        EXPECT_NEAR(ball->targetPos.z, R.y + c.z * R.height, 1e-4f);
        EXPECT_EQ(ball->LandedIn(), c.in);
        EXPECT_NEAR(ball->sinMax, B.y, 1e-5f);  // from the contact height down: a half arc
        EXPECT_NEAR(ball->gravityCoef, 1.1f * human->serveBoost, 1e-5f);
        EXPECT_EQ(ball->targetRect, R);
        EXPECT_EQ(human->playerState, Player::STATE_WAITING_FOR_RETURN);
        EXPECT_EQ(opponent->playerState, Player::STATE_RECEIVING_SERVE);
        EXPECT_TRUE(opponent->canPlay);
        EXPECT_EQ(opponent->activeRect, gc->courtRect[GameController::RECT_AI]);
        EXPECT_EQ(human->lastGesture, glm::vec2(0.0f));
        ASSERT_TRUE(human->locomotion->hasTarget());  // back to the middle of the baseline
        EXPECT_NEAR(human->locomotion->targetPosition().z, -Court::kReceive, 1e-5f);
    }
}

TEST_F(PlayerServeTest, OpponentServesIntoTheQuarterNearestTheServiceLine) {
    for (int side : {GameController::LEFT, GameController::RIGHT}) {
        gc->servingSide = side;
        opponent->CalculateServingAngles();
        const CourtRect R =
            gc->courtRect[side == GameController::LEFT ? GameController::RECT_AI_SERVE_LEFT
                                                       : GameController::RECT_AI_SERVE_RIGHT];
        ASSERT_EQ(opponent->activeRect, R);
        EXPECT_EQ(
            human->activeRect,
            gc->courtRect[side == GameController::LEFT ? GameController::RECT_PLAYER_SERVE_LEFT
                                                       : GameController::RECT_PLAYER_SERVE_RIGHT]);
        for (int k = 0; k < 100; ++k) {
            opponent->activeRect = R;
            ball->PlaceBall(opponent->attachPoint.get());
            ball->Release();
            opponent->BallServe();
            const glm::vec3 t = ball->targetPos;
            EXPECT_TRUE(R.Contains(glm::vec2(t.x, t.z)));
            EXPECT_LE(t.z, R.y + 0.25f * R.height + 1e-5f);  // R.y is the service line (z < 0)
            EXPECT_FALSE(ball->playerShot);
        }
        EXPECT_EQ(human->playerState, Player::STATE_RECEIVING_SERVE);
        EXPECT_TRUE(human->canPlay);
        EXPECT_EQ(human->activeRect, gc->courtRect[GameController::RECT_PLAYER]);
        EXPECT_EQ(opponent->playerState, Player::STATE_WAITING_FOR_RETURN);
    }
}

TEST_F(PlayerServeTest, TossTimingGradesTheServe) {
    const glm::vec2 S = Screen();
    const glm::vec2 start{0.5f * S.x, 0.2f * S.y};
    enum Touch { Held, AtTop, Never };
    struct Case {
        Touch touch;
        float powerMin, powerMax;
    };
    const Case cases[] = {
        {Held, 0.48f, 0.50f},  // the finger still down from the start swipe: the release
        {AtTop, 0.97f, 1.0f},
        {Never, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touch);
        Build(3);
        HumanToServe();
        const float hand = human->attachPoint->transform().position().y;
        // Swipe up a third of the screen; keep the finger down for the held case.
        Finger([start](Input& in) { in.PointerDown(start); });
        Step();
        for (int k = 1; k <= 4; ++k) {
            const glm::vec2 p = start + glm::vec2(0.0f, 0.09f * S.y * static_cast<float>(k));
            Finger([p](Input& in) { in.PointerMove(p); });
            Step();
        }
        if (c.touch != Held) {
            Finger([](Input& in) { in.PointerUp(in.mousePosition()); });
            Step();
        }
        int guard = 0;
        while (human->playerState != Player::STATE_SERVING && ++guard < 300) Step();
        ASSERT_EQ(human->playerState, Player::STATE_SERVING);
        EXPECT_EQ(ball->ballType, BallType::THROW);
        if (c.touch == AtTop) {
            // The ball decelerates by g x dt each frame: touch on the last rising frame.
            while (ball->velocityVector.y > 5.0f * engine->time.deltaTime * 1.5f && ++guard < 600)
                Step();
            Finger([start](Input& in) { in.PointerDown(start); });
        }
        UntilServed(*human);
        ASSERT_EQ(ball->ballType, BallType::SERVE);
        EXPECT_GE(human->servePower, c.powerMin);
        EXPECT_LE(human->servePower, c.powerMax);
        const CourtRect R = gc->courtRect[GameController::RECT_PLAYER_SERVE_LEFT];
        EXPECT_NEAR(ball->targetPos.z, R.y + 0.5f * R.height * (1.0f + human->servePower), 1e-3f);
        // The clip meets the ball 0.15 s after the top of a 4 m/s toss: 1.54 above the hand.
        EXPECT_NEAR(ball->sinMax - hand, 1.544f, 0.05f);
        EXPECT_EQ(opponent->playerState, Player::STATE_RECEIVING_SERVE);
    }
}

TEST_F(PlayerServeTest, StartSwipeMustBeLongerThanAQuarterOfTheScreen) {
    const float H = Screen().y;
    for (float dy : {0.25f * H, 0.25f * H + 2.0f}) {
        SCOPED_TRACE(dy);
        Build(4);
        HumanToServe();
        Drag({900.0f, 100.0f}, {0.0f, dy});
        Step(60);
        const bool started = dy > 0.25f * H;
        EXPECT_EQ(human->playerState == Player::STATE_SERVING, started);
        EXPECT_EQ(human->tennisShotsBaseLayer->activePhase(),
                  started ? Player::PHASE_SERVE_SHOT : Player::PHASE_SERVE_START);
    }
}

TEST_F(PlayerServeTest, OpponentServesOnceTheReceiverIsInPlace) {
    gc->servingPlayer = GameController::AI;
    gc->servingSide = GameController::RIGHT;
    ball->PlaceBall(opponent->attachPoint.get());
    opponent->playerState = Player::STATE_GO_SERVE;
    human->playerState = Player::STATE_IDLE;
    human->locomotion->SetTargetPosition({3.0f, 0.0f, -12.885f}, 0.1f);  // still walking
    Step(30);
    EXPECT_EQ(opponent->playerState, Player::STATE_WAIT_FOR_SERVE_INPUT);
    EXPECT_EQ(opponent->tennisShotsBaseLayer->activePhase(), Player::PHASE_SERVE_START);
    human->locomotion->ClearTarget();
    UntilServed(*opponent);
    ASSERT_EQ(ball->ballType, BallType::SERVE);
    EXPECT_EQ(ball->targetRect, gc->courtRect[GameController::RECT_AI_SERVE_RIGHT]);
    EXPECT_TRUE(ball->LandedIn());
    EXPECT_EQ(human->playerState, Player::STATE_RECEIVING_SERVE);
}

}  // namespace
}  // namespace sk::test
