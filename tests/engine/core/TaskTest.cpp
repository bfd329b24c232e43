// Timed sequences: clocks, nesting, cancellation with the owner.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace sk {
namespace {

class Runner : public Component {
public:
    int steps = 0;
    bool finished = false;

    Task GameWait(double s) {
        ++steps;
        co_await Seconds(s);
        ++steps;
        finished = true;
    }
    Task RealWait(double s) {
        co_await RealSeconds(s);
        finished = true;
    }
    Task Inner() {
        co_await Seconds(0.5);
        steps += 10;
    }
    Task Outer() {
        co_await Inner();
        steps += 1;
        co_await NextFrame();
        finished = true;
    }
    Task HideSelf() {
        ++steps;
        gameObject().SetActive(false);  // ends this sequence at its next wait
        ++steps;                        // the rest of this step still runs
        co_await NextFrame();
        ++steps;
    }
    Task Forever() {
        while (true) {
            co_await NextFrame();
            ++steps;
        }
    }
};

struct TaskTest : ::testing::Test {
    Engine engine;
    Runner& runner = engine.CreateObject("r").AddComponent<Runner>();
    void Frames(int n, float dt = 1 / 60.f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};

TEST_F(TaskTest, GameSecondsFollowTimeScale) {
    runner.StartCoroutine(runner.GameWait(1.0));
    EXPECT_EQ(runner.steps, 1);  // ran at once up to its first wait
    engine.time.timeScale = 0.0f;
    Frames(600);
    EXPECT_FALSE(runner.finished);  // stopped time never ends a game wait
    engine.time.timeScale = 0.5f;   // slow motion: a game second takes two real ones
    Frames(110);
    EXPECT_FALSE(runner.finished);
    Frames(12);
    EXPECT_TRUE(runner.finished);
}

TEST_F(TaskTest, RealSecondsIgnoreTimeScale) {
    engine.time.timeScale = 0.0f;
    runner.StartCoroutine(runner.RealWait(0.5));
    Frames(29);
    EXPECT_FALSE(runner.finished);
    Frames(2);
    EXPECT_TRUE(runner.finished);
}

TEST_F(TaskTest, AwaitingAnotherSequenceRunsItToItsEnd) {
    TaskHandle h = runner.StartCoroutine(runner.Outer());
    EXPECT_TRUE(h.running());
    Frames(29);
    EXPECT_EQ(runner.steps, 0);
    Frames(1);  // 0.5 s: the inner one ends and the outer goes on in the same frame
    EXPECT_EQ(runner.steps, 11);
    EXPECT_FALSE(runner.finished);
    Frames(1);
    EXPECT_TRUE(runner.finished);
    EXPECT_FALSE(h.running());
}

TEST_F(TaskTest, StoppedOrOwnerGoneEndsTheSequence) {
    TaskHandle h = runner.StartCoroutine(runner.Forever());
    Frames(3);
    EXPECT_EQ(runner.steps, 3);
    h.Stop();
    Frames(3);
    EXPECT_EQ(runner.steps, 3);

    runner.StartCoroutine(runner.Forever());
    Frames(2);
    int before = runner.steps;
    runner.gameObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(runner.steps, before);
    runner.gameObject().SetActive(true);  // coming back does not restart it
    Frames(3);
    EXPECT_EQ(runner.steps, before);
    EXPECT_EQ(engine.scheduler().size(), 0u);
}

TEST_F(TaskTest, SequenceThatHidesItsOwnObjectFinishesItsStepOnly) {
    runner.StartCoroutine(runner.HideSelf());
    EXPECT_EQ(runner.steps, 2);
    Frames(5);
    EXPECT_EQ(runner.steps, 2);
    EXPECT_EQ(engine.scheduler().size(), 0u);
}

TEST_F(TaskTest, DestroyedOwnerNeverResumesAndHandleStaysSafe) {
    TaskHandle h = runner.StartCoroutine(runner.GameWait(0.1));
    engine.Destroy(&runner.gameObject());
    Frames(30);
    EXPECT_FALSE(h.running());
    h.Stop();  // harmless after the end
}

TEST_F(TaskTest, InactiveComponentCannotStartASequence) {
    runner.gameObject().SetActive(false);
    TaskHandle h = runner.StartCoroutine(runner.Forever());
    EXPECT_FALSE(h.running());
    EXPECT_EQ(engine.scheduler().size(), 0u);
}

}  // namespace
}  // namespace sk

namespace sk {
namespace {

class Holder : public Component {
public:
    Task WaitOn(std::shared_ptr<int> flag) {
        int* value = flag.get();  // the sequence's own copy keeps it alive
        co_await Until([value] { return *value > 0; });
        ++done;
    }
    Task AlreadyTrue() {
        co_await Until([this] { return done >= 0; });
        ++done;
    }
    int done = 0;
};

// A sequence waiting on a predicate keeps what it owns exactly once, and lets it go at its end.
TEST(TaskUntilTest, PredicateWaitsAndReleasesWhatTheSequenceOwns) {
    Engine engine;
    Holder& h = engine.CreateObject("h").AddComponent<Holder>();
    auto flag = std::make_shared<int>(0);
    h.StartCoroutine(h.WaitOn(flag));
    h.StartCoroutine(h.AlreadyTrue());
    EXPECT_EQ(h.done, 1);
    EXPECT_EQ(flag.use_count(), 2);  // ours and the waiting sequence's
    *flag = 1;
    engine.Step(1 / 60.f);
    EXPECT_EQ(h.done, 2);
    EXPECT_EQ(flag.use_count(), 1);
}

}  // namespace
}  // namespace sk
