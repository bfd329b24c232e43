// The drills on the practice court: each stage's target, passing stages to the completion that
// raises the stat, the moving target, the ball machine's feeds and the power drill's serves.
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui2d/Sprite2D.h"
#include "game/localization/LocalizationManager.h"
#include "tests/game/match/GameControllerFixture.h"

namespace sk::test {
namespace {

using GC = GameController;

// The practice court's lines.
constexpr float L = -4.115f, R = 4.115f, S2 = 6.4f, B2 = 11.885f, D = B2 - S2;
constexpr float kNear = 1e-4f;

void ExpectRect(const CourtRect& got, const CourtRect& want) {
    EXPECT_NEAR(got.x, want.x, kNear);
    EXPECT_NEAR(got.y, want.y, kNear);
    EXPECT_NEAR(got.width, want.width, kNear);
    EXPECT_NEAR(got.height, want.height, kNear);
}

class TrainingTest : public MatchRootTest {
protected:
    // A drill of this kind at this level, its intro over and the instructions up.
    GameController& OpenDrill(int type, int level) {
        Boot();
        Log::ClearRecent();
        cmn->player.stats = {0, 0, 0, 0};
        cmn->player.stats[static_cast<std::size_t>(type)] = level;
        cmn->training = true;
        cmn->trainingType = type;
        Open(CommonScript::GAME_TRAINING);
        RunIntro();
        EXPECT_TRUE(gc->trainingInstructions->activeSelf());
        return *gc;
    }
    std::string Progress() { return gc->txtTrainingProgress->text(); }
    glm::vec3 SpritePos() { return gc->trainingTarget->transform().position(); }
    // Steps to the machine's next feed; returns where that ball is sent.
    glm::vec3 NextFeed() {
        const int before = Log::Count("place ball machineBallSpawn");
        EXPECT_TRUE(
            RunUntil([&] { return Log::Count("place ball machineBallSpawn") > before; }, 5.0));
        return gc->ball->targetPos;
    }
    // The human's ball in the target, as the ball reports it: the stage is passed.
    void PassStage() {
        gc->AddTempBall(gc->ball.get());
        gc->StartCoroutine(gc->SetNextTrainingTarget());
    }
};

TEST_F(TrainingTest, EachStageTargetComesFromItsTable) {
    struct Case {
        int type, level, stage;
        CourtRect rect;
        int maxStage;
        int side;  // servingSide, or -1 where the drill leaves it
    } cases[] = {
        // Accuracy: halves, back-court halves and boxes, squares of 0.7 R and R.
        {CommonScript::TRAINING_ACCURACY, 0, 1, {0, 0, R, B2}, 4, 0},
        {CommonScript::TRAINING_ACCURACY, 1, 3, {L, 0, R, S2}, 4, 1},
        {CommonScript::TRAINING_ACCURACY,
         2,
         2,
         {-0.35f * R, S2 - 0.35f * R, 0.7f * R, 0.7f * R},
         4,
         1},
        {CommonScript::TRAINING_ACCURACY, 3, 1, {L, S2, R, R}, 4, 0},
        // Power: against the far service line, by box corner.
        {CommonScript::TRAINING_POWER, 0, 2, {0, S2 - 0.3f * S2, R, 0.3f * S2}, 4, 1},
        {CommonScript::TRAINING_POWER, 1, 1, {-0.5f * R, S2 - 0.5f * R, 0.5f * R, 0.5f * R}, 4, 0},
        {CommonScript::TRAINING_POWER,
         4,
         3,
         {0.75f * R, S2 - 0.25f * R, 0.25f * R, 0.25f * R},
         4,
         1},
        // Endurance: three groups of five.
        {CommonScript::TRAINING_ENDURANCE, 0, 7, {L, 0, 2 * R, S2}, 15, -1},
        {CommonScript::TRAINING_ENDURANCE, 1, 10, {L, S2 - D / 4, 2 * R, D / 2}, 15, -1},
        {CommonScript::TRAINING_ENDURANCE, 4, 14, {-0.2f * R, S2, 0.4f * R, D}, 15, -1},
        // Speed: left, right of the centre, centred; across the service line.
        {CommonScript::TRAINING_SPEED, 0, 0, {L, S2 - D / 2, R, D}, 9, -1},
        {CommonScript::TRAINING_SPEED, 2, 5, {-0.3f * R, S2 - 0.3f * R, 0.6f * R, 0.6f * R}, 9, -1},
        {CommonScript::TRAINING_SPEED, 4, 4, {0, S2 - 0.2f * R, 0.4f * R, 0.4f * R}, 9, -1},
    };
    OpenDrill(CommonScript::TRAINING_ACCURACY, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << " level " << c.level << " stage " << c.stage);
        cmn->player.stats[static_cast<std::size_t>(c.type)] = c.level;
        gc->trainingType = c.type;
        gc->servingSide = -1;
        gc->SetTrainingTarget(c.type, c.stage);
        EXPECT_EQ(gc->playerStat, c.level);
        EXPECT_EQ(gc->maxTrainingStage, c.maxStage);
        EXPECT_FALSE(gc->animatedTarget);
        if (c.side >= 0) {
            EXPECT_EQ(gc->servingSide, c.side);
        }
        ExpectRect(gc->ball->targetRect, c.rect);
        ExpectRect(gc->player->activeRect, c.rect);
        // The sprite covers the rectangle from its corner.
        EXPECT_TRUE(gc->trainingTarget->gameObject().activeSelf());
        EXPECT_NEAR(SpritePos().x, c.rect.x, kNear);
        EXPECT_NEAR(SpritePos().z, c.rect.y, kNear);
        const glm::vec3 scale = gc->trainingTarget->transform().localScale;
        EXPECT_NEAR(scale.x, 6.25f * c.rect.width, 1e-3f);
        EXPECT_NEAR(scale.y, 6.25f * c.rect.height, 1e-3f);
        EXPECT_EQ(scale.z, 0.0f);
    }
}

TEST_F(TrainingTest, PassingTheLastStageRaisesTheStatOnce) {
    struct Case {
        int type, level, stages;
        const char* key;
    } cases[] = {
        {CommonScript::TRAINING_ACCURACY, 3, 4, "ACCURACY"},
        {CommonScript::TRAINING_ACCURACY, 4, 5, "ACCURACY"},  // the moving target: to level 5
        {CommonScript::TRAINING_POWER, 0, 4, "POWER"},
        {CommonScript::TRAINING_ENDURANCE, 2, 15, "ENDURANCE"},
        {CommonScript::TRAINING_SPEED, 1, 9, "SPEED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string(" level ") + std::to_string(c.level));
        OpenDrill(c.type, c.level);
        gc->StartTraining();
        EXPECT_FALSE(gc->trainingInstructions->activeSelf());
        EXPECT_TRUE(gc->trainingProgress->activeSelf());
        EXPECT_TRUE(gc->btnPause->activeSelf());
        EXPECT_EQ(Progress(), "0/" + std::to_string(c.stages));

        for (int s = 1; s <= c.stages; ++s) {
            PassStage();
            EXPECT_EQ(Progress(), std::to_string(s) + "/" + std::to_string(c.stages));
            StepSeconds(1.5);
            EXPECT_EQ(gc->trainingCompleted->activeSelf(), s == c.stages);
            EXPECT_EQ(Stored("TRAININGS_COMPLETED"), s == c.stages ? 1 : 0);
        }
        const auto stat = static_cast<std::size_t>(c.type);
        EXPECT_EQ(cmn->player.stats[stat], c.level + 1);
        EXPECT_EQ(Stored("STAT_" + std::to_string(c.type + 1)), c.level + 1);  // saved
        EXPECT_EQ(Stored(std::string(c.key) + "_TRAININGS_COMPLETED"), 1);
        EXPECT_EQ(gc->txtTrainingCompletedStat->text(), LocalizationManager::i().GetText(c.key));
        EXPECT_FALSE(gc->trainingTarget->gameObject().activeSelf());
        EXPECT_TRUE(Log::Contains("analytics Training order=1 tier=" + std::to_string(c.level + 1) +
                                  " type=" + c.key));

        gc->FinishTraining();
        ASSERT_TRUE(RunUntil([this] { return cmn->menuRoot() != nullptr; }, 2.0));
    }
}

TEST_F(TrainingTest, TheTopAccuracyTargetCirclesItsCorners) {
    OpenDrill(CommonScript::TRAINING_ACCURACY, 4);
    gc->StartTraining();
    ASSERT_TRUE(gc->animatedTarget);
    EXPECT_EQ(gc->maxTrainingStage, 5);
    const float y = SpritePos().y;
    const std::vector<glm::vec3> corners = {{L, y, S2}, {L, y, S2 - D}, {0, y, S2 - D}, {0, y, S2}};
    ASSERT_EQ(gc->targetAnimations.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(gc->targetAnimations[k].x, corners[k].x, kNear);
        EXPECT_NEAR(gc->targetAnimations[k].z, corners[k].z, kNear);
    }
    EXPECT_EQ(gc->animTargetID, 1);
    EXPECT_NEAR(SpritePos().z, S2, kNear);

    // Along the first leg at trainingAnimSpeed; the judged area goes with it, its size kept.
    Step(30);
    float u = gc->targetAnimDuration / gc->trainingAnimSpeed;
    EXPECT_GT(u, 0.1f);
    EXPECT_NEAR(SpritePos().z, S2 - D * u, 1e-3f);
    EXPECT_NEAR(gc->ball->targetRect.y, SpritePos().z, kNear);
    EXPECT_NEAR(gc->ball->targetRect.x, L, kNear);
    EXPECT_NEAR(gc->ball->targetRect.height, D, kNear);

    // A quicker target waits on its corner until the leg's 3 s are up.
    gc->trainingAnimSpeed = 1.5f;
    ASSERT_TRUE(RunUntil([this] { return gc->targetAnimDuration >= 1.6f; }, 3.0));
    EXPECT_EQ(gc->animTargetID, 1);
    EXPECT_NEAR(SpritePos().z, S2 - D, kNear);
    ASSERT_TRUE(RunUntil([this] { return gc->animTargetID == 2; }, 3.0));
    EXPECT_NEAR(gc->trainAnimStartPos.z, S2 - D, kNear);
    EXPECT_LT(gc->targetAnimDuration, 0.1f);
    Step(20);
    EXPECT_GT(SpritePos().x, L);  // on its way to the third corner
    EXPECT_NEAR(SpritePos().z, S2 - D, kNear);
    // After the fourth corner it starts over from the first.
    ASSERT_TRUE(RunUntil([this] { return gc->animTargetID == 0; }, 8.0));
    ASSERT_TRUE(RunUntil([this] { return gc->animTargetID == 1; }, 4.0));
    EXPECT_NEAR(SpritePos().x, L, 1e-3f);
    EXPECT_NEAR(SpritePos().z, S2, 1e-3f);

    // The next stages: squares that set off from the right, then from the left.
    struct Stage {
        int stage;
        float q, runX;
    } stages[] = {{1, 0.7f * R, -(2 * R - 0.7f * R)}, {3, 0.4f * R, 2 * R - 0.4f * R}};
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.stage);
        gc->SetTrainingTarget(CommonScript::TRAINING_ACCURACY, s.stage);
        const float x0 = s.stage == 1 ? R - s.q : L;
        ExpectRect(gc->ball->targetRect, {x0, B2 - s.q, s.q, s.q});
        ASSERT_EQ(gc->targetAnimations.size(), 4u);
        EXPECT_NEAR(gc->targetAnimations[1].x, x0 + s.runX, kNear);
        EXPECT_NEAR(gc->targetAnimations[2].z, B2 - s.q - D, kNear);
        EXPECT_NEAR(gc->targetAnimations[3].x, x0, kNear);
        EXPECT_EQ(gc->animTargetID, 1);
        EXPECT_EQ(gc->targetAnimDuration, 0.0f);
    }
}

