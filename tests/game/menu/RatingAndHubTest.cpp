// The rating window's stars and links, and the message hub's slide and big bottle.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/menu/MenuController.h"
#include "game/menu/MessageHub.h"
#include "game/menu/RateUS.h"
#include "tests/game/state/StateFixture.h"

namespace sk {
namespace {

// Checks the rating window and the message hub, partly through static functions that need no game
// and partly on live objects stepped a frame at a time. RateUSTest builds its window by hand and
// moves the engine's pointer, so a tap travels from the pointer through ClickedOnStars to the
// rating, the two panels and the link the device opened. The hub tests use a booted state for the
// bottle and a small canvas of their own for the slide. Build must run before TapStar or anything
// else that reads window, which is null until then.
TEST(RateUSRules, RatingCountsTheStarsLeftOfTheTouch) {
    const std::array<float, 5> centres{100, 200, 300, 400, 500};
    // A star counts only when its centre lies strictly left of the touch, and the result never
    // drops below 1. So 20, left of every centre, still gives 1; 200, exactly on the second
    // centre, gives 1; 201 gives 2; and 900, past all five, gives 5.
    struct Case {
        float x;
        int rating;
    } cases[] = {{20, 1}, {150, 1}, {200, 1}, {201, 2}, {350, 3}, {450, 4}, {900, 5}};
    for (const Case& c : cases) EXPECT_EQ(RateUS::RatingAt(c.x, centres), c.rating) << c.x;
}

struct RateUSTest : test::StateTest {
    RateUS* window = nullptr;
    float pointerX = 0;
    void Build() {
        engine->Build([&](Engine& e, GameObject*) -> GameObject& {
            GameObject& canvas = CreateCanvas(e, "Canvas");
            RectTransform& w = CreateRect(e, canvas, "RateUS", {0, 0}, {1, 1}, {0, 0}, {0, 0});
            GameObject& canRate =
                CreateRect(e, w.gameObject(), "canRate", {0, 0}, {1, 1}, {0, 0}, {0, 0})
                    .gameObject();
            GameObject& rated =
                CreateRect(e, w.gameObject(), "rated", {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject();
            // Added before the stars are made, because each star is pushed into this component's
            // list as it is created.
            window = &w.gameObject().AddComponent<RateUS>();
            // Both anchors of star k sit at 0.1 x (k + 1) of the width, so the centres run from 10
            // % to 50 %, left to right, in the order of the list.
            for (int k = 0; k < 5; ++k) {
                RectTransform& star =
                    CreateRect(e, canRate, "star" + std::to_string(k),
                               {0.1f * static_cast<float>(k + 1), 0.5f},
                               {0.1f * static_cast<float>(k + 1), 0.5f}, {0, 0}, {50, 50});
                CreateRect(e, star.gameObject(), "lit", {0, 0}, {1, 1}, {0, 0}, {0, 0});
                window->stars.push_back(&star.gameObject());
            }
            window->content_canRate = &canRate;
            window->content_rated = &rated;
            return canvas;
        });
        engine->Step(1.0f / 60.0f);
    }
    // Taps the row on star k (0 based), a little right of its centre.
    void TapStar(int k) {
        auto* rt = window->stars[static_cast<std::size_t>(k)]->GetComponent<RectTransform>();
        // By RatingAt's rule a touch exactly on a centre leaves that star out, so the offset of 4
        // takes the touch past it and star k rates k + 1.
        engine->input.PointerMove(rt->ScreenRect().center() + glm::vec2(4, 0));
        window->ClickedOnStars();
    }
};

TEST_F(RateUSTest, ThreeStarsThankFourOpenTheStoreAndClose) {
    Build();
    EXPECT_EQ(store().GetInt("RateShown"), 1);
    // Index 2 is the third star: a rating of 3 swaps the panels, opens no link and leaves the
    // window up.
    TapStar(2);
    EXPECT_EQ(window->rating, 3);
    EXPECT_FALSE(window->content_canRate->activeSelf());
    EXPECT_TRUE(window->content_rated->activeSelf());
    EXPECT_TRUE(engine->device.lastOpenedUrl.empty());
    EXPECT_TRUE(window->gameObject().activeSelf());

    window->gameObject().SetActive(false);
    window->gameObject().SetActive(true);  // shown again: the stars are back
    EXPECT_TRUE(window->content_canRate->activeSelf());
    EXPECT_FALSE(window->justClosed);
    // Index 3 gives a rating of 4, which opens the store page and closes the window at once.
    TapStar(3);
    EXPECT_EQ(window->rating, 4);
    EXPECT_EQ(engine->device.lastOpenedUrl, MenuController::StorePageUrl(*engine));
    EXPECT_FALSE(window->gameObject().activeSelf());
    EXPECT_TRUE(window->justClosed);
}

TEST_F(RateUSTest, ContactUsWritesToTheMaker) {
    Build();
    window->ContactUs();
    EXPECT_EQ(engine->device.lastOpenedUrl, MenuController::SupportMailUrl(*engine));
}

TEST(MessageHubRules, SlideIsASmoothStepClampedAtBothEnds) {
    EXPECT_FLOAT_EQ(MessageHub::SlideHeight(350, 0, 0.0f, 0.25f), 350);
    // Halfway in time, t = 0.125 / 0.25 = 0.5 and 3t² - 2t³ = 0.5, so the height is half of 350.
    EXPECT_FLOAT_EQ(MessageHub::SlideHeight(350, 0, 0.125f, 0.25f), 175);
    // Here t = 0.25, so the share is 0.1875 - 0.03125 = 0.15625 and the height 15.625, well short
    // of the 25 a straight line would give.
    EXPECT_FLOAT_EQ(MessageHub::SlideHeight(0, 100, 0.0625f, 0.25f),
                    100 * (3 * 0.0625f - 2 * 0.015625f));
    EXPECT_FLOAT_EQ(MessageHub::SlideHeight(350, 0, 1.0f, 0.25f), 0);
}

using MessageHubTest = test::StateTest;

TEST_F(MessageHubTest, BigBottleOnlyWithoutARunningBoostAndWithABottle) {
    CommonScript& cmn = Boot();
    cmn.bigBottle = 0;
    cmn.activeBoost = 0;
    EXPECT_FALSE(MessageHub::ActivateBigBottle(cmn));
    cmn.bigBottle = 2;
    // A bottle is in stock but a boost is running, so the call is refused and must leave both the
    // stock and the running type as they were.
    cmn.activeBoost = 1;
    cmn.activeBoostType = 1;
    EXPECT_FALSE(MessageHub::ActivateBigBottle(cmn));
    EXPECT_EQ(cmn.bigBottle, 2);
    EXPECT_EQ(cmn.activeBoostType, 1);

    cmn.activeBoost = 0;
    // Success uses one bottle and starts the boost, and all three values reach the store within
    // the same call.
    EXPECT_TRUE(MessageHub::ActivateBigBottle(cmn));
    EXPECT_EQ(cmn.bigBottle, 1);
    EXPECT_EQ(cmn.activeBoost, 3);
    EXPECT_EQ(cmn.activeBoostType, 2);
    EXPECT_EQ(store().GetInt("bigBottle"), 1);
    EXPECT_EQ(store().GetInt("activeBoost"), 3);
    EXPECT_EQ(store().GetInt("activeBoostType"), 2);
}

TEST_F(MessageHubTest, ShowAndHideSlideTheirQuarterSecond) {
    MessageHub* hub = nullptr;
    engine->Build([&](Engine& e, GameObject*) -> GameObject& {
        GameObject& canvas = CreateCanvas(e, "Canvas");
        RectTransform& h = CreateRect(e, canvas, "hub", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        hub = &h.gameObject().AddComponent<MessageHub>();
        hub->panel =
            &CreateRect(e, h.gameObject(), "panel", {0.5f, 1}, {0.5f, 1}, {0, -20}, {600, 300});
        return canvas;
    });
    RectTransform* rt = hub->panel.get();
    EXPECT_FALSE(hub->isShowed);
    // No frame has been stepped yet: building the hub already lifts the panel by HIDE_RISE from
    // its laid-out y of -20, which is the shown position.
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -20 + MessageHub::HIDE_RISE);
    hub->HubClicked();
    EXPECT_TRUE(hub->isShowed);
    // Thirty frames are half a second, twice the slide's length, so the panel has come to rest
    // exactly on its target.
    for (int k = 0; k < 30; ++k) engine->Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -20);
    hub->HubClicked();
    EXPECT_FALSE(hub->isShowed);
    for (int k = 0; k < 30; ++k) engine->Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -20 + MessageHub::HIDE_RISE);
}

}  // namespace
}  // namespace sk
