// Animator: events once per pass in order (big steps, loop wraps), transitions on triggers
// and parameters, Play at a normalised time, cross-fades, clip speed, controller faults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace sk {
namespace {

// Loop lasts 1 second, so its event times read the same in seconds and as normalised times. Swing
// lasts 2 seconds, which puts Open, Mid and Close at 0.25, 0.5 and 0.75 of the clip. The tests
// below rely on these lengths, times and flags, so changing one shifts their expected lists and
// numbers.
constexpr const char* kController = R"(
<controller name="test">
  <parameters>
    <trigger name="Hit"/>
    <int name="State" value="0"/>
    <float name="Rate" value="1"/>
  </parameters>
  <layer name="Base" default="Loop">
    <state name="Loop" clip="loop" length="1.0" loop="true">
      <event name="Z" ntime="0"/>
      <event name="A" time="0.2"/>
      <event name="B" time="0.5"/>
      <event name="C" time="0.9"/>
      <transition to="Swing" when="Hit"/>
    </state>
    <state name="Swing" clip="swing" length="2.0" speedParam="Rate">
      <event name="Open" time="0.5"/>
      <event name="Mid" time="1.0" float="4.5" int="7" string="x"/>
      <event name="Close" time="1.5" onExit="true"/>
      <transition to="Loop" exitTime="1" duration="0.2"/>
    </state>
    <state name="Signal" clip="signal" length="0.5"/>
    <any to="Signal" when="State == 30" duration="0.1"/>
  </layer>
</controller>)";

class AnimatorTest : public ::testing::Test {
protected:
    // The fatal assertion on the parse keeps gtest from running the test body with anim still
    // null.
    void SetUp() override {
        std::string error;
        auto ctl = AnimatorController::Parse(kController, "animation/test", &error);
        ASSERT_TRUE(ctl) << error;
        anim = &engine.CreateObject("actor").AddComponent<Animator>();
        anim->SetController(ctl);
        // One handler serves all seven names. It logs the order in fired and copies the whole
        // event into last, so a test can check the arguments after Advance has returned.
        for (const char* name : {"Z", "A", "B", "C", "Open", "Mid", "Close"})
            anim->RegisterEvent(name, [this](const AnimEvent& e) {
                fired.push_back(e.name);
                last = e;
            });
    }
    // During a cross-fade this gives the state being entered, not the one fading out.
    std::string Current() const { return anim->GetCurrentStateInfo(0).name; }

    Engine engine;
    Animator* anim = nullptr;
    std::vector<std::string> fired;
    AnimEvent last;
};

TEST_F(AnimatorTest, LoopEventsFireOncePerPassInOrderAcrossBigSteps) {
    // Z sits at time 0 and still fires, so the starting point of a freshly entered state counts as
    // part of the first step.
    anim->Advance(0.35f);
    EXPECT_EQ(fired, (std::vector<std::string>{"Z", "A"}));
    fired.clear();
    anim->Advance(2.0f);  // 0.35 → 2.35: two wraps in one frame
    EXPECT_EQ(fired, (std::vector<std::string>{"B", "C", "Z", "A", "B", "C", "Z", "A"}));
    fired.clear();
    // Covers 2.35 to 2.45. A was passed at 2.2 and B is not due until 2.5.
    anim->Advance(0.1f);
    EXPECT_TRUE(fired.empty());
    // The normalised time keeps its completed passes: 2.45 means two full loops plus 0.45, not
    // 0.45 alone.
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 2.45f, 1e-5f);
}

TEST_F(AnimatorTest, EveryStepSizeGivesTheSameEventSequence) {
    std::vector<std::string> expected;
    // Five full passes fit because the run stops at 4.95, after the fifth C at 4.9 and before the
    // next Z at 5.0.
    for (int pass = 0; pass < 5; ++pass)
        for (const char* e : {"Z", "A", "B", "C"}) expected.push_back(e);
    for (float dt : {1.0f / 60.0f, 0.07f, 0.33f, 0.5f, 1.7f}) {
        // Loop is already current here, so Play has to rewind it. Otherwise the next step size
        // would carry on from 4.95 and miss the first Z.
        anim->Play("Loop", 0, 0.0f);
        fired.clear();
        double t = 0.0;
        while (t + dt < 4.95) {
            anim->Advance(dt);
            t += dt;
        }
        // The remainder brings every step size to the same end point. With 1.7 the loop stops at
        // 3.4, since 5.1 would overshoot, and this call adds the last 1.55.
        anim->Advance(static_cast<float>(4.95 - t));
        EXPECT_EQ(fired, expected) << "step " << dt;
    }
}

