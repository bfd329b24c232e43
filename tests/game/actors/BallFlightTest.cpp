// Ball flight numbers: free-fall timing, half and full arcs, the bounce, serve speed display,
// the shot line and the preview.
#include <gtest/gtest.h>

#include <cmath>

#include "game/actors/BallFlight.h"

namespace sk {
namespace {

// One frame. It is also the tolerance for measured times, as a landing is noticed only at a frame
// boundary.
constexpr float kDt = 1.0f / 60.0f;

// The expected time is sqrt(2h / g) with g = 5 * gravityCoef: h = 2.5 and coefficient 1 give
// sqrt(5 / 5) = 1 s. A height of zero or less gives 0 instead of the root of a negative number.
TEST(BallFlightTest, FreeFallDuration) {
    struct Case {
        float h, coef, expected;
    } cases[] = {
        {2.6f, 1.1f, std::sqrt(2.0f * 2.6f / 5.5f)},  // a serve with serveBoost 1
        {2.5f, 1.0f, 1.0f},                           // the toss's own gravity
        {0.0f, 1.1f, 0.0f},
        {-0.5f, 1.1f, 0.0f},  // a smash above its apex: no rising part
    };
    for (const auto& c : cases) {
        BallFlight f;
        f.gravityCoef = c.coef;
        EXPECT_NEAR(f.GetFreeFallDuration(c.h), c.expected, 1e-6f) << c.h;
    }
}

// sinDuration is twice the fall from the apex; the hit height only decides where in that arc the
// shot enters. A hit at 1.0 with apex 1.9 has fall times of 0.83 and 0.57 s, so tFall is 1.40 of
// 1.66 s and the shot enters at fraction 0.16. A serve, or a hit at or above the apex, enters at
// the apex, fraction 0.5.
TEST(BallFlightTest, HalfArcOrFullArcByTypeAndHitHeight) {
    auto fall = [](float h) { return h <= 0 ? 0.0f : std::sqrt(2.0f * h / 5.5f); };
    struct Case {
        const char* name;
        float hitY, apex;
        BallType type;
        float serveStart, tFall, startFraction;  // simulationStart / sinDuration
    } cases[] = {
        {"serve", 2.6f, 2.6f, BallType::SERVE, 0.5f, fall(2.6f), 0.5f},
        {"serve below apex", 1.0f, 2.6f, BallType::SERVE, 0.5f, fall(2.6f), 0.5f},
        {"rally from 1.0 to 1.9", 1.0f, 1.9f, BallType::FOREHAND, 1.0f, fall(1.9f) + fall(0.9f),
         1.0f - (fall(1.9f) + fall(0.9f)) / (2 * fall(1.9f))},
        {"rally above apex", 2.0f, 1.9f, BallType::FOREHAND, 0.5f, fall(1.9f), 0.5f},
        {"smash above apex", 2.5f, 2.0f, BallType::SMATCH, 1.0f, fall(2.0f), 0.5f},
        {"smash below apex", 1.0f, 1.5f, BallType::SMATCH, 1.0f, fall(1.5f) + fall(0.5f),
         1.0f - (fall(1.5f) + fall(0.5f)) / (2 * fall(1.5f))},
    };
    for (const auto& c : cases) {
        BallFlight f;
        f.SetupShot({0, c.hitY, -10}, {1, 0, 6}, c.apex, c.type, {}, 1.0f);
        EXPECT_FLOAT_EQ(f.gravityCoef, 1.1f) << c.name;
        EXPECT_FLOAT_EQ(f.serveStart, c.serveStart) << c.name;
        EXPECT_NEAR(f.tFall, c.tFall, 1e-5f) << c.name;
        EXPECT_NEAR(f.sinDuration, 2 * fall(c.apex), 1e-5f) << c.name;
        EXPECT_NEAR(f.simulationStart / f.sinDuration, c.startFraction, 1e-4f) << c.name;
        EXPECT_FLOAT_EQ(f.shotDuration, f.simulationStart) << c.name;
        EXPECT_NEAR(f.shotSpeed, f.distance / c.tFall, 1e-4f) << c.name;
        EXPECT_TRUE(f.playerShot) << c.name;  // toward +z
    }
}

// Flies one arc frame by frame; returns the seconds until the landing is due.
float FlyArc(BallFlight& f, glm::vec3& pos, std::vector<float>* heights = nullptr) {
    float t = 0.0f;
    // The frame limit, about 16.7 s, ends the loop if no landing ever comes due.
    for (int i = 0; i < 1000 && !f.LandingDue(); ++i) {
        // The position is taken before the clock moves on, so the first height belongs to the
        // moment of the hit. The test advances shotDuration itself.
        pos = f.SimulateNewPos(pos, kDt);
        if (heights) heights->push_back(pos.y);
        f.shotDuration += kDt;
        t += kDt;
    }
    return t;
}

TEST(BallFlightTest, ServeStartsAtItsApexAndFallsForTFall) {
    BallFlight f;
    const glm::vec3 hit{2, 2.6f, -12}, target{-1, 0, 4};
    f.SetupShot(hit, target, 2.6f, BallType::SERVE, {}, 1.0f);
    glm::vec3 pos = hit;
    std::vector<float> heights;
    const float t = FlyArc(f, pos, &heights);
    EXPECT_NEAR(t, f.tFall, kDt);
    EXPECT_NEAR(heights.front(), 2.6f, 1e-5f);
    EXPECT_TRUE(std::is_sorted(heights.rbegin(), heights.rend()));  // only falls
    EXPECT_NEAR(pos.x, target.x, 0.2f);
    // The ball covers 16 units of z in 0.97 s, about 0.27 a frame, but only 3 of x, so z gets the
    // wider tolerance.
    EXPECT_NEAR(pos.z, target.z, 0.6f);
    EXPECT_LT(pos.y, 0.2f);
}

TEST(BallFlightTest, RallyShotBelowItsApexRisesThenFalls) {
    BallFlight f;
    f.SetupShot({0, 1.0f, 10}, {0, 0, -8}, 1.9f, BallType::FOREHAND, {}, 1.0f);
    EXPECT_FALSE(f.playerShot);
    glm::vec3 pos{0, 1.0f, 10};
    std::vector<float> heights;
    const float t = FlyArc(f, pos, &heights);
    EXPECT_NEAR(t, f.tFall, kDt);
    EXPECT_LT(heights.front(), 1.9f);
    const auto top = std::max_element(heights.begin(), heights.end());
    EXPECT_NEAR(*top, 1.9f, 0.01f);
    EXPECT_GT(top - heights.begin(), 5);
}

TEST(BallFlightTest, BounceGivesTheSameDurationAtEightyPercent) {
    BallFlight f;
    f.SetupShot({0, 1.0f, -10}, {0, 0, 6}, 1.9f, BallType::FOREHAND, {}, 1.0f);
    glm::vec3 pos{0, 1.0f, -10};
    FlyArc(f, pos);
    const float duration = f.sinDuration;
    const glm::vec3 landing = f.targetPos;
    f.Bounce();
    EXPECT_FLOAT_EQ(f.sinMax, 1.9f * 0.8f);
    EXPECT_FLOAT_EQ(f.sinDuration, duration);
    EXPECT_EQ(f.startPos, landing);
    EXPECT_GT(f.targetPos.z, landing.z);  // further along the shot
    EXPECT_LT(f.shotDuration, kDt);       // the overshoot of the first arc
    // The time by which the first arc ran over is carried into the second, which is shorter by
    // that much.
    EXPECT_FLOAT_EQ(f.simulationStart, f.shotDuration);
    std::vector<float> heights;
    const float t = FlyArc(f, pos, &heights);
    EXPECT_NEAR(t, duration - f.simulationStart, kDt);
    EXPECT_NEAR(*std::max_element(heights.begin(), heights.end()), 1.52f, 0.01f);
}

TEST(BallFlightTest, TossIsFreeFlightUnderGravity) {
    BallFlight f;
    f.SetupThrow(5.0f);
    EXPECT_EQ(f.ballType, BallType::THROW);
    EXPECT_FLOAT_EQ(f.throwSpeed, 1.962f * 5.0f);
    EXPECT_FALSE(f.InArcMode());
    glm::vec3 pos{0, 1.5f, -12};
    float t = 0;
    // The toss runs on its own velocity, so no shot clock is advanced here. Starting at 5 under
    // gravity 5 it climbs for 5 / 5 = 1 s and 5 * 5 / (2 * 5) = 2.5 units.
    while (f.velocityVector.y > 0) {
        pos = f.SimulateNewPos(pos, kDt);
        t += kDt;
    }
    EXPECT_NEAR(t, 1.0f, kDt);  // 5 up at gravity 5
    EXPECT_NEAR(pos.y, 1.5f + 2.5f, 0.05f);
    EXPECT_FLOAT_EQ(pos.x, 0.0f);
    EXPECT_FALSE(f.LandingDue());  // the toss never lands as an arc
}

// The rows for courts 0 and 1 fit 15 * speed - 90, so 20 shows 210 and 30 shows 360; courts 2 and
// 3 show about 0.62 of that, 130 and 223.
TEST(BallFlightTest, DisplayedServeSpeed) {
    struct Case {
        float shotSpeed;
        int court, shown;
    } cases[] = {{20, 0, 210}, {20, 1, 210}, {20, 2, 130}, {20, 3, 130},
                 {18, 0, 180}, {30, 0, 360}, {30, 3, 223}};
    for (const auto& c : cases)
        EXPECT_EQ(BallFlight::ServeSpeedDisplay(c.shotSpeed, c.court), c.shown)
            << c.shotSpeed << " on court " << c.court;
}

TEST(BallFlightTest, ShotLineCrossing) {
    BallFlight f;
    f.SetupShot({0, 1, -10}, {4, 0, 10}, 1.9f, BallType::FOREHAND, {}, 1.0f);
    // The line runs through the given point along the shot, which moves 4 in x over 20 in z. From
    // x = 2 at z = 0, ten units on give 2 + 10 * 0.2 = 4; the height 1.3 is dropped.
    const glm::vec3 p = f.IntersectionOnLineZ({2, 1.3f, 0}, 10.0f);
    EXPECT_NEAR(p.x, 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 10.0f);
}

// The rectangle starts at x = -4, z = 0 and is 8 by 6.4, so x = 4 and z = 6.4 are already out.
// Nothing is flown: the verdict comes from the target.
TEST(BallFlightTest, LandingInsideUsesInclusiveLowerAndExclusiveUpperEdges) {
    struct Case {
        glm::vec3 target;
        bool in;
    } cases[] = {
        {{-4, 0, 0}, true}, {{0, 0, 6.4f}, false}, {{4, 0, 3}, false}, {{3.99f, 0, 6.39f}, true}};
    for (const auto& c : cases) {
        BallFlight f;
        f.SetupShot({0, 2.6f, -12}, c.target, 2.6f, BallType::SERVE, {-4, 0, 8, 6.4f}, 1.0f);
        EXPECT_EQ(f.LandedIn(), c.in) << c.target.x << "," << c.target.z;
    }
}

// The points lie a hundredth of the arc apart: 0.5 to 0.99 makes 50, with the landing at 1.0 left
// out.
TEST(BallFlightTest, PreviewCoversTheRestOfTheArc) {
    BallFlight f;
    f.SetupShot({0, 2.6f, -12}, {0, 0, 4}, 2.6f, BallType::SERVE, {}, 1.0f);
    int n = 0;
    float firstHeight = -1, lastFraction = 0;
    f.ForEachPreviewPoint([&](const BallFlight::PreviewPoint& p) {
        if (n++ == 0) firstHeight = p.position.y;
        lastFraction = p.fraction;
    });
    EXPECT_EQ(n, 50);  // entered at the apex: half the arc is left
    EXPECT_NEAR(firstHeight, 2.6f, 1e-5f);
    EXPECT_FLOAT_EQ(lastFraction, 0.99f);
}

}  // namespace
}  // namespace sk
