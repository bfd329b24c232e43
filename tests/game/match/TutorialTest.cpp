// The tutorial's hint panel on the real match template: the prompt and the swipe each step
// shows, the hand that keeps demonstrating it on real time while the match is frozen, and the
// first serve held at the top of the toss until the player makes the swipe the panel shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Player.h"
#include "game/localization/LocalizationManager.h"
#include "game/match/Tutorial.h"
#include "game/ui/BetterCG.h"
#include "tests/game/match/GameControllerFixture.h"

namespace sk::test {
namespace {

class TutorialTest : public MatchRootTest {
protected:
    // The first-run match, on its first frame.
    Tutorial& FirstRun(glm::ivec2 screen = {1920, 1080}) {
        Boot(/*tutorialDone=*/false, 1, screen);
        gc = cmn->gameController();
        EXPECT_NE(gc, nullptr);
        Step();
        EXPECT_TRUE(gc->tutorialActive);
        return *gc->tutorial;
    }
    // The match stands still the way the tutorial's hooks stop it.
    void Freeze() {
        gc->paused = true;
        gc->SetTimeScale(0.0f, 0.0f);
    }
    static std::string Text(const char* key) { return LocalizationManager::i().GetText(key); }
    static glm::vec2 Pos(const Image* image) {
        return image->GetComponent<RectTransform>()->anchoredPosition;
    }
    static float TrailLength(const Tutorial& t) {
        return t.trail->GetComponent<RectTransform>()->sizeDelta.y;
    }
    static float TrailDegrees(const Tutorial& t) {
        const glm::quat q = t.trail->transform().localRotation;
        return glm::degrees(2.0f * std::atan2(q.z, q.w));
    }
    // p1 and p2 as offsets from the gesture's centre in units of half the bounds.
    static glm::vec4 Gesture(const Tutorial& t) {
        const glm::vec2 c(t.defaulPos);
        const glm::vec2 a = (t.p1 - c) / t.boundsSize, b = (t.p2 - c) / t.boundsSize;
        return {a.x, a.y, b.x, b.y};
    }
    // A finger put down at a, dragged to b over the frames given, then lifted.
    void Swipe(glm::vec2 a, glm::vec2 b, int frames = 20) {
        Feed([a](Input& in) {
            in.PointerMove(a);
            in.PointerDown(a);
            in.TouchDown(0, a);
        });
        Step();
        for (int k = 1; k <= frames; ++k) {
            const glm::vec2 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(frames));
            Feed([p](Input& in) {
                in.PointerMove(p);
                in.TouchMove(0, p);
            });
            Step();
        }
        Feed([b](Input& in) {
            in.PointerUp(b);
            in.TouchUp(0, b);
        });
        Step();
    }
};

constexpr float kEps = 1e-3f;

TEST_F(TutorialTest, TheFirstShowingAsksToSwipeUpOverTheBounds) {
    Tutorial& t = FirstRun();
    EXPECT_FALSE(t.gameObject().activeSelf());  // the server shows it when ready
    t.ShowPanel(true);
    EXPECT_EQ(t.step, 0);
    EXPECT_EQ(t.txt->text(), Text("TUTORIAL_1"));
    // The gesture's centre is the middle of the bounds, measured from the panel's middle
    // where the hand is anchored; its size half theirs.
    const RectTransform& b = *t.bounds;
    const RectTransform& panel = *t.GetComponent<RectTransform>();
    const glm::vec2 centre =
        (b.CanvasRect().center() - panel.CanvasRect().center()) / panel.canvasScale();
    EXPECT_NEAR(t.defaulPos.x, centre.x, kEps);
    EXPECT_NEAR(t.defaulPos.y, centre.y, kEps);
    EXPECT_FLOAT_EQ(t.boundsSize.x, b.rect().width / 2);
    EXPECT_FLOAT_EQ(t.boundsSize.y, b.rect().height / 2);
    const auto [from, to] = t.ScreenSwipe();
    EXPECT_NEAR(from.x, b.ScreenRect().center().x, 0.01f);
    EXPECT_NEAR(from.y, b.ScreenRect().y, 0.01f);
    EXPECT_NEAR(to.y, b.ScreenRect().y + b.ScreenRect().height, 0.01f);
    const glm::vec4 g = Gesture(t);
    EXPECT_NEAR(g.x, 0, kEps);
    EXPECT_NEAR(g.y, -1, kEps);
    EXPECT_NEAR(g.z, 0, kEps);
    EXPECT_NEAR(g.w, 1, kEps);
    EXPECT_EQ(Pos(t.sprHand.get()), t.p1);
    EXPECT_EQ(Pos(t.ball.get()), t.p1);
    EXPECT_EQ(Pos(t.trail.get()), t.p1);
    EXPECT_FLOAT_EQ(TrailLength(t), 0.0f);
    EXPECT_NEAR(TrailDegrees(t), 0.0f, kEps);  // straight up
}

TEST_F(TutorialTest, EachStepShowsItsPromptAndSwipe) {
    Tutorial& t = FirstRun();
    Log::ClearRecent();
    struct Prompt {
        int step;  // the step that brings it
        const char* text;
        glm::vec4 gesture;  // p1 → p2 in units of half the bounds
        float trailDegrees;
    };
    const glm::vec4 up{0, -1, 0, 1}, down{0, 1, 0, -1}, upLeft{1, -1, -1, 1};
    t.ShowPanel(true);  // created on its first showing
    t.ShowPanel(false);
    const float s = t.boundsSize.y / t.boundsSize.x;
    const float diagonal = glm::degrees(std::atan2(s, -1.0f)) - 90.0f;
    // Only these steps change the prompt; every other one keeps the last.
    const Prompt changes[] = {{1, "TUTORIAL_2", upLeft, diagonal},
                              {5, "TUTORIAL_3", up, 0.0f},
                              {10, "TUTORIAL_4", down, -180.0f},
                              {13, "TUTORIAL_5", down, -180.0f},
                              {17, "TUTORIAL_3", upLeft, diagonal}};
    Prompt e{0, "TUTORIAL_1", up, 0.0f};
    for (int step = 1; step <= 20; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        t.animDir = -1;
        t.animDuration = 0.7f;
        t.NextStep();
        EXPECT_EQ(t.step, step);
        EXPECT_FLOAT_EQ(t.animDuration, 0.0f);
        EXPECT_EQ(t.animDir, 1);
        for (const Prompt& c : changes)
            if (c.step == step) e = c;
        EXPECT_EQ(t.txt->text(), Text(e.text));
        const glm::vec4 g = Gesture(t);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(g[k], e.gesture[k], kEps);
        t.ShowPanel(true);  // the hand starts over, the trail turned along the new swipe
        EXPECT_EQ(Pos(t.sprHand.get()), t.p1);
        EXPECT_NEAR(TrailDegrees(t), e.trailDegrees, 0.01f);
        t.ShowPanel(false);
    }
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(Log::Contains("analytics TutorialStep" + std::to_string(k) + "Completed"));
}

// Copying the hand does what the prompt asks, whatever the screen's shape: the swipe it shows
// is long enough, and straight enough, for the check of its own step.
TEST_F(TutorialTest, TheHandsSwipePassesItsOwnCheckAtEveryAspect) {
    for (const glm::ivec2 screen :
         {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}, glm::ivec2{2400, 1080},
          glm::ivec2{1080, 2400}, glm::ivec2{1024, 768}, glm::ivec2{768, 1024}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Tutorial& t = FirstRun(screen);
        const glm::vec2 size(screen);
        for (int step = 0; step <= 18; ++step) {
            if (step > 0) t.NextStep();
            t.ShowPanel(true);
            const auto [from, to] = t.ScreenSwipe();
            const glm::vec2 g = (to - from) / size;
            for (const glm::vec2 p : {from, to}) {  // on the screen, clear of its edges
                EXPECT_GT(glm::min(p.x, p.y), 0.0f);
                EXPECT_LT(p.x, size.x);
                EXPECT_LT(p.y, size.y);
            }
            if (step == 0) {
                EXPECT_GT(g.y, 0.25f * 1.2f) << "the serve's swipe up";
            }
            if (step == 1 || step == 6 || step == 10 || step == 15 || step == 18) {
                EXPECT_TRUE(Player::TutorialGestureAnswers(step, g)) << "step " << step;
                // With room for a hand that copies it a little short.
                EXPECT_TRUE(Player::TutorialGestureAnswers(step, g * 0.85f)) << "step " << step;
            }
            t.ShowPanel(false);
        }
    }
}

// In portrait the first serve's prompt is answered by doing what the hand does.
TEST_F(TutorialTest, CopyingTheHandInPortraitServes) {
    Tutorial& t = FirstRun({720, 1280});
    RunIntro();
    ASSERT_TRUE(RunUntil([&] { return t.gameObject().activeSelf(); }, 10.0));
    auto [from, to] = t.ScreenSwipe();
    Swipe(from, to);
    ASSERT_TRUE(RunUntil([&] { return t.step == 1; }, 5.0));
    Step();
    ASSERT_TRUE(t.gameObject().activeSelf());
    std::tie(from, to) = t.ScreenSwipe();
    Swipe(from, to);
    EXPECT_EQ(t.step, 2);
    EXPECT_FALSE(gc->paused);
}

TEST_F(TutorialTest, TheHandKeepsSwipingOnRealTimeWhileTheMatchIsFrozen) {
    Tutorial& t = FirstRun();
    Freeze();
    t.ShowPanel(true);
    BetterCG& ballAlpha = *t.ballAlpha;
    BetterCG& trailAlpha = *t.trail->GetComponent<BetterCG>();
    const glm::vec2 p1 = t.p1, p2 = t.p2;
    const float full = glm::distance(p1, p2);

    StepSeconds(0.5);  // half way up, pressed down
    EXPECT_EQ(engine->time.timeScale, 0.0f);
    EXPECT_NEAR(t.animDuration, 0.5f, kEps);
    const glm::vec2 half = p1 + (p2 - p1) * 0.5f;
    EXPECT_NEAR(Pos(t.sprHand.get()).y, half.y, 0.1f);
    EXPECT_EQ(Pos(t.ball.get()), Pos(t.sprHand.get()));  // the ball rides with the hand
    EXPECT_NEAR(TrailLength(t), 0.5f * full, 0.1f);
    EXPECT_NEAR(t.sprHand->transform().localScale.x, 1.0f, kEps);

    StepSeconds(0.7);  // past the top: the hand lifts and goes back, the ball fades out
    EXPECT_EQ(t.animDir, -1);
    EXPECT_NEAR(t.sprHand->transform().localScale.x, 1.22f, 0.01f);
    EXPECT_NEAR(ballAlpha.alpha(), 0.0f, kEps);
    EXPECT_NEAR(trailAlpha.alpha(), 0.0f, kEps);
    const float top = t.animDuration;
    StepSeconds(0.25);  // back at twice the speed
    EXPECT_NEAR(top - t.animDuration, 0.5f, kEps);

    StepSeconds(0.3);  // home again: the next swipe starts with the ball back
    EXPECT_EQ(t.animDir, 1);
    StepSeconds(0.2);
    EXPECT_NEAR(ballAlpha.alpha(), 1.0f, kEps);
    EXPECT_NEAR(trailAlpha.alpha(), 1.0f, kEps);
}

TEST_F(TutorialTest, EveryShowingStartsTheHandFromTheBeginning) {
    Tutorial& t = FirstRun();
    Freeze();
    t.ShowPanel(true);
    StepSeconds(0.4);
    ASSERT_GT(t.animDuration, 0.3f);
    t.ShowPanel(true);  // asked again while up
    EXPECT_FLOAT_EQ(t.animDuration, 0.0f);
    EXPECT_EQ(Pos(t.sprHand.get()), t.p1);

    StepSeconds(0.4);
    t.ShowPanel(false);
    const float hiddenAt = t.animDuration;
    StepSeconds(0.5);  // a hidden panel does not animate
    EXPECT_FLOAT_EQ(t.animDuration, hiddenAt);
    t.ShowPanel(true);
    EXPECT_FLOAT_EQ(t.animDuration, 0.0f);
    EXPECT_FLOAT_EQ(TrailLength(t), 0.0f);
}

TEST_F(TutorialTest, TheFirstServeWaitsAtTheTopOfTheTossForTheDiagonalSwipe) {
    Tutorial& t = FirstRun();
    RunIntro();
    ASSERT_TRUE(RunUntil([&] { return t.gameObject().activeSelf(); }, 10.0));
    EXPECT_EQ(t.step, 0);
    EXPECT_EQ(t.txt->text(), Text("TUTORIAL_1"));

    Swipe({960, 300}, {960, 800});  // up: the toss starts and the prompt goes
    EXPECT_FALSE(t.gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return t.step == 1; }, 5.0));
    Step();
    EXPECT_TRUE(gc->paused);
    EXPECT_EQ(engine->time.timeScale, 0.0f);
    EXPECT_TRUE(t.gameObject().activeSelf());
    EXPECT_EQ(t.txt->text(), Text("TUTORIAL_2"));
    const glm::vec3 top = gc->ball->transform().position();

    Swipe({960, 300}, {960, 900});   // straight up is not what it asks for
    Swipe({1200, 600}, {600, 600});  // nor is a level swipe to the left
    StepSeconds(1.0);
    EXPECT_EQ(t.step, 1);
    EXPECT_TRUE(gc->paused);
    EXPECT_EQ(gc->ball->transform().position(), top);  // the ball hangs at the top

    Swipe({1200, 300}, {600, 900});  // up and to the left
    EXPECT_EQ(t.step, 2);
    EXPECT_FALSE(gc->paused);
    EXPECT_FALSE(t.gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return t.step == 3; }, 5.0));  // the serve is hit
    EXPECT_EQ(gc->ball->ballType, BallType::SERVE);
    EXPECT_GT(gc->ball->targetPos.z, 0.0f);
}

// The pause button shows in the tutorial, but a tap on it must not pause: resuming would
// let the frozen match run on before the player made the swipe the panel asks for.
TEST_F(TutorialTest, ThePauseButtonDoesNotBreakTheFreeze) {
    Tutorial& t = FirstRun();
    RunIntro();
    ASSERT_TRUE(RunUntil([&] { return t.gameObject().activeSelf(); }, 10.0));
    Freeze();
    gc->Pause();
    EXPECT_FALSE(gc->pauseMenu->activeSelf());
    gc->Resume();  // what the pause menu's button would do
    EXPECT_TRUE(gc->paused);
    EXPECT_EQ(engine->time.timeScale, 0.0f);
}

}  // namespace
}  // namespace sk::test
