// Player shots: which clip a swing uses and how fast it plays, where the human's swipe sends
// the ball, the opponent's aim, and degenerate balls that must not produce NaN.
#include <gtest/gtest.h>

#include "tests/game/actors/PlayerTestFixture.h"

namespace sk::test {
namespace {

class PlayerShotTest : public PlayerFixture {
protected:
    // A ball on its way to p, `seconds` away at ground speed 10.
    void BallComing(Player& p, float seconds, bool moving, int tablePhase) {
        p.canPlay = true;
        p.playerTarget = p.transform().position();
        ball->playerShot = p.AI;
        ball->shotSpeed = 10.0f;
        ball->ballType = BallType::FOREHAND;
        const float dir = p.AI ? -1.0f : 1.0f;
        ball->transform().SetPosition(p.playerTarget +
                                      glm::vec3(0.0f, 1.0f, dir * 10.0f * seconds));
        if (moving)
            p.locomotion->SetTargetPosition(p.playerTarget + glm::vec3(5.0f, 0.0f, 0.0f), 1.0f);
        else
            p.locomotion->ClearTarget();
        p.tennisShots->SelectPhase(tablePhase);
    }
    // The ball at the hit point, in play, about to be struck by p.
    void BallAtRacket(Player& p, BallType incoming, float height = 1.0f) {
        glm::vec3 at = p.hitPoint->transform().position();
        at.y = height;
        p.hitPoint->transform().SetPosition(at);
        ball->transform().SetPosition(at);
        ball->simulateBall = true;
        ball->ballType = incoming;
        ball->playerShot = p.AI;
    }
};

TEST_F(PlayerShotTest, ClipChoiceFollowsTheTablesTimeAndWhetherThePlayerRuns) {
    struct Case {
        int table;
        float seconds;
        bool moving;
        int id;
        int layer;
        float duration;
    };
    const int FH = Player::PHASE_FOREHAND, BH = Player::PHASE_BACKHAND;
    const Case cases[] = {
        {FH, 1.0f, false, 88500, 0, 2.16f},  // standing: the long forehand
        {FH, 2.1f, false, 88500, 0, 2.16f},
        {FH, 2.2f, false, -1, 0, 0.0f},       // too far yet for every clip
        {FH, 0.06f, false, 88501, 0, 0.9f},   // under 3 % of the long clip: the medium one
        {FH, 0.02f, false, 88501, 1, 0.94f},  // only the upper-body clip is left
        {FH, 0.45f, true, 88501, 1, 0.94f},   // running: upper body only (0.45 <= 0.47)
        {FH, 0.5f, true, -1, 0, 0.0f},
        {BH, 2.5f, false, 88600, 0, 2.62f},
        {BH, 0.07f, false, 88601, 0, 1.55f},
        {BH, 0.04f, false, 88602, 0, 1.1f},
        {BH, 0.55f, true, 88602, 1, 1.14f},
        {BH, 0.6f, true, -1, 0, 0.0f},
        {Player::PHASE_FOREHAND_MEDIUM, 1.0f, false, -1, 0, 0.0f},  // no table for that phase
    };
    for (Player* p : {human, opponent}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (p->AI ? "opponent " : "human ") << c.table << " "
                                            << c.seconds << (c.moving ? " running" : " standing"));
            BallComing(*p, c.seconds, c.moving, c.table);
            EXPECT_EQ(p->GetPossibleAnimationID(BallType::FOREHAND), c.id);
            EXPECT_NEAR(p->timeToShot, c.seconds, 1e-4f);
            if (c.id >= 0) {
                EXPECT_EQ(p->animationLayer, c.layer);
                EXPECT_FLOAT_EQ(p->animHitDuration, c.duration);
            }
        }
    }
    // No swing without a ball on its way to this player.
    BallComing(*human, 1.0f, false, Player::PHASE_FOREHAND);
    human->canPlay = false;
    EXPECT_EQ(human->GetPossibleAnimationID(BallType::FOREHAND), -1);
    BallComing(*human, 1.0f, false, Player::PHASE_FOREHAND);
    ball->playerShot = true;  // travelling away, toward the opponent
    EXPECT_EQ(human->GetPossibleAnimationID(BallType::FOREHAND), -1);
}