TEST_F(AnimatorTest, OneShotEventsFireOnceAndCarryTheirArguments) {
    anim->Play("Swing");
    // Swing needs only 2 of these 5 seconds. The expected list has no Z, A, B or C, so the time
    // left over fires no Loop events within this call.
    anim->Advance(5.0f);  // far past the end; the exit transition leaves at the end
    EXPECT_EQ(fired, (std::vector<std::string>{"Open", "Mid", "Close"}));
    anim->Play("Swing");
    fired.clear();
    anim->Advance(1.2f);
    // Fatal because the checks on last only make sense if Mid was the final event delivered.
    ASSERT_EQ(fired, (std::vector<std::string>{"Open", "Mid"}));
    EXPECT_FLOAT_EQ(last.floatParameter, 4.5f);
    EXPECT_EQ(last.intParameter, 7);
    EXPECT_EQ(last.stringParameter, "x");
    EXPECT_EQ(last.state, "Swing");
    // This is the event's own place in the clip, 1.0 s of 2.0 s. The state's clock has already
    // reached 0.6 by then.
    EXPECT_FLOAT_EQ(last.normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, TriggerStartsTransitionAndIsConsumed) {
    anim->Advance(0.1f);
    EXPECT_EQ(Current(), "Loop");
    anim->SetTrigger("Hit");
    // The reset comes before any Advance has looked at the trigger, so the request is withdrawn
    // and Loop stays.
    anim->ResetTrigger("Hit");
    anim->Advance(0.1f);
    EXPECT_EQ(Current(), "Loop");

    anim->SetTrigger("Hit");
    anim->Advance(0.1f);
    EXPECT_EQ(Current(), "Swing");
    // A trigger can be read through GetBool. It is false again because the transition used it up.
    EXPECT_FALSE(anim->GetBool("Hit"));
    EXPECT_TRUE(anim->IsInTransition(0));
    // Exit time 1: back to the loop once the swing has played through.
    anim->Advance(1.9f);
    EXPECT_EQ(Current(), "Swing");
    // The two steps add up to 2.1 seconds since the switch was seen, past Swing's 2 second length,
    // so exit time 1 has been reached.
    anim->Advance(0.2f);
    EXPECT_EQ(Current(), "Loop");
}

TEST_F(AnimatorTest, AnyStateTransitionOnIntegerDoesNotRestartItself) {
    anim->SetInteger("State", 30);
    anim->Advance(0.05f);
    EXPECT_EQ(Current(), "Signal");
    // The state name would look the same after a restart, so the serial is compared instead.
    // Unlike a trigger, State stays at 30, and the any-state condition remains true on each later
    // Advance.
    std::uint32_t serial = anim->stateSerial(0);
    anim->Advance(0.05f);
    anim->Advance(1.0f);
    EXPECT_EQ(anim->stateSerial(0), serial);
    EXPECT_GT(anim->GetCurrentStateInfo(0).normalizedTime, 1.0f);  // held at its end
}

TEST_F(AnimatorTest, PlayAtNormalizedTimeSkipsEarlierEvents) {
    // The third argument is a fraction of the clip: 0.5 of 2 seconds starts at 1.0 s, right on Mid
    // and beyond Open.
    ASSERT_TRUE(anim->Play("Swing", 0, 0.5f));
    AnimatorStateInfo info = anim->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Swing"));
    EXPECT_EQ(info.nameHash, AnimStringToHash("Swing"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_FALSE(info.loop);
    anim->Advance(0.01f);
    EXPECT_EQ(fired, (std::vector<std::string>{"Mid"}));  // exactly at the start time: fires
    // An unknown state name makes Play return false and leaves the current state alone.
    EXPECT_FALSE(anim->Play("Nowhere"));
    EXPECT_EQ(Current(), "Swing");
}

TEST_F(AnimatorTest, ClosingEventFiresWhenTheClipIsCut) {
    anim->Play("Swing");
    anim->Advance(0.6f);
    // Close is marked onExit and fires inside Play itself, with no Advance needed. Mid is also
    // still due at 0.6 s but lacks the mark, so it is dropped.
    anim->Play("Loop");
    EXPECT_EQ(fired, (std::vector<std::string>{"Open", "Close"}));
    // Cut after the close has fired: no second close.
    anim->Play("Swing");
    // Runs past Close at 1.5 s, so it has fired normally before the cut.
    anim->Advance(1.6f);
    fired.clear();
    anim->Play("Loop");
    EXPECT_TRUE(fired.empty());
}

TEST_F(AnimatorTest, HandlerPlayingAnotherStateStopsTheOldStatesEvents) {
    // Registering a name again replaces the handler from SetUp; with both in place Open would be
    // logged twice.
    anim->RegisterEvent("Open", [this](const AnimEvent& e) {
        fired.push_back(e.name);
        // Play runs here from inside Advance. The name is logged first because Play fires the
        // pending Close at once, and the expected order is Open, then Close.
        anim->Play("Signal");
    });
    anim->Play("Swing");
    anim->Advance(1.9f);  // would pass Open, Mid and Close
    EXPECT_EQ(fired, (std::vector<std::string>{"Open", "Close"}));  // Close: cut before its time
    EXPECT_EQ(Current(), "Signal");
}

TEST_F(AnimatorTest, SpeedParameterAnimatorSpeedAndTimeScaleDriveTheClock) {
    anim->Play("Swing");
    anim->SetFloat("Rate", 2.0f);
    anim->speed = 0.5f;
    anim->Advance(1.0f);
    // Rate 2 times animator speed 0.5 turns 1 second into 1 second of clip, half of Swing's 2
    // seconds.
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).speed, 1.0f);

    engine.time.timeScale = 0.0f;  // paused: the frame update does not move it
    engine.Step(0.1f);
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-6f);
    engine.time.timeScale = 2.0f;
    // Time scale 2 makes 0.25 into 0.5 seconds, and the two speeds cancel out, so the clock gains
    // 0.5 / 2 = 0.25.
    engine.Step(0.25f);
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.75f, 1e-6f);
}

