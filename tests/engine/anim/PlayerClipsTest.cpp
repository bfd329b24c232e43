// The clip timings in resources/animation: every shot the players can pick opens its hit
// window at its contact frame, where the figure's contact pose is, the
// serve tosses and strikes at sensible moments, and the officials' controllers load.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace sk {
namespace {

// The players' shot tables: phase, contact time (seconds of clip), layer.
struct ShotAnimEntry {
    int phase;
    float duration;
    int layer;
};
constexpr ShotAnimEntry kShots[] = {
    {88500, 2.16f, 0}, {88501, 0.9f, 0}, {88501, 0.94f, 1}, {88600, 2.62f, 0},
    {88601, 1.55f, 0}, {88602, 1.1f, 0}, {88602, 1.14f, 1},
};
constexpr float kFrame = 1.2f / 60.0f;  // one frame of match time at the default time scale

class PlayerClipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        anim = &engine.CreateObject("player").AddComponent<Animator>("animation/player");
        ASSERT_TRUE(anim->controller());
        anim->RegisterEvent("EnableShotPossible",
                            [this](const AnimEvent&) { shotPossible = true; });
        anim->RegisterEvent("DisableShotPossible",
                            [this](const AnimEvent&) { shotPossible = false; });
    }
    const AnimStateDef* StateFor(int phase, int layer) const {
        const AnimLayerDef& l = anim->controller()->layers.at(layer);
        int i = l.FindPhase(phase);
        return i < 0 ? nullptr : &l.states[i];
    }

    Engine engine;
    Animator* anim = nullptr;
    bool shotPossible = false;
};

TEST_F(PlayerClipsTest, HitWindowOpensAtTheContactFrame) {
    // The swing starts with the ball t0 seconds away and plays at D / t0; the player keeps
    // it on the ball from then on. The window must open in the frame the contact is due and
    // stay open a while for a player still short of its spot; the figure places its contact
    // pose midway by (open + close) / 2.3, which must land on D too.
    const float starts[] = {1.0f, 0.5f, 0.1f};  // t0 as a share of D
    for (const ShotAnimEntry& e : kShots) {
        const AnimStateDef* s = StateFor(e.phase, e.layer);
        ASSERT_TRUE(s) << e.phase << " on layer " << e.layer;
        EXPECT_EQ(s->speedParam, "ShotSpeedMultiplier") << s->name;
        EXPECT_GE(s->handBack, e.duration) << s->name << ": feet freed before the contact";
        float open = -1.0f, close = -1.0f;
        for (const AnimEventDef& ev : s->events) {
            if (ev.name == "EnableShotPossible") open = ev.normalizedTime * s->length;
            if (ev.name == "DisableShotPossible") close = ev.normalizedTime * s->length;
        }
        EXPECT_NEAR((open + close) / 2.3f, e.duration, 0.01f) << s->name;
        for (float share : starts) {
            const float t0 = share * e.duration;
            anim->SetFloat("ShotSpeedMultiplier", e.duration / t0);
            shotPossible = false;
            ASSERT_TRUE(anim->Play(s->name, e.layer));
            float opened = -1.0f, closed = -1.0f;
            for (float t = kFrame; t <= 2.0f * t0 + kFrame; t += kFrame) {
                anim->Advance(kFrame);
                if (shotPossible && opened < 0.0f) opened = t;
                if (!shotPossible && opened >= 0.0f && closed < 0.0f) closed = t;
            }
            EXPECT_NEAR(opened, t0, kFrame) << s->name << " layer " << e.layer << ", " << t0;
            EXPECT_GE(closed - opened, 0.25f * t0 - kFrame) << s->name << " layer " << e.layer;
        }
    }
}

TEST_F(PlayerClipsTest, ClosingEventSurvivesAnInterruptedSwing) {
    for (const ShotAnimEntry& e : kShots) {
        const AnimStateDef* s = StateFor(e.phase, e.layer);
        ASSERT_TRUE(s);
        anim->SetFloat("ShotSpeedMultiplier", 1.0f);
        anim->Play(s->name, e.layer);
        anim->Advance(e.duration);
        ASSERT_TRUE(shotPossible) << s->name;
        anim->Play(e.layer == 0 ? "Locomotion" : "Empty", e.layer);
        EXPECT_FALSE(shotPossible) << s->name;
    }
}