TEST_F(PlayerShotTest, SwingIsStretchedSoItsContactMeetsTheBall) {
    struct Case {
        float seconds;
        BallType incoming;
        bool plays;
        float multiplier;
    };
    const Case cases[] = {
        {1.0f, BallType::FOREHAND, true, 2.16f},
        {1.0f, BallType::SERVE, true, 2.376f},  // a return of serve a further 1.1 faster
        {2.0f, BallType::FOREHAND, true, 1.08f},
        {0.066f, BallType::FOREHAND, false, 0.0f},  // 32 times faster: no swing at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        BallComing(*human, c.seconds, false, Player::PHASE_FOREHAND);
        ball->ballType = c.incoming;
        AnimatorOf(*human).SetFloat("ShotSpeedMultiplier", 0.0f);
        human->UpdateShotAnimationStart();
        EXPECT_FALSE(human->canPlay);  // one swing per ball, or none
        EXPECT_EQ(human->tennisShotsBaseLayer->active(), c.plays);
        if (c.plays) {
            EXPECT_EQ(human->tennisShotsBaseLayer->activePhase(), Player::PHASE_FOREHAND);
            EXPECT_NEAR(AnimatorOf(*human).GetFloat("ShotSpeedMultiplier"), c.multiplier, 1e-3f);
        }
        human->locomotion->StopMotion(human->tennisShotsBaseLayer);
    }
    // A ball moving away after a net cord never starts a swing and keeps the player ready.
    BallComing(*human, 0.2f, false, Player::PHASE_FOREHAND);
    ball->shotSpeed = -1.0f;
    human->UpdateShotAnimationStart();
    EXPECT_TRUE(human->canPlay);
    EXPECT_TRUE(Log::Contains("ANIM BUG PREVENTED"));
}

TEST_F(PlayerShotTest, HumanAimBecomesTheLandingPoint) {
    const glm::vec2 S = Screen();
    const CourtRect R = gc->courtRect[GameController::RECT_PLAYER];
    struct Case {
        float aimX, aimY;  // pixels
        float x;           // expected landing x
        float zLow;        // landing z lies in [zLow, zLow + R.h / 4]
    };
    const float px = 1.5f;  // where the human stands
    const Case cases[] = {
        {0.1f * S.x, 0.1f * S.y, px + 0.2f * 0.5f * R.width,
         R.y + 0.5f * R.height + 0.2f * 0.25f * R.height},
        {-0.25f * S.x, -0.3f * S.y, px - 0.5f * 0.5f * R.width,
         R.y + 0.5f * R.height - 0.6f * 0.25f * R.height},
        // A swipe longer than half the screen counts as half the screen: a wide aim goes out.
        {1.0f * S.x, 0.9f * S.y, px + 0.5f * R.width, R.y + 0.75f * R.height},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aimX << ", " << c.aimY);
        human->playerState = Player::STATE_RECEIVING_RETURN;
        human->activeRect = R;
        human->playerTarget = {px, 0.0f, -13.0f};
        human->aimX = c.aimX;
        human->aimY = c.aimY;
        human->recaluteShotPredict = true;
        human->PredictShot();
        EXPECT_FALSE(human->recaluteShotPredict);
        const glm::vec3 t = human->ballTarget->transform().position();
        EXPECT_NEAR(t.x, c.x, 1e-4f);
        EXPECT_GE(t.z, c.zLow - 1e-4f);
        EXPECT_LE(t.z, c.zLow + 0.25f * R.height + 1e-4f);
        EXPECT_LE(t.z, R.yMax());
        EXPECT_TRUE(gc->ballPredict->activeSelf());
        EXPECT_NEAR(gc->groundSelector->transform().position().x, c.x, 1e-4f);
        EXPECT_NEAR(gc->ballPredict->transform().position().z, t.z, 1e-4f);
    }
    // The opponent has no aim of its own: the flag is only cleared.
    opponent->recaluteShotPredict = true;
    const glm::vec3 before = opponent->ballTarget->transform().position();
    opponent->PredictShot();
    EXPECT_FALSE(opponent->recaluteShotPredict);
    EXPECT_EQ(opponent->ballTarget->transform().position(), before);
}

