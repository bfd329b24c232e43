// Locomotion: reaching targets without overshoot, stopping within the stop distance, facing,
// shot phases handing control back, and no NaN from degenerate requests.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Locomotion.h"
#include "engine/core/Engine.h"

namespace sk {
namespace {

// Steps a real Engine frame by frame with one player object and checks where it stands, which way
// it faces and which animation state it shows. Each test hands Locomotion a request, runs frames
// so the motions act on it, then reads the outcome from the Transform and the Animator. Phases of
// finished motions collect in `done` in the order they end, so a test can tell which shots ended
// and how often.
constexpr float kStep = 1.0f / 60.0f;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Heading in degrees about the vertical axis: 0 looks along +z and 90 along +x, since a forward of
// (1, 0, 0) gives atan2(1, 0).
float Yaw(const Transform& t) {
    glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

class LocomotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& go = engine.CreateObject("player");
        go.transform().localPosition = {0.0f, 0.05f, -12.0f};
        anim = &go.AddComponent<Animator>("animation/player");
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // with `loco` and `tr` still null.
        ASSERT_TRUE(anim->controller());
        loco = &go.AddComponent<Locomotion>();
        loco->SetMotionDoneHandler([this](Motion& m) { done.push_back(m.activePhase()); });
        tr = &go.transform();
    }
    void Run(float seconds, float step = kStep) {
        // Rounded, not truncated, because a float quotient can land just under a whole number and
        // lose a frame: 0.3 s at 1/60 is 18 steps.
        int steps = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < steps; ++i) engine.Step(step);
    }

    Engine engine;
    Animator* anim = nullptr;
    Locomotion* loco = nullptr;
    Transform* tr = nullptr;
    std::vector<int> done;
};

TEST_F(LocomotionTest, ReachesTargetWithoutOvershootAndStopsWithinStopDistance) {
    struct Case {
        glm::vec3 target;
        float speed, stop, step;
    };
    const Case cases[] = {
        {{3.0f, 0.0f, -12.0f}, 1.0f, 0.3f, kStep},  // sideways, default stop distance
        {{-5.7f, 0.0f, -1.0f}, 0.5f, 0.0f, kStep},  // the coin-toss walk: no stop distance
        {{0.4f, 9.0f, -11.0f}, 1.0f, 0.0f, 0.5f},   // huge frames; target height ignored
        {{1.0f, 0.0f, -12.5f}, 1.0f, 2.0f, kStep},  // already nearly within reach
    };
    for (const Case& c : cases) {
        tr->localPosition = {0.0f, 0.05f, -12.0f};
        glm::vec3 start = tr->position();
        // Normalising needs start and target to be apart on the ground, which holds for each case
        // above.
        glm::vec3 dir = glm::normalize(glm::vec3(c.target.x - start.x, 0, c.target.z - start.z));
        float d0 = glm::length(glm::vec3(c.target.x - start.x, 0, c.target.z - start.z));
        loco->SetTargetPosition(c.target, c.speed, c.stop);
        float last = d0;
        // The cap turns a walk that never arrives into a failed expectation below instead of a
        // hang; 2000 frames of 1/60 s are about 33 s.
        for (int i = 0; i < 2000 && loco->hasTarget(); ++i) {
            engine.Step(c.step);
            glm::vec3 p = tr->position();
            // Progress along the first heading; more than d0 means the target was passed, which
            // the distance alone cannot tell from stopping short.
            float along = glm::dot(p - start, dir);
            float d = glm::length(glm::vec3(c.target.x - p.x, 0, c.target.z - p.z));
            ASSERT_LE(along, d0 + 1e-4f) << "passed the target";
            ASSERT_LE(d, last + 1e-5f);
            ASSERT_FLOAT_EQ(p.y, 0.05f);
            last = d;
        }
        EXPECT_FALSE(loco->hasTarget());
        EXPECT_TRUE(loco->reachedTarget());
        EXPECT_LE(last, c.stop + 1e-4f);
        // Skipped when the walk starts inside the stop distance, as in the last case: d0 is about
        // 1.12 against a stop of 2. In the first case the bound is 0.3 - 5.5 / 60, about 0.208.
        // With a stop of 0 it is negative and holds anyway.
        if (d0 > c.stop) {
            EXPECT_GT(last, c.stop - 5.5f * c.step - 1e-4f);  // stopped there, not short of it
        }
        engine.Step(kStep);
        EXPECT_FALSE(loco->moving());
        EXPECT_FLOAT_EQ(anim->GetFloat("InputMagnitude"), 0.0f);
    }
}