TEST_F(TrainingTest, TheMachineFeedsAForehandToTheBaselineAfterAPause) {
    OpenDrill(CommonScript::TRAINING_ACCURACY, 1);
    gc->StartTraining();
    const CourtRect target = gc->ball->targetRect;
    const double start = engine->time.time;
    NextFeed();
    // 0.75 game seconds, then the ball flies from the machine.
    EXPECT_NEAR(engine->time.time - start, 0.75, 0.03);
    Ball& b = *gc->ball;
    EXPECT_TRUE(b.simulateBall);
    EXPECT_EQ(b.ballType, BallType::FOREHAND);
    EXPECT_EQ(b.gameObject().parent(), gc->machineBallSpawn.get());
    const glm::vec3 spawn = gc->machineBallSpawn->transform().position();
    EXPECT_NEAR(b.startPos.x, spawn.x, kNear);
    EXPECT_NEAR(b.startPos.z, spawn.z, kNear);
    EXPECT_NEAR(b.targetPos.x, gc->baseLine1.x, kNear);
    EXPECT_NEAR(b.targetPos.z, gc->baseLine1.z + 2.0f, kNear);
    EXPECT_NEAR(b.sinMax, 2.0f, kNear);
    EXPECT_FALSE(b.playerShot);
    ExpectRect(b.targetRect, target);
    EXPECT_TRUE(gc->player->canPlay);
    EXPECT_EQ(gc->player->playerState, Player::STATE_RECEIVING_RETURN);

    // Unreturned, it leaves the play area and the machine feeds the same stage again.
    NextFeed();
    EXPECT_EQ(Progress(), "0/4");
    ExpectRect(gc->ball->targetRect, target);
}

