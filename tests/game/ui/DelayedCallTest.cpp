// Delayed calls outlive their caller and wait in game time.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/ui/DelayedCall.h"

namespace sk {
namespace {

// Checks that delayed calls fire once, in due order, counting only game time. Callbacks capture
// test locals by reference, so the engine is stepped past their due times before those locals go
// out of scope.
struct DelayedCallTest : ::testing::Test {
    Engine engine;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1 / 60.f);
    }
};

TEST_F(DelayedCallTest, RunsOnceAfterOneGameSecondEvenWhenTheCallerIsGone) {
    GameObject& screen = engine.CreateObject("screen");
    int calls = 0;
    DelayedCall::Call([&] { ++calls; }, 1.0f);
    engine.Destroy(&screen);
    Frames(30);
    EXPECT_EQ(calls, 0);
    engine.time.timeScale = 0.0f;  // a paused match holds the call
    Frames(120);
    EXPECT_EQ(calls, 0);
    engine.time.timeScale = 1.0f;
    // The paused frames add nothing, so 30 + 31 = 61 frames, just over one second of game time,
    // have counted.
    Frames(31);
    EXPECT_EQ(calls, 1);
    Frames(120);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, SeveralCallsShareOneHiddenHost) {
    std::vector<int> order;
    DelayedCall::Call([&] { order.push_back(2); }, 0.5f);
    DelayedCall::Call([&] { order.push_back(1); }, 0.25f);
    Frames(40);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    int hosts = 0;
    // Each comparison adds 0 or 1, which counts the matching root objects.
    for (auto& r : engine.roots()) hosts += r->name == "DelayedCall";
    EXPECT_EQ(hosts, 1);
}

}  // namespace
}  // namespace sk
