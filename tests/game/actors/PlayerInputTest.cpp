// Touch aiming: how drags accumulate into the aim, when a release is applied, the gesture
// value and its clamping, which pointer is read, and the tutorial's gesture prompts.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "game/match/Tutorial.h"
#include "tests/game/actors/PlayerTestFixture.h"

namespace sk::test {
namespace {

// Tests here read and write the player's aim fields directly and share the fixture's `human` and
// `gc`, so each one sets the player state it depends on before sending input.
class PlayerInputTest : public PlayerFixture {
protected:
    // Puts the player in a state where a release can be applied, and clears the traces of an
    // earlier one: the prediction is hidden and the target is parked at z = 100 as a marker.
    void Receiving() {
        human->playerState = Player::STATE_RECEIVING_RETURN;
        human->activeRect = gc->courtRect[GameController::RECT_PLAYER];
        gc->ballPredict->SetActive(false);
        human->ballTarget->transform().SetPosition({0.0f, 0.0f, 100.0f});
    }
    // True only when both marks left by Receiving() have changed, so call that first; otherwise a
    // result from an earlier case could be mistaken for a new one.
    bool AimApplied() const {
        return gc->ballPredict->activeSelf() &&
               human->ballTarget->transform().position().z < 100.0f;
    }
};

TEST_F(PlayerInputTest, DragsAccumulateAndAreAppliedOnceOnRelease) {
    const glm::vec2 S = Screen();
    struct Case {
        const char* name;
        std::vector<glm::vec2> path;  // pointer positions while down, then released
        int state;
        // Last position minus the first, in pixels: (600, 500) - (500, 300) gives (100, 200).
        glm::vec2 aim;  // at the release
        bool applied;
    };
    const int R = Player::STATE_RECEIVING_RETURN;
    // In these rows an aim is applied only with vertical travel and in one of the two receiving
    // states. The sideways drag still accumulates x = 300 but is not applied, and the path back to
    // the start sums +200 and -200 on both axes to zero.
    const Case cases[] = {
        {"tap", {{500, 300}, {500, 300}}, R, {0, 0}, false},
        {"up and right", {{500, 300}, {550, 400}, {600, 500}}, R, {100, 200}, true},
        {"back to the start", {{500, 300}, {700, 500}, {500, 300}}, R, {0, 0}, false},
        {"purely sideways", {{500, 300}, {800, 300}}, R, {300, 0}, false},
        {"down and left", {{500, 600}, {400, 300}}, R, {-100, -300}, true},
        {"receiving a serve",
         {{500, 300}, {520, 340}},
         Player::STATE_RECEIVING_SERVE,
         {20, 40},
         true},
        {"after hitting",
         {{500, 300}, {520, 340}},
         Player::STATE_WAITING_FOR_RETURN,
         {20, 40},
         false},
        {"longer than the screen", {{0, 0}, {S.x, 0.8f * S.y}}, R, {S.x, 0.8f * S.y}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiving();
        // Must follow Receiving(), which sets the state itself and would overwrite the case's
        // value.
        human->playerState = c.state;
        for (std::size_t k = 0; k < c.path.size(); ++k) {
            const glm::vec2 p = c.path[k];
            // The first position presses and later ones move. Each gets its own frame, so the aim
            // is built from per-frame movement.
            Finger([p, k](Input& in) { k == 0 ? in.PointerDown(p) : in.PointerMove(p); });
            Step();
            EXPECT_TRUE(human->isInput);
        }
        EXPECT_EQ(human->aimX, c.aim.x);
        EXPECT_EQ(human->aimY, c.aim.y);
        // The gesture is taken before any clamping.
        EXPECT_EQ(human->lastGesture,
                  c.path.size() > 1 ? human->GetInputGesture() : glm::vec2(0.0f));
        // Releasing at the current position adds no movement, so the aim checked above is the one
        // being applied.
        Finger([](Input& in) { in.PointerUp(in.mousePosition()); });
        Step();
        EXPECT_FALSE(human->isInput);
        EXPECT_EQ(AimApplied(), c.applied);
        EXPECT_FALSE(human->recaluteShotPredict);  // applied in the same frame, or never
        human->ResetGesture();
    }
}

// The second drag must replace the first: adding them would leave aimX at 80 - 30 = 50 instead of
// -30. A release in the waiting state applies nothing, which keeps this test about the aim values
// alone.
TEST_F(PlayerInputTest, EveryNewTouchStartsANewAim) {
    Receiving();
    human->playerState = Player::STATE_WAITING_FOR_RETURN;
    Drag({500, 300}, {80, 120});
    EXPECT_EQ(human->aimX, 80.0f);
    Drag({900, 500}, {-30, 60});
    EXPECT_EQ(human->aimX, -30.0f);
    EXPECT_EQ(human->aimY, 60.0f);
}

TEST_F(PlayerInputTest, ReadsTheMouseWhileHeldElseTheFirstTouch) {
    Receiving();
    // Fingers only.
    Finger([](Input& in) { in.TouchDown(0, {100, 100}); });
    Step();
    Finger([](Input& in) { in.TouchMove(0, {140, 190}); });
    Step();
    // The position is absolute, while the aim is the distance from the touch's start: 140 - 100 =
    // 40 and 190 - 100 = 90.
    EXPECT_EQ(human->touchPos, glm::vec2(140, 190));
    EXPECT_EQ(human->aimX, 40.0f);
    EXPECT_EQ(human->aimY, 90.0f);
    // The mouse button wins while it is held, even with a finger down: its jump starts anew.
    Finger([](Input& in) { in.PointerDown({600, 600}); });
    Step();
    EXPECT_EQ(human->touchPos, glm::vec2(600, 600));
    Finger([](Input& in) {
        in.PointerUp({600, 600});
        in.TouchUp(0, {140, 190});
    });
    Step(2);
    // (-1, -1) is the position reported once neither the mouse nor a finger is down.
    EXPECT_EQ(human->touchPos, glm::vec2(-1, -1));
    // Input switched off: nothing is read.
    human->inputEnabled = false;
    // Clears the aim left by the earlier touches, so the zero below shows that the drag was
    // ignored.
    human->ResetGesture();
    Drag({500, 300}, {100, 100});
    EXPECT_EQ(human->aimX, 0.0f);
    EXPECT_FALSE(human->isInput);
}

TEST_F(PlayerInputTest, APressOnAButtonIsNoAim) {
    GameObject& canvas = CreateCanvas(*engine, "Canvas", 0, root);
    CreateButton(*engine, canvas, "btnBoost", {1.0f, 0.0f}, {1.0f, 0.0f}, {-150.0f, 150.0f},
                 {200.0f, 200.0f}, "BOOST");
    Step();
    Receiving();
    human->playerState = Player::STATE_WAITING_FOR_RETURN;
    Drag({500, 300}, {80, 120});
    // The boost button (bottom right) is pressed and the finger slides off it: the swipe made
    // before it is kept.
    Drag({Screen().x - 150.0f, 150.0f}, {-400.0f, 300.0f});
    // Had the slide off the button counted, aimX would be -400. The next drag shows that the
    // button press does not block later swipes.
    EXPECT_EQ(human->aimX, 80.0f);
    EXPECT_EQ(human->aimY, 120.0f);
    Drag({500, 300}, {10, 20});
    EXPECT_EQ(human->aimX, 10.0f);
}

// The gesture is the aim divided by the screen size on each axis, without limits; cropping holds
// the aim itself within half a screen either way. An aim of 2 screen widths reads as 2.0 and is
// then cropped to 0.5 * S.x.
TEST_F(PlayerInputTest, GestureValueAndCropping) {
    const glm::vec2 S = Screen();
    struct Case {
        glm::vec2 aim;
        glm::vec2 gesture;
        glm::vec2 cropped;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, {0, 0}},
        {{0, 0.05f * S.y}, {0, 0.05f}, {0, 0.05f * S.y}},
        {{-0.25f * S.x, 0}, {-0.25f, 0}, {-0.25f * S.x, 0}},
        {{2.0f * S.x, -0.75f * S.y}, {2.0f, -0.75f}, {0.5f * S.x, -0.5f * S.y}},
    };
    for (const Case& c : cases) {
        human->aimX = c.aim.x;
        human->aimY = c.aim.y;
        // Read before CropGesture(), which overwrites aimX and aimY.
        EXPECT_EQ(human->GetInputGesture(), c.gesture);
        human->CropGesture();
        EXPECT_EQ(glm::vec2(human->aimX, human->aimY), c.cropped);
    }
}

// Each step has its own tolerance: at step 6 a sideways share of 0.05 passes and 0.15 does not,
// while step 10 accepts 0.15 but rejects a downward swipe of only 0.3.
TEST_F(PlayerInputTest, TutorialPromptsAdvanceOnTheirGesture) {
    GameObject& panel = engine->CreateObject("tutorial", root);
    Tutorial& tutorial = panel.AddComponent<Tutorial>();
    gc->tutorial = &tutorial;
    gc->tutorialActive = true;
    struct Case {
        int step;
        glm::vec2 gesture;
        bool advances;
    };
    const Case cases[] = {
        {6, {0.05f, 0.45f}, true},    {6, {0.15f, 0.45f}, false},  // straight up
        {10, {0.15f, -0.45f}, true},  {10, {0.0f, -0.3f}, false},  // straight down
        {15, {0.15f, -0.45f}, false}, {15, {-0.05f, -0.5f}, true},
        {18, {-0.3f, 0.5f}, true},    {18, {0.3f, 0.5f}, false},  // up and to the left
        {7, {0.0f, 0.5f}, false},                                 // no prompt at this step
    };
    const glm::vec2 S = Screen();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " " << c.gesture.x << ", " << c.gesture.y);
        // Step and pause are set again for every case because an accepted gesture changes both.
        tutorial.step = c.step;
        gc->paused = true;
        human->playerState = Player::STATE_RECEIVING_RETURN;
        // Scales the screen fractions back to pixels, the reverse of what GetInputGesture() does.
        human->aimX = c.gesture.x * S.x;
        human->aimY = c.gesture.y * S.y;
        human->UpdateTutorialStep();
        EXPECT_EQ(tutorial.step, c.advances ? c.step + 1 : c.step);
        // The game resumes only when the prompt is answered; a rejected gesture leaves both the
        // step and the pause as they were.
        EXPECT_EQ(gc->paused, !c.advances);
    }
}

}  // namespace
}  // namespace sk::test