TEST_F(LocomotionTest, SpeedIsNormalisedSpeedTimesTopSpeedTimesRunMultiplier) {
    anim->SetFloat("RunSpeedMultiplier", 0.8f);
    loco->SetTargetPosition({0.0f, 0.0f, 0.0f}, 0.5f, 0.0f);
    Run(1.0f);
    // Both sides are negative, as the player walks towards +z. The tight tolerance over 60 frames
    // leaves no room for a gradual speed-up.
    EXPECT_NEAR(-12.0f - tr->position().z, -loco->maxSpeed * 0.5f * 0.8f, 1e-3f);
    EXPECT_NEAR(glm::length(loco->velocity()), loco->maxSpeed * 0.4f, 1e-3f);
    // Walking forward at 0.4 of the top speed: the blend leans on the walk clip.
    EXPECT_NEAR(anim->GetFloat("InputY"), 0.5f, 1e-4f);  // share of the 0.8-scaled top speed
    EXPECT_NEAR(anim->GetFloat("InputX"), 0.0f, 1e-4f);
}

TEST_F(LocomotionTest, PivotTurnsToTravelWhileStrafeKeepsTheRestFacing) {
    Motion* strafe = loco->GetMotion("WalkRunStrafe", 0);
    Motion* pivot = loco->GetMotion("WalkRunPivot", 0);
    ASSERT_TRUE(strafe && pivot);
    // The identity rotation, so the rest facing is +z while the target lies along +x, at right
    // angles to it.
    loco->SetRotation(glm::angleAxis(0.0f, glm::vec3(0, 1, 0)));
    loco->SetTargetPosition({5.0f, 0.0f, -12.0f}, 1.0f, 0.0f);
    Run(0.3f);
    EXPECT_NEAR(Yaw(*tr), 0.0f, 1e-3f);
    EXPECT_GT(anim->GetFloat("InputX"), 0.9f);  // sidestepping to the right

    // Swapping the priorities in mid-walk hands the same pending target from one motion to the
    // other; no new request is made.
    pivot->priority = 10;
    strafe->priority = 5;
    Run(0.3f);
    EXPECT_NEAR(Yaw(*tr), 90.0f, 1e-2f);
    EXPECT_GT(anim->GetFloat("InputY"), 0.9f);  // running forward
    Run(2.0f);
    EXPECT_TRUE(loco->reachedTarget());
    EXPECT_NEAR(Yaw(*tr), 0.0f, 1e-2f);  // back to facing the net once there
}

TEST_F(LocomotionTest, UpperBodyShotHandsControlBackAndPlaysWhileRunning) {
    Motion* shots = loco->GetMotion("TennisShots", 1);
    ASSERT_TRUE(shots);
    anim->SetFloat("ShotSpeedMultiplier", 2.0f);
    loco->SetTargetPosition({4.0f, 0.0f, -12.0f}, 1.0f, 0.0f);
    ASSERT_TRUE(loco->PlayShot(88501, 1));
    EXPECT_TRUE(loco->shotActive());
    EXPECT_TRUE(loco->shotActive(1));
    EXPECT_EQ(shots->activePhase(), 88501);
    shots->SelectPhase(88500);  // choosing the next table must not restart the swing
    EXPECT_EQ(shots->activePhase(), 88501);
    engine.Step(kStep);
    EXPECT_TRUE(loco->moving());
    EXPECT_EQ(anim->GetCurrentStateInfo(1).name, "ForehandMedium");
    // Hand-back at clip time 1.03, i.e. 0.515 s at double speed.
    Run(0.49f);
    // One step plus 29 makes 30 frames, or 0.5 s: clip time 1.0, just short of the hand-back.
    EXPECT_TRUE(loco->shotActive(1));
    // Three more frames reach 0.55 s, clip time 1.1, which is past it.
    Run(0.05f);
    EXPECT_FALSE(loco->shotActive());
    EXPECT_EQ(done, std::vector<int>{88501});
    Run(0.5f);  // the clip ends and the upper body goes quiet again
    EXPECT_EQ(anim->GetCurrentStateInfo(1).name, "Empty");
}

TEST_F(LocomotionTest, BaseLayerShotPlantsTheFeetUntilItHandsBack) {
    ASSERT_TRUE(loco->PlayShot(88710, 0));  // serve shot: hand-back at 1.55 s
    engine.Step(kStep);
    glm::vec3 start = tr->position();
    loco->SetTargetPosition({0.0f, 0.0f, -14.0f}, 1.0f);
    // 85 frames since the shot began, about 1.42 s, so the feet are still planted and the target
    // has to wait.
    Run(1.4f);
    // Compared exactly: not even a small drift is allowed while the shot holds the base layer.
    EXPECT_EQ(tr->position(), start);
    EXPECT_TRUE(loco->hasTarget());
    Run(0.3f);
    EXPECT_FALSE(loco->shotActive());
    EXPECT_LT(tr->position().z, start.z);
    EXPECT_EQ(anim->GetCurrentStateInfo(0).name, "Locomotion");
    EXPECT_EQ(done, std::vector<int>{88710});
}

