// The first-run walkthrough: which steps wait for a tap, the career step that waits for the
// career button, and the stored mark at its end.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/UIFactory.h"
#include "game/menu/MenuOnboarding.h"
#include "game/ui/BetterCG.h"
#include "tests/game/state/StateFixture.h"

namespace sk {
namespace {

TEST(MenuOnboardingRules, PromptlessStepsGoOnAfterThreeSeconds) {
    EXPECT_TRUE(MenuOnboarding::TapWaitOver(true, 0.1f, 1.0f));
    EXPECT_FALSE(MenuOnboarding::TapWaitOver(false, 2.9f, 0.0f));
    EXPECT_TRUE(MenuOnboarding::TapWaitOver(false, 3.1f, 0.0f));
    EXPECT_FALSE(MenuOnboarding::TapWaitOver(false, 100.0f, 0.2f));  // prompt shown: waits
}

// The expected numbers follow from dividing the element by its scale and adding the border once
// per axis: 400 / 2 + 180 = 380 and 200 / 2 + 180 = 280.
TEST(MenuOnboardingRules, HighlightFramesTheElementWithItsBorder) {
    const glm::vec2 size = MenuOnboarding::HighlightSize({400, 200}, {2, 2}, 180);
    EXPECT_FLOAT_EQ(size.x, 380);
    EXPECT_FLOAT_EQ(size.y, 280);
}

// Wires a walk by hand from bare groups, without its layout. Build must run before walk is used,
// and a test that needs a stored mark sets it before Build.
struct MenuOnboardingTest : test::StateTest {
    MenuOnboarding* walk = nullptr;
    bool tapNext = false;

    void Build() {
        engine->Build([&](Engine& e, GameObject*) -> GameObject& {
            GameObject& canvas = CreateCanvas(e, "Canvas");
            GameObject& layer =
                CreateRect(e, canvas, "objMenuOnboarding", {0, 0}, {1, 1}, {0, 0}, {0, 0})
                    .gameObject();
            walk = &layer.AddComponent<MenuOnboarding>();
            // Groups start at alpha 0, so a part that shows later, such as the prompt, was raised
            // by the walk itself.
            auto group = [&](const char* name, glm::vec2 at = {0.5f, 0.5f}) {
                GameObject& g = CreateRect(e, layer, name, at, at, {0, 0}, {300, 120}).gameObject();
                BetterCG& cg = g.AddComponent<BetterCG>();
                cg.SetAlpha(0.0f);
                return Ref<BetterCG>(&cg);
            };
            walk->onboardingCG = &layer.AddComponent<BetterCG>();
            walk->go = &layer;
            walk->shade = group("shade");
            walk->welcomeMessage = group("welcome");
            walk->tapToContinue = group("tap");
            walk->menuText1 = group("menuText1");
            walk->menuText2 = group("menuText2");
            walk->button_training = group("training", {0.2f, 0.5f});
            walk->button_quickPlay = group("quickPlay", {0.5f, 0.5f});
            walk->button_career = group("career", {0.8f, 0.5f});
            walk->buttonHighlight = group("highlight");
            walk->cup = group("cup");
            // The loop runs over the addresses of the fields, so the assignment fills the walk's
            // own references, each with a group of its own.
            for (auto* t : {&walk->careerText1, &walk->careerText2, &walk->careerText3,
                            &walk->careerText4, &walk->careerText5, &walk->careerText6})
                *t = group("careerText");
            walk->sipka = group("sipka");
            walk->plusBonus = group("plusBonus");
            walk->menuCG = group("menu");
            walk->careerCG = group("careerLayer");
            return canvas;
        });
        // The flag is cleared before the pointer goes down and up, so one request gives one tap.
        engine->AddInputHook([this](Engine& e) {
            if (!tapNext) return;
            tapNext = false;
            e.input.PointerDown({10, 10});
            e.input.PointerUp({10, 10});
        });
    }
    void Tap() {
        tapNext = true;
        Step();
    }
};

TEST_F(MenuOnboardingTest, WaitsForTapsWherePromptedAndForTheCareerButton) {
    Build();
    // Ten seconds are well past the three that end a promptless step, so staying at 1 shows that
    // the prompt holds it.
    StepSeconds(10);
    EXPECT_EQ(walk->step, 1);  // the welcome waits with its prompt for as long as it takes
    Tap();
    StepSeconds(1.5);
    EXPECT_EQ(walk->step, 3);
    // Training and quick play have no prompt: each goes on by itself after 3 s.
    StepSeconds(8);
    // Two waits of 3 s take six of the eight seconds; the rest is left for the changes between
    // steps.
    EXPECT_EQ(walk->step, 5);
    for (int k = 0; k < 5; ++k) {
        Tap();  // taps anywhere but the career button change nothing
        StepSeconds(2);
    }
    EXPECT_EQ(walk->step, 5);
    // Called directly, because the career group here has no button to click.
    walk->ClickedCareer();
    StepSeconds(6);
    EXPECT_EQ(walk->step, 8);
    EXPECT_GT(walk->tapToContinue->alpha(), 0.0f);
    EXPECT_EQ(store().GetInt("MenuOnboardingCompleted"), 0);
    // From here the prompt is up: every step waits for its tap.
    for (int waiting : {8, 9, 10, 11, 13}) {
        // Step 12 is not in the list: after the tap on 11 the walk passes it without another tap
        // and is found waiting at 13.
        StepSeconds(6);
        EXPECT_EQ(walk->step, waiting) << "waits at " << waiting;
        Tap();
        StepSeconds(0.1);
    }
    StepSeconds(6);
    // No tap is needed between 13 and 16, and the mark is already stored here, before the last tap
    // closes the layer.
    EXPECT_EQ(walk->step, 16);
    EXPECT_EQ(walk->cupCompletion, 1);
    EXPECT_EQ(store().GetInt("MenuOnboardingCompleted"), 1);
    Tap();
    StepSeconds(2);
    EXPECT_EQ(walk->step, 17);
    EXPECT_FALSE(walk->gameObject().activeSelf());
}

// The walk never leaves step 0, although five seconds would be enough for it to begin.
TEST_F(MenuOnboardingTest, ADoneWalkDoesNotStartAgain) {
    store().SetInt("MenuOnboardingCompleted", 1);
    Build();
    StepSeconds(5);
    EXPECT_EQ(walk->step, 0);
}

}  // namespace
}  // namespace sk
