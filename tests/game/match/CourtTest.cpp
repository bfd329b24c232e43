// The court models and the officials in a match from the templates: what each court holds,
// the net the ball meets, where the line judges stand before and after a change of ends, how
// they react, the umpire's lips, and the temporary ball.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/match/BallBoy.h"
#include "game/match/CourtController.h"
#include "game/match/Linesman.h"
#include "game/match/TempBall.h"
#include "game/match/Umpire.h"
#include "tests/game/match/GameControllerFixture.h"

namespace sk::test {
namespace {

using GC = GameController;
using CC = CourtController;

class CourtTest : public MatchRootTest {
protected:
    void SetUp() override {
        MatchRootTest::SetUp();
        Boot();
    }
    CourtController& OpenCourt(int court = GC::COURT_AU) {
        Open(CommonScript::GAME_QUICK, court);
        Step();  // the court has started
        return *gc->courtController;
    }
    static glm::vec3 Where(const Component& c) { return c.transform().position(); }
};

TEST_F(CourtTest, EveryCourtModelHoldsItsOfficialsAndBoards) {
    for (int model = 0; model <= 4; ++model) {
        SCOPED_TRACE(model);
        GameObject* court = engine->Instantiate("Courts/court_" + std::to_string(model));
        ASSERT_NE(court, nullptr);
        auto* cc = court->GetComponent<CourtController>();
        ASSERT_NE(cc, nullptr);
        EXPECT_EQ(cc->linesman.size(), 6u);
        EXPECT_NE(cc->umpire.get(), nullptr);
        EXPECT_EQ(cc->ballBoy.size(), 2u);
        EXPECT_EQ(cc->speedMeter.size(), 2u);
        EXPECT_EQ(court->FindDeep("ball_machine") != nullptr, model == 0);
        // The toss spots are beside the chair: on the left only on the last court.
        EXPECT_EQ(Where(*cc->umpire).x < 0.0f, model == 4);
        engine->DestroyImmediate(court);
    }
}

TEST_F(CourtTest, TheCourtStartsItsOfficialsWatchingTheBall) {
    CourtController& cc = OpenCourt();
    GameObject* ball = &gc->ball->gameObject();
    const int roles[6] = {CC::LM_LEFT, CC::LM_MID, CC::LM_RIGHT,
                          CC::LM_LEFT, CC::LM_MID, CC::LM_RIGHT};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        Linesman& j = *cc.linesman[static_cast<std::size_t>(k)];
        EXPECT_EQ(j.fieldPos, roles[k]);
        EXPECT_EQ(j.IKTarget.get(), k < 3 ? ball : nullptr);
        EXPECT_EQ(j.animator->GetBool("Mirror"), k == 2 || k == 5);
    }
    EXPECT_EQ(cc.umpire->IKTarget.get(), ball);
    for (auto& kid : cc.ballBoy) EXPECT_EQ(kid->IKTarget->name, "ballShadow");
}

TEST_F(CourtTest, AfterAChangeOfEndsTheCallingJudgesStandInTheirPlaces) {
    CourtController& cc = OpenCourt();
    auto check = [&cc] {
        // The calling end is the opponent's half; left is -x, right +x.
        const glm::vec3 l = Where(*cc.linesman[CC::LM_LEFT]);
        const glm::vec3 m = Where(*cc.linesman[CC::LM_MID]);
        const glm::vec3 r = Where(*cc.linesman[CC::LM_RIGHT]);
        EXPECT_LT(l.x, -5.0f);
        EXPECT_NEAR(m.x, 0.0f, 1e-3f);
        EXPECT_GT(r.x, 5.0f);
        for (const glm::vec3& p : {l, m, r}) EXPECT_GT(p.z, 0.0f);
    };
    check();
    gc->activeCourtObj->transform().RotateY(180.0f);
    cc.SwitchSides();
    check();
}

TEST_F(CourtTest, TheNetStopsALowBall) {
    OpenCourt();
    GameObject* box = gc->gameObject().Find("court/colliders/net_detection");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->GetComponent<BoxCollider>(), nullptr);