TEST_F(LocomotionTest, StanceGivesWayToMovementAndLowerPriorityShotsAreCut) {
    ASSERT_TRUE(loco->PlayShot(88700, 0));
    Run(3.0f);
    EXPECT_TRUE(loco->shotActive(0));  // the looping stance holds while standing
    loco->SetTargetPosition({2.0f, 0.0f, -12.0f}, 0.5f);
    engine.Step(kStep);
    EXPECT_FALSE(loco->shotActive(0));
    EXPECT_TRUE(loco->moving());

    Motion* body = loco->GetMotion("TennisShots", 0);
    body->priority = 1;  // below the walk/run: movement wins
    // The shot is still accepted, and loses to the pending walk on the next step.
    ASSERT_TRUE(loco->PlayShot(88500, 0));
    engine.Step(kStep);
    EXPECT_FALSE(loco->shotActive(0));
    EXPECT_TRUE(loco->moving());
    // Motions that are cut short report to the handler too, not just those that reach their
    // hand-back.
    EXPECT_EQ(done, (std::vector<int>{88700, 88500}));
}

TEST_F(LocomotionTest, NewSwingEndsTheOtherLayersFollowThrough) {
    int closes = 0;
    anim->RegisterEvent("DisableShotPossible", [&](const AnimEvent&) { ++closes; });
    ASSERT_TRUE(loco->PlayShot(88500, 0));
    Run(2.5f);  // handed back at 2.38, window still open until 3.89
    EXPECT_FALSE(loco->shotActive());
    EXPECT_EQ(anim->GetCurrentStateInfo(0).name, "Forehand");
    ASSERT_TRUE(loco->PlayShot(88602, 1));
    // No frame runs between PlayShot and this check, so the closing event has to fire inside the
    // call itself.
    EXPECT_EQ(closes, 1);  // the old window closed before the new one can open
    EXPECT_EQ(anim->GetCurrentStateInfo(0).name, "Locomotion");
    EXPECT_EQ(anim->GetCurrentStateInfo(1).name, "BackhandShort");
}

TEST_F(LocomotionTest, UnknownPhaseIsRefused) {
    EXPECT_FALSE(loco->PlayShot(12345, 0));
    // Phase 88500 plays on layer 0 elsewhere, so here it is the layer that gets the request
    // refused.
    EXPECT_FALSE(loco->PlayShot(88500, 3));
    EXPECT_FALSE(loco->shotActive());
}

TEST_F(LocomotionTest, DegenerateRequestsNeverProduceNaN) {
    glm::vec3 here = tr->position();
    loco->SetTargetPosition(here, 1.0f, 0.0f);                   // zero-length move
    loco->SetTargetRotation(glm::quat(0.0f, 0.0f, 0.0f, 0.0f));  // no rotation at all
    loco->SetTargetRotation(NAN);
    loco->SetRotation(glm::quat(0.0f, 0.0f, 0.0f, 0.0f));
    Run(0.1f);
    EXPECT_TRUE(loco->reachedTarget());
    loco->SetTargetPosition({NAN, 0.0f, 1.0f}, 1.0f);  // refused
    EXPECT_FALSE(loco->hasTarget());
    // The target is a metre away, yet a speed of 0 must leave the player where it is.
    loco->SetTargetPosition({1.0f, 0.0f, -12.0f}, NAN, NAN);  // speed 0, stop 0
    Run(0.1f);
    loco->maxSpeed = 0.0f;
    loco->SetTargetPosition({1.0f, 0.0f, -10.0f}, 1.0f);
    // With top speed and multiplier both 0, a blend value taken as a share of the scaled top speed
    // would be 0 / 0.
    anim->SetFloat("RunSpeedMultiplier", 0.0f);
    Run(0.1f);
    // Zero-length frames catch a division by the time step.
    engine.time.timeScale = 0.0f;
    Run(0.1f);
    EXPECT_TRUE(Finite(tr->position()));
    glm::quat q = tr->rotation();
    EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) &&
                std::isfinite(q.z));
    for (const char* p : {"InputX", "InputY", "InputMagnitude", "Speed"})
        EXPECT_TRUE(std::isfinite(anim->GetFloat(p))) << p;
    // Exact equality: none of these requests may have moved the player at all.
    EXPECT_EQ(tr->position(), here);
}

}  // namespace
}  // namespace sk
