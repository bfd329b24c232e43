// The ball in a match scene: which rally end each landing, net ball or flight out of the
// court starts, and that drills with the ball machine start none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "game/actors/Ball.h"
#include "game/match/GameController.h"

namespace sk {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// One match with a ball, kept apart from the gtest fixture so that table tests can build a fresh
// one for each row. The engine has to stay the first member, as the objects after it are created
// from it in declaration order.
struct MatchScene {
    Engine engine;
    GameObject& root = engine.CreateObject("match");
    GameController& gc = root.AddComponent<GameController>();
    Ball& ball = engine.CreateObject("ball", &root).AddComponent<Ball>();

    MatchScene() {
        gc.ball = &ball;
        ball.gameController = &gc;
        // Names and scores are indexed in opposite ways: playerName[1] is the human, but the
        // human's point goes to score[0], as the "POINT HUM" row shows.
        gc.playerName = {"OPP", "HUM"};
        gc.games = 3;
        gc.sets = 1;
        // The court is centred on the origin, with its lines at z = 11.9 and 6.4 on either side
        // and x = 4.1 on either side. A target at z = 13 is thus long, one at x = 6 wide, and a
        // serve to z = 8 past the box.
        gc.courtRect =
            GameController::BuildCourtRects({0, 0, -11.9f}, {0, 0, 11.9f}, {0, 0, -6.4f},
                                            {0, 0, 6.4f}, {-4.1f, 0, 0}, {4.1f, 0, 0}, {0, 0, 0});
        // No net unless a test puts one up.
        ball.netBoxContains = [](const glm::vec3&) { return false; };
        ball.netRaycast = [](const glm::vec3&, const glm::vec3&, float, glm::vec3&) {
            return false;
        };
    }

    // The ray meets the net anywhere on the plane z = 0, whatever its x or height: from z = -0.5
    // along d.z = 1 it hits at t = 0.5. A ray parallel to the plane is turned away first, since it
    // would divide by zero; a negative t lies behind the start.
    void PutUpNet() {
        ball.netBoxContains = [](const glm::vec3& p) { return std::abs(p.z) < 1.0f; };
        ball.netRaycast = [](const glm::vec3& o, const glm::vec3& d, float maxDist,
                             glm::vec3& hit) {
            if (d.z == 0.0f) return false;
            const float t = -o.z / d.z;
            if (t < 0.0f || t > maxDist) return false;
            hit = o + d * t;
            return true;
        };
    }

    void Shoot(glm::vec3 hit, glm::vec3 target, float apex, BallType type, int rect) {
        ball.transform().SetPosition(hit);
        ball.lastPos = hit;
        ball.simulateBall = true;
        ball.SetTarget(hit, target, apex, type, gc.courtRect[static_cast<std::size_t>(rect)], 1.0f);
    }