TEST_F(PlayerClipsTest, ServeTossesAndStrikesAroundTheTopOfTheToss) {
    float throwAt = -1.0f, serveAt = -1.0f, elevation = 0.0f, t = 0.0f;
    anim->RegisterEvent("BallThrow", [&](const AnimEvent& ev) {
        throwAt = t;
        elevation = ev.floatParameter;
    });
    anim->RegisterEvent("BallServe", [&](const AnimEvent&) { serveAt = t; });
    const AnimStateDef* stance = StateFor(88700, 0);
    ASSERT_TRUE(stance);
    EXPECT_TRUE(stance->loop);
    const AnimStateDef* serve = StateFor(88710, 0);
    ASSERT_TRUE(serve);
    anim->SetFloat("ShotSpeedMultiplier", 30.0f);  // a rally multiplier must not rush the toss
    anim->Play(serve->name, 0);
    for (; t < 3.0f; t += kFrame) anim->Advance(kFrame);
    ASSERT_GT(throwAt, 0.0f);
    ASSERT_GT(serveAt, throwAt);
    EXPECT_GE(serve->handBack, serveAt - kFrame);
    // Free flight under gravity 5 from the hand: past the top, not yet fallen far.
    float flight = serveAt - throwAt;
    float vy = elevation - 5.0f * flight;
    float rise = elevation * flight - 2.5f * flight * flight;
    EXPECT_LT(vy, 0.0f);
    EXPECT_GT(rise, 1.2f);
    // The latest touch grades 1 − |vy| / (1.962 × elevation): the serve still lands deep.
    EXPECT_GT(1.0f - std::fabs(vy) / (1.962f * elevation), 0.75f);
}

TEST(OfficialsClipsTest, ControllersLoadWithTheParametersTheCourtDrives) {
    Engine engine;
    struct Case {
        const char* path;
        std::vector<std::string> params;
    };
    const Case cases[] = {
        {"animation/linesman", {"State", "AnimSpeed", "Mirror"}},
        {"animation/umpire", {"speak"}},
        {"animation/ballboy", {"headDown"}},
        {"animation/loading_ball", {}},
    };
    for (const Case& c : cases) {
        auto& a = engine.CreateObject(c.path).AddComponent<Animator>(c.path);
        ASSERT_TRUE(a.controller()) << c.path;
        for (auto& p : c.params) EXPECT_TRUE(a.HasParameter(p)) << c.path << " " << p;
    }
}

TEST(OfficialsClipsTest, LineJudgeSignalsAndReturnsToFocus) {
    Engine engine;
    auto& a = engine.CreateObject("judge").AddComponent<Animator>("animation/linesman");
    const std::pair<int, const char*> steps[] = {{20, "Focus"}, {40, "Out"},  {20, "Focus"},
                                                 {30, "In"},    {0, "Stand"}, {10, "HalfStand"}};
    for (auto [state, name] : steps) {
        a.SetFloat("AnimSpeed", 1.1f);
        a.SetInteger("State", state);
        a.Advance(1.0f);
        EXPECT_EQ(a.GetCurrentStateInfo(0).name, name) << state;
    }
    a.SetBool("Mirror", true);
    EXPECT_TRUE(a.GetPose().layers.at(0).mirror);

    auto& umpire = engine.CreateObject("umpire").AddComponent<Animator>("animation/umpire");
    umpire.SetBool("speak", true);
    umpire.Advance(0.1f);
    EXPECT_EQ(umpire.GetCurrentStateInfo(0).name, "Speak");
    umpire.SetBool("speak", false);
    umpire.Advance(0.1f);
    EXPECT_EQ(umpire.GetCurrentStateInfo(0).name, "Sit");
}

}  // namespace
}  // namespace sk