TEST_F(PlayerShotTest, HumanSwipeDecidesKindAndHeightOfTheShot) {
    const float H = Screen().y;
    struct Case {
        float aimY;  // pixels
        FieldPos at;
        BallType kind;
        float apex;
        float coef;  // x shotBoost
    };
    const Case cases[] = {
        {0.2f * H, FieldPos::BASELINE, BallType::FOREHAND, 1.9f - 0.08f, 1.0f},  // flatter
        {-0.3f * H, FieldPos::BASELINE, BallType::DROP_SHOT, 1.9f + 0.12f, 1.0f},
        {-0.25f * H, FieldPos::BASELINE, BallType::DROP_SHOT, 2.0f, 1.0f},  // a quarter screen down
        {-0.2f * H, FieldPos::BASELINE, BallType::FOREHAND, 1.98f, 1.0f},
        {0.1f * H, FieldPos::NET, BallType::SMATCH, 1.5f,
         1.5f},  // at the net every ball is smashed
    };
    const glm::vec3 aimed{1.0f, 0.0f, 8.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aimY);
        human->fieldPos = c.at;
        human->locomotion->ClearTarget();
        human->activeRect = gc->courtRect[GameController::RECT_PLAYER];
        human->playerState = Player::STATE_RECEIVING_RETURN;
        human->ballTarget->transform().SetPosition(aimed);
        human->aimX = 10.0f;
        human->aimY = c.aimY;
        BallAtRacket(*human, BallType::FOREHAND, 0.8f);
        human->BallHit(0);
        EXPECT_EQ(ball->ballType, c.kind);
        EXPECT_NEAR(ball->sinMax, c.apex, 1e-4f);
        EXPECT_NEAR(ball->gravityCoef, 1.1f * c.coef * human->shotBoost, 1e-4f);
        EXPECT_NEAR(ball->targetPos.x, aimed.x, 1e-4f);
        EXPECT_NEAR(ball->targetPos.z, aimed.z, 1e-4f);
        EXPECT_TRUE(ball->playerShot);
        EXPECT_EQ(human->playerState, Player::STATE_WAITING_FOR_RETURN);
        EXPECT_EQ(opponent->playerState, Player::STATE_RECEIVING_RETURN);
        EXPECT_TRUE(opponent->canPlay);
        EXPECT_EQ(opponent->activeRect, gc->courtRect[GameController::RECT_AI]);
        EXPECT_EQ(human->aimX, 0.0f);  // the gesture is spent
        // From the baseline the human runs back to the middle.
        EXPECT_EQ(human->locomotion->hasTarget(), c.at == FieldPos::BASELINE);
    }

    // No swipe, no shot: the ball flies on untouched.
    human->fieldPos = FieldPos::BASELINE;
    BallAtRacket(*human, BallType::FOREHAND);
    ball->SetTarget(ball->transform().position() + glm::vec3(0, 0, 20), {0.0f, 0.0f, -12.0f}, 1.9f,
                    BallType::FOREHAND, gc->courtRect[GameController::RECT_AI], 1.0f);
    const glm::vec3 target = ball->targetPos;
    human->ResetGesture();
    human->BallHit(0);
    EXPECT_EQ(ball->targetPos, target);
    EXPECT_FALSE(ball->playerShot);
}