    // Steps until pred holds (or max seconds); returns the game seconds it took.
    template <class P>
    float RunUntil(P pred, float maxSeconds = 10.0f) {
        float t = 0.0f;
        // The condition is tested before the first step, so one that already holds returns 0.
        // Running out of time is not reported as a failure; a caller for whom that matters has to
        // check the condition again.
        while (!pred() && t < maxSeconds) {
            engine.Step(kDt);
            t += kDt;
        }
        return t;
    }
    void RunFor(float seconds) {
        // Whole frames only, so the wait can run over by up to about a frame. The tests therefore
        // probe a delay with a margin, such as 0.45 and 0.55 s around 0.5.
        for (float t = 0; t < seconds; t += kDt) engine.Step(kDt);
    }
    bool Queued(const std::string& msg) const {
        const auto& q = gc.messages.listMessageTxt;
        return std::find(q.begin(), q.end(), msg) != q.end();
    }
};

struct BallScene : ::testing::Test, MatchScene {};

TEST_F(BallScene, ServeOutsideTheBoxIsAFaultAfterHalfASecond) {
    Shoot({2, 2.6f, -12}, {-1, 0, 8}, 2.6f, BallType::SERVE,
          GameController::RECT_PLAYER_SERVE_LEFT);
    RunUntil([&] { return gc.gameInterrupted; });
    EXPECT_TRUE(ball.interrupted);  // a temporary ball carries on
    EXPECT_EQ(gc.faults, 0);
    RunFor(0.45f);
    EXPECT_EQ(gc.faults, 0);
    RunFor(0.1f);
    EXPECT_EQ(gc.faults, 1);
    EXPECT_FALSE(gc.gameInterrupted);
    EXPECT_TRUE(Queued("FAULT"));
}

TEST(BallTest, HowARallyShotEndsThePoint) {
    struct Case {
        const char* name;
        glm::vec3 hit, target;
        int rect;
        bool net;
        std::array<int, 2> score;  // after the rally end
        const char* message;
    } cases[] = {
        {"human shot long",
         {0, 1, -8},
         {0, 0, 13},
         GameController::RECT_PLAYER,
         false,
         {0, 1},
         "OUT"},
        {"human shot in, bounces twice",
         {0, 1, -2},
         {0, 0, 3},
         GameController::RECT_PLAYER,
         false,
         {1, 0},
         "POINT HUM"},
        {"opponent shot in, bounces twice",
         {0, 1, 2},
         {0, 0, -3},
         GameController::RECT_AI,
         false,
         {0, 1},
         "POINT OPP"},
        {"opponent shot wide",
         {0, 1, 8},
         {6, 0, -6},
         GameController::RECT_AI,
         false,
         {1, 0},
         "OUT"},
        {"human shot into the net",
         {0, 0.8f, -4},
         {0, 0, 6},
         GameController::RECT_PLAYER,
         true,
         {0, 1},
         "POINT OPP"},
    };
    for (const auto& c : cases) {
        // A fresh scene per row, so that scores and messages do not carry over.
        MatchScene s;
        if (c.net) s.PutUpNet();
        s.Shoot(c.hit, c.target, 1.9f, BallType::FOREHAND, c.rect);
        s.RunUntil([&] { return s.gc.gameInterrupted; });
        ASSERT_TRUE(s.gc.gameInterrupted) << c.name;
        s.RunFor(0.6f);
        EXPECT_EQ(s.gc.score, c.score) << c.name;
        EXPECT_TRUE(s.Queued(c.message)) << c.name;
    }
}

// The rally counts as over at the second contact, but the point follows 0.2 s later: none after
// 0.15 s, one after 0.25 s.
TEST_F(BallScene, SecondBounceEndsTheRallyAfterAFifthOfASecond) {
    Shoot({0, 1, -2}, {0, 0, 3}, 1.9f, BallType::FOREHAND, GameController::RECT_PLAYER);
    RunUntil([&] { return ball.contacts == 2; });
    EXPECT_TRUE(gc.gameInterrupted);
    RunFor(0.15f);
    EXPECT_EQ(gc.score[0], 0);
    RunFor(0.1f);
    EXPECT_EQ(gc.score[0], 1);
}

TEST_F(BallScene, ServeIntoTheNetIsAFault) {
    PutUpNet();
    Shoot({2, 1.0f, -12}, {-1, 0, 3}, 1.0f, BallType::SERVE,
          GameController::RECT_PLAYER_SERVE_LEFT);
    RunUntil([&] { return gc.gameInterrupted; });
    EXPECT_NEAR(ball.transform().position().z, 0.0f, 1e-4f);  // stopped at the net
    EXPECT_LT(ball.shotSpeed, 0.0f);                          // drops back off it
    RunFor(0.6f);
    EXPECT_EQ(gc.faults, 1);
}

TEST_F(BallScene, ServeThatBouncesTwiceInsideDoesNotEndThePointByItself) {
    // Hit from one unit before the net so that both bounces come before the ball leaves the court;
    // the serve from z = -12 in the next test ends the point by leaving it.
    Shoot({0.5f, 2.6f, -1}, {-0.5f, 0, 1}, 2.6f, BallType::SERVE,
          GameController::RECT_PLAYER_SERVE_LEFT);
    RunUntil([&] { return ball.contacts == 2; });
    // RunUntil may also stop on its time limit, and then the next check would pass without a
    // second bounce.
    ASSERT_EQ(ball.contacts, 2);
    EXPECT_FALSE(gc.gameInterrupted);
}

TEST_F(BallScene, UnreturnedServeLeavesTheCourtAndWinsThePointAfterOneSecond) {
    Shoot({2, 2.6f, -12}, {-1, 0, 4}, 2.6f, BallType::SERVE,
          GameController::RECT_PLAYER_SERVE_LEFT);
    const float t = RunUntil([&] { return gc.gameInterrupted; });
    EXPECT_GT(t, ball.tFall);  // in, then on out of the play area
    EXPECT_TRUE(ball.interrupted);
    RunFor(0.95f);
    EXPECT_EQ(gc.score[0], 0);
    RunFor(0.1f);
    EXPECT_EQ(gc.score[0], 1);
}

// A flight that never lands, by a target that is not a number or an absurd lob, still ends
// the point once the bound has passed.
TEST_F(BallScene, ABallThatDoesNotLandWithinTheBoundEndsThePoint) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The lob must outlast the run: from 5000 up, at a gravity of 5.5, the fall alone takes
    // sqrt(10000 / 5.5), about 43 s, against a limit of 30. The NaN target gets an ordinary apex,
    // so that the NaN alone is at work.
    for (glm::vec3 target : {glm::vec3(nan, 0, 5), glm::vec3(0, 0, 5)}) {
        MatchScene s;
        s.Shoot({0, 1, -2}, target, std::isnan(target.x) ? 1.9f : 5000.0f, BallType::FOREHAND,
                GameController::RECT_PLAYER);
        const float t = s.RunUntil([&] { return s.gc.gameInterrupted; }, 30.0f);
        ASSERT_TRUE(s.gc.gameInterrupted) << target.x;
        EXPECT_LE(t, Ball::kLongestFlight + 0.1f);
        // No contact shows that the time bound, and not a landing, ended the flight.
        EXPECT_EQ(s.ball.contacts, 0);
        s.RunFor(1.1f);
        EXPECT_EQ(s.gc.score[0] + s.gc.score[1], 1) << "the point is scored";
    }
}

