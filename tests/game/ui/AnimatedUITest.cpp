// Slide-in panels and the pop-up label.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "game/ui/AnimatedText.h"
#include "game/ui/AnimatedUI.h"
#include "game/ui/BetterCG.h"

namespace sk {
namespace {

// Drives slide-in panels and the pop-up label in fixed steps of a sixtieth of a second, so frame
// counts stand for time: 30 frames are 0.5 s. Panels rest at (10, 20, 3), hide 500 units lower and
// take half a second to move. Tests start a motion, step part of the way to check the middle, then
// step a few frames past the end before comparing exact final values.
struct AnimatedUITest : ::testing::Test {
    Engine engine;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1 / 60.f);
    }
    // setup runs inside the build callback, so flags such as animateOnEnable are in place before
    // the finished panel is handed back to the engine. Build must run the callback before it
    // returns, because made is dereferenced right after.
    AnimatedUI& Panel(const std::function<void(AnimatedUI&)>& setup) {
        AnimatedUI* made = nullptr;
        engine.Build([&](Engine& e, GameObject*) -> GameObject& {
            GameObject& g = e.CreateObject("panel");
            g.transform().localPosition = {10.0f, 20.0f, 3.0f};
            made = &g.AddComponent<AnimatedUI>();
            made->hidePos = {0.0f, -500.0f, 0.0f};
            made->duration = 0.5f;
            setup(*made);
            return g;
        });
        return *made;
    }
};

TEST_F(AnimatedUITest, ShowSlidesInFromTheHiddenOffsetAndFades) {
    auto& p = Panel([](AnimatedUI& a) {
        a.animateOnEnable = true;
        a.fadeIn = true;
    });
    // Shown at once when it came alive: starts at the hidden position, transparent.
    EXPECT_EQ(p.transform().localPosition, glm::vec3(10.0f, -480.0f, 3.0f));
    EXPECT_EQ(p.alphaControl->alpha(), 0.0f);
    Frames(15);
    EXPECT_GT(p.transform().localPosition.y, -480.0f);
    EXPECT_LT(p.transform().localPosition.y, 20.0f);
    // 15 + 20 frames are about 0.58 s, past the 0.5 s duration, so the exact comparisons don't
    // hinge on which frame ends the slide.
    Frames(20);
    EXPECT_EQ(p.transform().localPosition, glm::vec3(10.0f, 20.0f, 3.0f));
    EXPECT_EQ(p.alphaControl->alpha(), 1.0f);
    EXPECT_FALSE(p.animate);
}

TEST_F(AnimatedUITest, HideDeactivatesOnlyWhenItMoves) {
    auto& still = Panel([](AnimatedUI& a) {
        a.disableAfterHide = true;
        a.fadeOut = true;
    });
    still.Hide();
    Frames(60);
    EXPECT_TRUE(still.gameObject().activeSelf());  // no movement, so nothing deactivates
    EXPECT_EQ(still.alphaControl->alpha(), 0.0f);

    GameObject& other = engine.CreateObject("other");
    auto& moving = Panel([&](AnimatedUI& a) {
        a.disableAfterHide = true;
        a.moveOnHide = true;
        a.objDisable = &other;
    });
    moving.Hide();
    // 20 frames are 0.33 s, so the panel is still sliding and the switch-off must not have
    // happened yet.
    Frames(20);
    EXPECT_TRUE(other.activeSelf());
    Frames(15);
    // hidePos is an offset from the resting place: 20 - 500 = -480.
    EXPECT_EQ(moving.transform().localPosition, glm::vec3(10.0f, -480.0f, 3.0f));
    EXPECT_FALSE(other.activeSelf());  // objDisable goes, not the panel
    EXPECT_TRUE(moving.gameObject().activeSelf());
    // Show brings a hidden panel back and clears the pending switch-off.
    moving.gameObject().SetActive(false);
    moving.Show();
    EXPECT_TRUE(moving.gameObject().activeSelf());
    EXPECT_FALSE(moving.disable);
}

TEST_F(AnimatedUITest, PopUpRunsInRealTimeAndReportsItsEnd) {
    GameObject& g = engine.CreateObject("money+");
    g.AddComponent<Label>();
    auto& text = g.AddComponent<AnimatedText>();
    int completed = 0;
    engine.time.timeScale = 0.0f;
    text.Animate("+ 1 500", [&] { ++completed; });
    EXPECT_EQ(text.text->text(), "+ 1 500");
    EXPECT_TRUE(text.Playing());
    Frames(30);
    EXPECT_TRUE(text.Playing());
    EXPECT_EQ(text.text->color.a, 1.0f);  // held in the middle of the pop-up
    Frames(60);
    EXPECT_FALSE(text.Playing());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(g.transform().localScale, glm::vec3(1.0f));
    // Restarting mid-way plays from the start with the new callback only.
    int second = 0;
    text.Animate("+ 10", [&] { ++completed; });
    // Half a second in, the first pop-up is still playing, so its callback has not run; completed
    // keeps the 1 from the earlier run.
    Frames(30);
    text.Animate("+ 20", [&] { ++second; });
    Frames(90);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace sk