TEST_F(AnimatorTest, CrossFadeReportsNewStateAndBlendsThePose) {
    anim->Advance(0.3f);
    ASSERT_TRUE(anim->CrossFade("Swing", 0.4f, 0));
    // The target counts as current as soon as CrossFade returns, before any time has passed.
    EXPECT_EQ(Current(), "Swing");
    anim->Advance(0.1f);
    AnimatorPose pose = anim->GetPose();
    ASSERT_EQ(pose.layers.size(), 1u);
    ASSERT_EQ(pose.layers[0].clips.size(), 2u);
    EXPECT_EQ(pose.layers[0].clips[0].clip, "swing");
    // The entering clip is listed first. Its weight is elapsed time over fade time, 0.1 / 0.4.
    EXPECT_NEAR(pose.layers[0].clips[0].weight, 0.25f, 1e-5f);
    EXPECT_EQ(pose.layers[0].clips[1].clip, "loop");
    EXPECT_NEAR(pose.layers[0].clips[1].time, 0.4f, 1e-5f);  // the old state kept running
    // The fade has now had 0.5 of its 0.4 seconds, so the old clip leaves the pose.
    anim->Advance(0.4f);
    pose = anim->GetPose();
    ASSERT_EQ(pose.layers[0].clips.size(), 1u);
    EXPECT_FLOAT_EQ(pose.layers[0].clips[0].weight, 1.0f);
    EXPECT_FALSE(anim->IsInTransition(0));
}

TEST_F(AnimatorTest, ReplayGuardCanRefuseReplayingTheCurrentState) {
    anim->Play("Signal");
    anim->Advance(1.0f);
    // Returning false refuses the replay. Signal has run 1 second of its 0.5, so it stands at 2.0
    // and does not loop, which gives false.
    anim->SetReplayGuard([](const AnimatorStateInfo& cur, int, float) {
        return cur.loop || cur.normalizedTime < 1.0f;  // never restart a finished clip
    });
    EXPECT_FALSE(anim->Play("Signal"));
    EXPECT_GT(anim->GetCurrentStateInfo(0).normalizedTime, 1.0f);
    // Signal is still current and finished, so the guard would say no here too. Play succeeds
    // because the guard only governs replaying the same state.
    EXPECT_TRUE(anim->Play("Swing"));
}