TEST_F(BallScene, MachineDrillsStartNoRallyEnd) {
    gc.training = true;
    gc.trainingType = 0;  // accuracy: the ball machine feeds
    // The same shot costs the human a point in the table above. The 1.5 s waited below exceed the
    // 1 s delay of a ball leaving the court, so a late score would still show.
    Shoot({0, 1, -8}, {0, 0, 13}, 1.9f, BallType::FOREHAND, GameController::RECT_PLAYER);
    RunUntil([&] { return ball.interrupted; });
    EXPECT_TRUE(ball.interrupted);
    RunFor(1.5f);
    EXPECT_FALSE(gc.gameInterrupted);
    EXPECT_EQ(gc.score, (std::array<int, 2>{0, 0}));
}

TEST_F(BallScene, PlacingTheBallTakesItOutOfPlay) {
    GameObject& hand = engine.CreateObject("hand", &root);
    hand.transform().localPosition = {1, 1.2f, -12};
    Shoot({0, 1, -8}, {0, 0, 13}, 1.9f, BallType::FOREHAND, GameController::RECT_PLAYER);
    // Interrupted first so that PlaceBall() has a set flag to clear.
    ball.Interrupt();
    ball.PlaceBall(&hand);
    EXPECT_EQ(ball.gameObject().parent(), &hand);
    EXPECT_EQ(ball.transform().position(), hand.transform().position());
    EXPECT_FALSE(ball.interrupted);
    EXPECT_FALSE(ball.simulateBall);
    EXPECT_EQ(ball.shotSpeed, 0.0f);
    // A second of steps shows that the old flight no longer moves the ball.
    RunFor(1.0f);
    EXPECT_EQ(ball.transform().position(), hand.transform().position());
}

}  // namespace
}  // namespace sk
