// The built-in player: its aim solves the rally aim backwards, and on a small court it
// serves and returns through the input alone, well at its best and erratically when wild. In
// the real match root it plays the drills to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/EventSystem.h"
#include "engine/ui2d/Sprite2D.h"
#include "game/match/Autoplay.h"
#include "game/match/MatchAutomation.h"
#include "game/templates/MatchTemplates.h"
#include "game/templates/StateScenes.h"
#include "tests/game/actors/PlayerTestFixture.h"
#include "tests/game/match/HeadlessGame.h"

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

TEST(AutoplayAim, PassesAVolleyerOnTheSideItCannotReach) {
    const CourtRect R = Court::Rects()[GameController::RECT_PLAYER];
    const glm::vec2 screen{1920.0f, 1080.0f};
    const float reach = 0.5f * R.width - 0.05f;
    struct Case {
        float standX, otherX, margin;
        bool left;  // the side it must pick
    };
    // The volleyer on one side: the other line; worn out (a negative margin): as wide as the
    // drag goes on that side, out or not.
    for (Case c : {Case{0.0f, 2.5f, 0.5f, true}, Case{0.0f, -2.5f, 0.5f, false},
                   Case{2.0f, 3.5f, 0.0f, true}, Case{-2.0f, -3.5f, -R.width, false},
                   Case{3.0f, 4.5f, -R.width, true}}) {
        SCOPED_TRACE(testing::Message() << c.standX << " against " << c.otherX);
        const glm::vec3 me{c.standX, 0.0f, -12.0f}, other{c.otherX, 0.0f, 1.0f};
        const glm::vec2 t =
            Autoplay::PassingTarget(me, c.standX, other, R, screen, c.margin, 1.9f, 6.0f);
        EXPECT_EQ(t.x < c.standX, c.left);
        EXPECT_LE(std::abs(t.x - c.standX), reach + 1e-4f);  // a drag can put it there
        if (c.margin >= 0.0f) {
            const float line = c.left ? R.xMin() + c.margin : R.xMax() - c.margin;
            EXPECT_NEAR(t.x, std::clamp(line, c.standX - reach, c.standX + reach), 1e-4f);
        } else {
            EXPECT_NEAR(std::abs(t.x - c.standX), reach, 1e-4f);
        }
        EXPECT_GT(t.y, R.y + 0.3f * R.height);  // past the volleyer, inside the depth
        EXPECT_LT(t.y, R.y + R.height);
    }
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

// A drill in the real match root, from the menu, played by the built-in player.
struct Drill {
    int type;
    int level;
    float skill;
    std::uint64_t seed;
};

struct DrillRun {
    bool completed = false;
    double seconds = 0.0;  // game time to the completion panel
    int stat = -1;         // the drill's stat afterwards
    int aimDrags = 0;
    int letGo = 0;
    float worstForecast = 0.0f;  // moving target: how far its forecast position was off
    int forecasts = 0;
};

DrillRun PlayDrill(const Drill& d) {
    constexpr float kDrillStep = 1.0f / 60.0f;
    constexpr double kLimit = 400.0;  // game seconds
    DrillRun out;
    EngineConfig config;
    config.seed = d.seed;
    Engine engine(std::move(config));
    BootHeadlessGame(engine, kDrillStep);
    CommonScript* cmn = CommonScript::i();
    if (!cmn) return out;
    cmn->player.stats.resize(4, 0);
    cmn->player.stats[static_cast<std::size_t>(d.type)] = d.level;
    Autoplay::Enable(engine, true, d.skill, d.seed);
    const std::string error =
        StartMatch(engine, {"training", "type=" + std::to_string(d.type), "tutorial=done"});
    EXPECT_EQ(error, "");
    if (!error.empty()) return out;
    // The moving target's forecast, checked a second later against where its sprite went.
    double forecastAt = -1.0;
    glm::vec3 forecastLeg{0.0f};  // the target's first point: a new target has others
    CourtRect forecast;
    while (engine.time.time < kLimit) {
        engine.Step(kDrillStep);
        GameController* gc = cmn->gameController();
        if (!gc) break;
        const double now = engine.time.time;
        Sprite2D* sprite = gc->trainingTarget.get();
        if (sprite && gc->animatedTarget) {
            const glm::vec3 at = sprite->transform().position();
            const glm::vec3 leg = gc->targetAnimations.empty() ? at : gc->targetAnimations[0];
            if (forecastAt >= 0.0 && now >= forecastAt && forecastLeg == leg) {
                ++out.forecasts;
                out.worstForecast = std::max(
                    out.worstForecast,
                    glm::distance(glm::vec2(forecast.x, forecast.y), glm::vec2(at.x, at.z)));
            }
            if (forecastAt < 0.0 || now >= forecastAt) {
                forecast = Autoplay::DrillTargetAhead(*gc, CourtRect{at.x, at.z, 1.0f, 1.0f}, 1.0f);
                forecastAt = now + 1.0 - 1e-6;
                forecastLeg = leg;
            }
        }
        if (GameObject* panel = gc->trainingCompleted.get(); panel && panel->activeInHierarchy()) {
            out.completed = true;
            break;
        }
    }
    out.seconds = engine.time.time;
    out.stat = cmn->player.stats[static_cast<std::size_t>(d.type)];
    if (Autoplay* a = Autoplay::Live(engine)) {
        out.aimDrags = a->counts.aimDrags;
        out.letGo = a->counts.missedOnPurpose;
    }
    Autoplay::Enable(engine, false);
    return out;
}

TEST(AutoplayDrills, PlaysEveryDrillToItsEnd) {
    Log::SetQuiet(true);
    const int accuracy = CommonScript::TRAINING_ACCURACY, power = CommonScript::TRAINING_POWER,
              endurance = CommonScript::TRAINING_ENDURANCE, speed = CommonScript::TRAINING_SPEED;
    // At its best every target is met: either half, the short ones, the moving ones and the
    // smallest.
    for (const Drill& d :
         {Drill{accuracy, 0, 1.0f, 1}, Drill{accuracy, 1, 1.0f, 2}, Drill{accuracy, 4, 1.0f, 3},
          Drill{power, 4, 1.0f, 4}, Drill{endurance, 0, 1.0f, 5}, Drill{endurance, 3, 1.0f, 6},
          Drill{speed, 4, 1.0f, 7}}) {
        SCOPED_TRACE(testing::Message() << "type " << d.type << " level " << d.level << " skill "
                                        << d.skill << " seed " << d.seed);
        const DrillRun r = PlayDrill(d);
        EXPECT_TRUE(r.completed) << r.aimDrags << " drags, " << r.letGo << " let go";
        EXPECT_EQ(r.stat, d.level + 1);
        EXPECT_LT(r.seconds, 180.0);
        if (d.level == 4 && d.type == accuracy) {
            EXPECT_GT(r.forecasts, 10);
            EXPECT_LT(r.worstForecast, 0.05f);
        }
    }
}

TEST(AutoplayDrills, AWildPlayerKeepsPlayingAfterTheBallsItLetsGo) {
    Log::SetQuiet(true);
    // An unanswered ball leaves the court and the machine's next one starts on the same
    // frame; the player must take it for a new ball or it stops playing.
    int letGo = 0;
    for (const Drill& d : {Drill{CommonScript::TRAINING_ACCURACY, 0, 0.0f, 11},
                           Drill{CommonScript::TRAINING_ENDURANCE, 0, 0.0f, 12},
                           Drill{CommonScript::TRAINING_SPEED, 0, 0.0f, 13}}) {
        SCOPED_TRACE(testing::Message() << "type " << d.type << " seed " << d.seed);
        const DrillRun r = PlayDrill(d);
        EXPECT_TRUE(r.completed) << r.aimDrags << " drags, " << r.letGo << " let go";
        EXPECT_LT(r.seconds, 240.0);
        letGo += r.letGo;
    }
    EXPECT_GT(letGo, 0);
}

}  // namespace
}  // namespace sk::test