TEST_F(AnimatorTest, ParametersAndLookAtAreKept) {
    // Setting a name the controller does not declare creates the parameter, while reading an
    // unknown one, as with Missing below, gives 0.
    anim->SetFloat("Undeclared", 2.5f);
    EXPECT_FLOAT_EQ(anim->GetFloat("Undeclared"), 2.5f);
    anim->SetInteger("State", 20);
    EXPECT_EQ(anim->GetInteger("State"), 20);
    EXPECT_EQ(anim->GetInteger("Missing"), 0);
    anim->SetLookAtPosition({1, 2, 3});
    anim->SetLookAtWeight(0.9f, 0.7f, 0.2f, 1.0f, 2.0f);
    int passes = 0;
    anim->SetIKPass([&](Animator&) { ++passes; });
    anim->Advance(0.1f);
    AnimatorPose pose = anim->GetPose();
    // Advance ran the pass once. The pose was fetched before this check, so GetPose adds no pass
    // of its own.
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(pose.lookAt.position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(pose.lookAt.weight, 0.9f);
    EXPECT_FLOAT_EQ(pose.lookAt.bodyWeight, 0.7f);
    EXPECT_FLOAT_EQ(pose.lookAt.clampWeight, 1.0f);  // clamped
}

// A reader caching a parameter's number re-resolves it when the layout changes: declaring a
// name and swapping the controller both change it, and the number found again reads the same
// value as the name.
TEST_F(AnimatorTest, ParameterNumbersFollowTheLayout) {
    // Looking up an unknown name gives -1 and does not declare it.
    EXPECT_EQ(anim->ParameterId("Missing"), -1);
    const int rate = anim->ParameterId("Rate");
    ASSERT_GE(rate, 0);
    anim->SetFloat("Rate", 0.75f);
    EXPECT_EQ(anim->GetFloat(rate), anim->GetFloat("Rate"));

    std::uint32_t layout = anim->parameterLayout();
    anim->SetFloat("Rate", 2.0f);  // a value, not a declaration
    EXPECT_EQ(anim->parameterLayout(), layout);
    anim->SetFloat("Late", 3.0f);
    EXPECT_NE(anim->parameterLayout(), layout);
    EXPECT_EQ(anim->GetFloat(anim->ParameterId("Late")), 3.0f);

    // The same names in another order: the kept values land on new numbers.
    layout = anim->parameterLayout();
    std::string error;
    // Rate follows one other name here but two in kController, so its number moves. It has no
    // value attribute, and Late is not listed at all, so the 2.0 and 3.0 read below can only be
    // carried over from before the swap.
    auto other = AnimatorController::Parse(
        R"(<controller name="other"><parameters><float name="Lead"/><float name="Rate"/>)"
        R"(</parameters><layer name="L" default="S"><state name="S" clip="c" length="1"/>)"
        R"(</layer></controller>)",
        "animation/other", &error);
    ASSERT_TRUE(other) << error;
    anim->SetController(other);
    EXPECT_NE(anim->parameterLayout(), layout);
    EXPECT_NE(anim->ParameterId("Rate"), rate);
    EXPECT_EQ(anim->GetFloat(anim->ParameterId("Rate")), 2.0f);
    EXPECT_EQ(anim->GetFloat(anim->ParameterId("Late")), 3.0f);
    // The number of a failed lookup reads as 0, matching a read by unknown name.
    EXPECT_EQ(anim->GetFloat(-1), 0.0f);
}

TEST(AnimatorControllerTest, FaultsNameTheFileTheElementAndTheProblem) {
    struct Case {
        const char* xml;
        const char* fragment;
    };
    // The first case also targets a missing state T, yet its message must name the parameter. The
    // second declares b, leaving only the target wrong. A bare name in a condition works for a
    // bool or trigger but not for an int, which needs a comparison.
    const Case cases[] = {
        {R"(<controller><layer name="L"><state name="S" clip="c" length="1">)"
         R"(<transition to="T" when="x"/></state></layer></controller>)",
         "unknown parameter \"x\""},
        {R"(<controller><parameters><bool name="b"/></parameters><layer name="L">)"
         R"(<state name="S" clip="c" length="1"><transition to="T" when="b"/></state>)"
         R"(</layer></controller>)",
         "unknown state \"T\""},
        {R"(<controller><layer name="L"><state name="S" clip="c" length="1">)"
         R"(<event name="E" time="1.5"/></state></layer></controller>)",
         "state S event E: time lies outside the clip"},
        {R"(<controller><layer name="L"><state name="S" clip="c"/></layer></controller>)",
         "state S: length must be above 0"},
        {R"(<controller><parameters><int name="i"/></parameters><layer name="L">)"
         R"(<state name="S" clip="c" length="1"><transition to="S" when="i"/></state>)"
         R"(</layer></controller>)",
         "does not suit the type"},
        {R"(<controller><layer name="L"/></controller>)", "layer L: has no states"},
        {R"(<nope/>)", "root element must be <controller>"},
    };
    for (const Case& c : cases) {
        // Declared anew for each case, so text from an earlier fault cannot satisfy the searches
        // below.
        std::string error;
        EXPECT_FALSE(AnimatorController::Parse(c.xml, "animation/broken", &error)) << c.xml;
        EXPECT_NE(error.find("animation/broken"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sk