TEST_F(TrainingTest, EnduranceBallsSpreadAcrossTheCourt) {
    OpenDrill(CommonScript::TRAINING_ENDURANCE, 0);
    gc->StartTraining();
    float lo = 1e9f, hi = -1e9f;
    for (int k = 0; k < 12; ++k) {
        const float x = NextFeed().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        gc->AddTempBall(gc->ball.get());
        gc->StartCoroutine(gc->RetryTrainingTarget());
    }
    EXPECT_GE(lo, 0.8f * L - kNear);
    EXPECT_LE(hi, 0.8f * R + kNear);
    EXPECT_LT(lo, 0.0f);
    EXPECT_GT(hi, 0.0f);
}

TEST_F(TrainingTest, SpeedBallsChangeSidesWithEachPassedStage) {
    OpenDrill(CommonScript::TRAINING_SPEED, 2);
    gc->StartTraining();
    auto retry = [this] {
        gc->AddTempBall(gc->ball.get());
        gc->StartCoroutine(gc->RetryTrainingTarget());
        return NextFeed().x;
    };
    const float first = NextFeed().x;
    EXPECT_GE(first, 0.8f * L - kNear);
    EXPECT_LE(first, 0.0f);

    // Passed: speedSide becomes -1 and the next ball goes to +0.8 R; a miss keeps that side.
    PassStage();
    EXPECT_NEAR(NextFeed().x, 0.8f * R, kNear);
    EXPECT_EQ(gc->speedSide, -1);
    for (int k = 0; k < 3; ++k) {
        const float x = retry();
        EXPECT_GE(x, 0.0f);
        EXPECT_LE(x, 0.8f * R + kNear);
    }
    PassStage();
    EXPECT_NEAR(NextFeed().x, -0.8f * R, kNear);
    EXPECT_EQ(gc->speedSide, 1);
    const float x = retry();
    EXPECT_LE(x, 0.0f);
    EXPECT_GE(x, 0.8f * L - kNear);
}