TEST_F(PlayerShotTest, OpponentAlwaysAimsInsideItsRectangle) {
    const CourtRect R = gc->courtRect[GameController::RECT_AI];
    int drops = 0, smashes = 0, volleys = 0, rallies = 0;
    for (int k = 0; k < 400; ++k) {
        const bool serveReturn = k % 4 == 0;
        const bool atNet = k % 4 == 3;
        opponent->fieldPos = atNet ? FieldPos::NET : FieldPos::BASELINE;
        opponent->activeRect = R;
        const float height = (k / 4) % 2 ? 1.5f : 1.3f;
        BallAtRacket(*opponent, serveReturn ? BallType::SERVE : BallType::FOREHAND, height);
        opponent->BallHit(0);
        SCOPED_TRACE(k);
        ASSERT_FALSE(ball->playerShot);
        EXPECT_TRUE(R.Contains(glm::vec2(ball->targetPos.x, ball->targetPos.z)))
            << ball->targetPos.x << ", " << ball->targetPos.z;
        EXPECT_EQ(opponent->playerState, Player::STATE_WAITING_FOR_RETURN);
        EXPECT_EQ(human->playerState, Player::STATE_RECEIVING_RETURN);
        EXPECT_TRUE(human->canPlay);
        EXPECT_EQ(human->activeRect, gc->courtRect[GameController::RECT_PLAYER]);
        const glm::vec3 marker = opponent->ballTarget->transform().position();
        EXPECT_NEAR(marker.x, ball->targetPos.x, 1e-4f);
        switch (ball->ballType) {
            case BallType::DROP_SHOT:
                ++drops;
                EXPECT_FALSE(serveReturn) << "a serve is never answered with a drop shot";
                EXPECT_FALSE(atNet);
                EXPECT_NEAR(ball->targetPos.z, R.y + 0.65f * R.height, 1e-4f);
                break;
            case BallType::SMATCH:
                ++smashes;
                EXPECT_TRUE(atNet);
                EXPECT_FLOAT_EQ(height, 1.5f);
                EXPECT_NEAR(ball->sinMax, 1.5f, 1e-4f);  // from where it is: a falling half arc
                break;
            case BallType::FOREHAND:
                if (atNet) {
                    ++volleys;
                    EXPECT_NEAR(ball->sinMax, 1.8f, 1e-4f);
                } else {
                    ++rallies;
                    EXPECT_NEAR(ball->sinMax, 1.9f, 1e-4f);
                    EXPECT_LE(ball->targetPos.z, R.y + 0.15f * R.height + 1e-4f);  // deep
                }
                break;
            default:
                ADD_FAILURE() << "unexpected kind";
        }
    }
    // About one rally ball in ten from the baseline is a drop shot.
    EXPECT_GT(drops, 5);
    EXPECT_LT(drops, 40);
    EXPECT_EQ(smashes, 50);
    EXPECT_EQ(volleys, 50);
    EXPECT_GT(rallies, 150);

    // Answering a drop shot takes the opponent to the net.
    opponent->fieldPos = FieldPos::BASELINE;
    BallAtRacket(*opponent, BallType::DROP_SHOT, 1.0f);
    opponent->BallHit(0);
    EXPECT_EQ(opponent->fieldPos, FieldPos::NET);
}

TEST_F(PlayerShotTest, NoStrikeOutOfReachOrOutOfPlay) {
    opponent->activeRect = gc->courtRect[GameController::RECT_AI];
    struct Case {
        glm::vec3 offset;  // ball from the hit point
        bool inPlay;
        bool interrupted;
        bool strikes;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 1.1f}, true, false, true},
        {{0.0f, 0.0f, 1.3f}, true, false, false},
        {{0.0f, 0.0f, 0.0f}, false, false, false},
        {{0.0f, 0.0f, 0.0f}, true, true, false},
    };
    for (const Case& c : cases) {
        BallAtRacket(*opponent, BallType::FOREHAND);
        ball->transform().SetPosition(opponent->hitPoint->transform().position() + c.offset);
        ball->simulateBall = c.inPlay;
        gc->gameInterrupted = c.interrupted;
        opponent->BallHit(0);
        EXPECT_EQ(!ball->playerShot && ball->targetPos.z < 0.0f, c.strikes);
        ball->targetPos = glm::vec3(0.0f, 0.0f, 5.0f);
        ball->playerShot = true;
    }
    gc->gameInterrupted = false;
}

TEST_F(PlayerShotTest, BallExactlyAtThePlayerGivesNoNaN) {
    for (Player* p : {human, opponent}) {
        SCOPED_TRACE(p->AI ? "opponent" : "human");
        const glm::vec3 at = p->transform().position();
        // A ball at rest right on the player, as after PlaceBall: no direction, no speed.
        ball->PlaceBall(nullptr);
        ball->transform().SetPosition(at);
        ball->startPos = ball->targetPos = glm::vec3(at.x, 0.0f, at.z);
        ball->ballType = BallType::FOREHAND;
        ball->playerShot = p->AI;
        p->playerTarget = at;
        p->canPlay = true;
        p->ReceiveBall(at, glm::vec3(0.0f), 0.0f);
        EXPECT_TRUE(Finite(p->playerTarget));
        EXPECT_EQ(p->GetPossibleAnimationID(BallType::FOREHAND), -1);
        p->UpdateShotAnimationStart();
        // The same ball moving, but already at the player: too late for any swing.
        ball->shotSpeed = 10.0f;
        p->canPlay = true;
        p->UpdateShotAnimationStart();
        EXPECT_FALSE(p->canPlay);
        EXPECT_TRUE(std::isfinite(AnimatorOf(*p).GetFloat("ShotSpeedMultiplier")));
        ball->simulateBall = true;
        Step(30);
        EXPECT_TRUE(Finite(p->transform().position()));
        EXPECT_TRUE(Finite(p->playerTarget));
        EXPECT_TRUE(Finite(ball->transform().position()));
    }
}

}  // namespace
}  // namespace sk::test