    Ball& ball = *gc->ball;
    ball.Release();
    const glm::vec3 hit{0.0f, 0.6f, -8.0f};
    ball.transform().SetPosition(hit);
    ball.lastPos = hit;
    ball.simulateBall = true;
    // A flat rally shot whose arc is below the net's 0.914 where it crosses z = 0.
    ball.SetTarget(hit, {0.0f, 0.0f, 6.0f}, 0.7f, BallType::FOREHAND,
                   gc->courtRect[GC::RECT_PLAYER], 1.0f);
    ASSERT_TRUE(RunUntil([this] { return gc->gameInterrupted; }, 3.0));
    EXPECT_LT(std::abs(ball.transform().position().z), 0.2f);
    EXPECT_TRUE(ball.interrupted);
}

TEST_F(CourtTest, ALineJudgeSignalsAfterHisDelayAndGoesBackToWork) {
    CourtController& cc = OpenCourt();
    Linesman& left = *cc.linesman[CC::LM_LEFT];
    Linesman& mid = *cc.linesman[CC::LM_MID];
    left.SetState(Linesman::STATE_IN);
    mid.SetState(Linesman::STATE_IN);
    EXPECT_TRUE(left.settingState);
    StepSeconds(0.2 / 1.2 + 0.02);  // the longest delay of a signal is 0.2 game seconds
    EXPECT_EQ(left.animator->GetInteger("State"), Linesman::STATE_IN);
    EXPECT_EQ(mid.animator->GetInteger("State"), Linesman::STATE_IN);
    StepSeconds(1.2 / 1.2 + 0.02);
    // Back to watching the line; the middle judge stands after a good ball.
    EXPECT_EQ(left.animator->GetInteger("State"), Linesman::STATE_FOCUS);
    EXPECT_EQ(mid.animator->GetInteger("State"), Linesman::STATE_STAND);
    EXPECT_FALSE(left.settingState);

    // A request during a signal replaces where the judge returns to.
    left.SetState(Linesman::STATE_OUT);
    StepSeconds(0.3);
    left.SetState(Linesman::STATE_STAND);
    StepSeconds(1.2);
    EXPECT_EQ(left.animator->GetInteger("State"), Linesman::STATE_STAND);

    cc.SetLinesmanState(6, Linesman::STATE_FOCUS);  // no seventh judge: ignored
}

TEST_F(CourtTest, TheUmpireMovesHisLipsForTheLengthOfACall) {
    CourtController& cc = OpenCourt();
    Umpire& ump = *cc.umpire;
    ump.Speak(1.2f);
    EXPECT_TRUE(ump.animator->GetBool("speak"));
    StepSeconds(0.5);
    ump.Speak(1.2f);  // a new call restarts the time
    StepSeconds(0.9);
    EXPECT_TRUE(ump.animator->GetBool("speak"));
    StepSeconds(0.2);
    EXPECT_FALSE(ump.animator->GetBool("speak"));
}

TEST_F(CourtTest, TheTemporaryBallFliesOnBouncesAndFadesAway) {
    OpenCourt();
    Ball& ball = *gc->ball;
    ball.Release();
    ball.transform().SetPosition({1.0f, 1.0f, 9.0f});
    ball.sinMax = 1.0f;
    ball.shotDirection = {0.0f, 0.0f, -1.0f};  // points back to the hitter: flying toward +z
    ball.shotSpeed = 8.0f;
    gc->AddTempBall(&ball);
    Ref<GameObject> temp = gc->_tmpBall;
    ASSERT_TRUE(temp);
    EXPECT_TRUE(ball.interrupted);

    float lowest = 10.0f, farthest = 0.0f;
    for (int k = 0; k < 150; ++k) {  // 3 game seconds
        Step();
        const glm::vec3 p = temp->transform().position();
        lowest = std::min(lowest, p.y);
        farthest = std::max(farthest, p.z);
    }
    EXPECT_FLOAT_EQ(lowest, 0.03f);                             // it bounced on the ground
    EXPECT_LE(farthest, gc->courtBounds[GC::COURT_AU].yMax());  // and off the far wall
    ASSERT_TRUE(RunUntil([&] { return !temp; }, 1.0));          // faded and gone
}

}  // namespace
}  // namespace sk::test