TEST_F(TrainingTest, ThePowerDrillServesFromEachHalfWithoutTheMachine) {
    OpenDrill(CommonScript::TRAINING_POWER, 0);
    EXPECT_FALSE(gc->activeCourtObj->FindDeep("ball_machine")->activeSelf());
    gc->StartTraining();
    EXPECT_EQ(gc->servingSide, GC::LEFT);
    EXPECT_EQ(gc->ball->gameObject().parent(), gc->player->attachPoint.get());

    // A missed serve brings no machine ball: the ball stays in the server's hand.
    gc->StartCoroutine(gc->RetryTrainingTarget());
    StepSeconds(1.0);
    EXPECT_EQ(gc->ball->gameObject().parent(), gc->player->attachPoint.get());
    EXPECT_EQ(Log::Count("place ball machineBallSpawn"), 0);

    const int sides[] = {GC::LEFT, GC::RIGHT, GC::RIGHT};
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        PassStage();
        Step(2);  // one frame, then the next serve set-up
        EXPECT_EQ(gc->servingSide, sides[s - 1]);
        EXPECT_EQ(gc->ball->gameObject().parent(), gc->player->attachPoint.get());
        EXPECT_FALSE(gc->ball->simulateBall);
        const GC::ServeSpots spots =
            GC::GetServeSpots(GC::PLAYER, gc->servingSide, gc->baseLine1, gc->baseLine2, false);
        EXPECT_NEAR(gc->player->playerTarget.x, spots.server.x, kNear);
    }
}

}  // namespace
}  // namespace sk::test
