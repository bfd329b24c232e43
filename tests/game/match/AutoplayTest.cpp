// The built-in player: its aim solves the rally aim backwards, and on a small court it
// serves and returns through the input alone, well at its best and erratically when wild.
#include <gtest/gtest.h>

#include <cmath>

#include "game/match/Autoplay.h"
#include "tests/game/actors/PlayerTestFixture.h"

namespace sk::test {
namespace {

TEST(AutoplayAim, SolvesTheRallyAimForTheTarget) {
    const CourtRect R = Court::Rects()[GameController::RECT_PLAYER];
    const glm::vec2 screen{1920.0f, 1080.0f};
    struct Case {
        glm::vec2 target;
        float standX;
    };
    for (Case c : {Case{{0.0f, 8.0f}, 0.0f}, Case{{-1.5f, 9.5f}, 2.0f}, Case{{3.0f, 6.0f}, -1.0f},
                   Case{{1.0f, 7.43f}, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.target.x << ", " << c.target.y);
        const glm::vec2 aim = Autoplay::AimForTarget(c.target, c.standX, R, screen);
        EXPECT_NE(aim.x, 0.0f);  // both must move for the aim to count
        EXPECT_NE(aim.y, 0.0f);
        EXPECT_GT(aim.y, -0.25f * screen.y);  // never a drop shot by accident
        // The landing point the player computes, with its random depth at its mean.
        const float x = c.standX + (2.0f * aim.x / screen.x) * 0.5f * R.width;
        const float z = R.y + 0.5f * R.height + 0.125f * R.height +
                        (2.0f * aim.y / screen.y) * 0.25f * R.height;
        EXPECT_NEAR(x, c.target.x, 0.01f);
        EXPECT_NEAR(z, c.target.y, 0.01f);
    }
    // Out of reach: held to what a drag can do.
    const glm::vec2 far = Autoplay::AimForTarget({40.0f, 40.0f}, 0.0f, R, screen);
    EXPECT_LE(far.x, 0.5f * screen.x);
    EXPECT_LE(far.y, 0.45f * screen.y);
}

class AutoplayTest : public PlayerFixture {
protected:
    Autoplay& Join(float skill, std::uint64_t seed) {
        gc->intro = false;  // the bare court has no intro to sit through
        Autoplay& a = root->AddComponent<Autoplay>();
        a.skill = skill;
        a.Seed(seed);
        Ref<Autoplay> ref(&a);
        engine->AddInputHook([ref](Engine&) {
            if (ref) ref->Feed();
        });
        return a;
    }
    void HumanToServe() {
        gc->servingPlayer = GameController::PLAYER;
        gc->servingSide = GameController::LEFT;
        ball->PlaceBall(human->attachPoint.get());
        human->playerState = Player::STATE_GO_SERVE;
        opponent->playerState = Player::STATE_IDLE;
        human->locomotion->ClearTarget();
        opponent->locomotion->ClearTarget();
        Step();
        ASSERT_EQ(human->playerState, Player::STATE_WAIT_FOR_SERVE_INPUT);
    }
    void OpponentToServe() {
        gc->servingPlayer = GameController::AI;
        gc->servingSide = GameController::RIGHT;
        ball->PlaceBall(opponent->attachPoint.get());
        opponent->playerState = Player::STATE_GO_SERVE;
        human->playerState = Player::STATE_IDLE;
        human->locomotion->ClearTarget();
        opponent->locomotion->ClearTarget();
    }
    // Steps until f holds or seconds of game time pass; true when it held.
    template <class F>
    bool Until(F f, float seconds) {
        for (int k = 0; k < static_cast<int>(seconds / kStep); ++k) {
            if (f()) return true;
            Step();
        }
        return f();
    }
};

TEST_F(AutoplayTest, AtItsBestItSwipesTapsNearTheTopAndServesIn) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        Build(seed);
        HumanToServe();
        Autoplay& a = Join(1.0f, seed);
        ASSERT_TRUE(
            Until([&] { return human->playerState == Player::STATE_WAITING_FOR_RETURN; }, 8.0f))
            << "swipes " << a.counts.serveSwipes << " taps " << a.counts.tossTaps << " state "
            << human->playerState << " gesture " << human->lastGesture.y;
        EXPECT_EQ(a.counts.serveSwipes, 1);
        EXPECT_EQ(a.counts.tossTaps, 1);
        EXPECT_GE(human->servePower, 0.75f);
        EXPECT_LT(human->servePower, 1.0f);
        EXPECT_EQ(ball->ballType, BallType::SERVE);
        EXPECT_EQ(ball->targetRect, gc->courtRect[GameController::RECT_PLAYER_SERVE_LEFT]);
        EXPECT_TRUE(ball->LandedIn());
        EXPECT_FALSE(a.fingerDown());
    }
}

TEST_F(AutoplayTest, WildServesAreGradedAllOverAndSometimesMissTheBox) {
    int ungradedOrWeak = 0, out = 0, served = 0;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        Build(seed);
        HumanToServe();
        Join(0.0f, seed);
        if (!Until([&] { return human->playerState == Player::STATE_WAITING_FOR_RETURN; }, 8.0f))
            continue;
        ++served;
        if (human->servePower < 0.8f) ++ungradedOrWeak;
        if (!ball->LandedIn()) ++out;
    }
    EXPECT_EQ(served, 24);
    EXPECT_GT(ungradedOrWeak, 0);
    EXPECT_GT(out, 0);
    EXPECT_LT(out, 18);
}

TEST_F(AutoplayTest, ReturnsTheServeWithADragIntoTheOpponentsHalf) {
    int returned = 0, in = 0, drops = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        Build(seed);
        Autoplay& a = Join(1.0f, seed);
        OpponentToServe();
        ASSERT_TRUE(
            Until([&] { return human->playerState == Player::STATE_RECEIVING_SERVE; }, 6.0f));
        // The human hits it back: the ball now flies toward the opponent.
        if (!Until([&] { return ball->playerShot; }, 6.0f)) continue;
        ++returned;
        EXPECT_EQ(a.counts.aimDrags, 1);
        const CourtRect R = gc->courtRect[GameController::RECT_PLAYER];
        if (R.Contains(glm::vec2(ball->targetPos.x, ball->targetPos.z))) ++in;
        if (ball->ballType == BallType::DROP_SHOT) ++drops;  // drawing the server in
    }
    EXPECT_GE(returned, 5);
    EXPECT_GE(in, returned - 1);
    EXPECT_LT(drops, returned);  // mostly deep to the open corner
}

TEST_F(AutoplayTest, AFingerItHoldsLiftsWhenTheMatchGoes) {
    HumanToServe();
    Autoplay& a = Join(1.0f, 3);
    ASSERT_TRUE(Until([&] { return a.fingerDown(); }, 3.0f));
    EXPECT_TRUE(engine->input.GetMouseButton(0));
    root->SetActive(false);
    EXPECT_FALSE(engine->input.GetMouseButton(0));
}

}  // namespace
}  // namespace sk::test
