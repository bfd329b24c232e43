#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/ui/UiWorld.h"

namespace sk {
namespace {

using test::UiWorld;

// A 600x400 view in the middle of a 1920x1080 screen over a 600x1000 list, top edges level:
// 600 units of the list are hidden below.
struct ScrollBed : testing::Test {
    UiWorld w;
    GameObject& ui = CreateCanvas(w.engine, "UI");
    ScrollRect& scroll = CreateScrollView(w.engine, ui, "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                          {600, 400}, {600, 1000});
    RectTransform& content = *scroll.content;
    glm::vec2 centre{960, 540};

    // Presses at `from`, moves past the threshold and then by `by`, one step per frame.
    void Drag(glm::vec2 from, glm::vec2 by, int steps = 10) {
        w.MouseDown(from);
        glm::vec2 start = from + glm::vec2(0, by.y >= 0 ? 12 : -12);
        w.MouseMove(start);
        for (int i = 1; i <= steps; ++i) w.MouseMove(start + by * (static_cast<float>(i) / steps));
        last = start + by;
    }
    // Lets go where the drag ended.
    void Release() { w.MouseUp(last); }
    glm::vec2 last{0.0f};
    float y() const { return content.anchoredPosition.y; }
};

TEST_F(ScrollBed, NormalizedPositionMapsTopToOneAndBottomToZero) {
    EXPECT_NEAR(scroll.normalizedPosition().y, 1.0f, 1e-4f);
    scroll.SetNormalizedPosition({0, 0});
    EXPECT_NEAR(y(), 600, 1e-3f);
    EXPECT_NEAR(scroll.normalizedPosition().y, 0.0f, 1e-4f);
    scroll.SetNormalizedPosition({0.7f, 0.25f});
    EXPECT_NEAR(y(), 450, 1e-3f);
    EXPECT_EQ(content.anchoredPosition.x, 0.0f);  // not a horizontal view
    EXPECT_NEAR(scroll.normalizedPosition().y, 0.25f, 1e-4f);
}

TEST_F(ScrollBed, DraggingMovesTheContentWithThePointer) {
    int changes = 0;
    scroll.onValueChanged.AddListener([&](glm::vec2) { ++changes; });
    Drag(centre, {0, 300});
    EXPECT_TRUE(scroll.dragging());
    EXPECT_NEAR(y(), 300, 1e-3f);
    EXPECT_GT(changes, 0);
    Release();
    EXPECT_FALSE(scroll.dragging());
}

TEST_F(ScrollBed, PulledPastAnEdgeItGivesLessThenSpringsBack) {
    Drag(centre, {0, -200});
    // 200 past the top: pulled (1 - 1 / (200 * 0.55 / 400 + 1)) * 400 instead.
    float rubber = (1.0f - 1.0f / (200.0f * 0.55f / 400.0f + 1.0f)) * 400.0f;
    EXPECT_NEAR(y(), -rubber, 1e-2f);
    Release();
    w.Frames(120);
    EXPECT_NEAR(y(), 0.0f, 0.5f);
    EXPECT_EQ(scroll.velocity, glm::vec2(0.0f));

    // Far past the bottom it springs back to the bottom edge.
    Drag(centre, {0, 1500});
    EXPECT_GT(y(), 600.0f);
    EXPECT_LT(y(), 1000.0f);
    Release();
    w.Frames(120);
    EXPECT_NEAR(y(), 600.0f, 0.5f);
}

TEST_F(ScrollBed, ClampedContentStopsAtItsEdges) {
    scroll.movementType = ScrollRect::MovementType::Clamped;
    Drag(centre, {0, -200});
    EXPECT_NEAR(y(), 0.0f, 1e-3f);
    Release();
    Drag(centre, {0, 2000}, 4);
    EXPECT_NEAR(y(), 600.0f, 1e-3f);
    Release();
    w.Frames(30);
    EXPECT_NEAR(y(), 600.0f, 1e-3f);
}

TEST_F(ScrollBed, AFlingGlidesOnRealTimeAndComesToRest) {
    w.engine.time.timeScale = 0.0f;  // a paused game still scrolls its menus
    Drag(centre, {0, 200}, 5);
    float atRelease = y();
    Release();
    float speed = scroll.velocity.y;
    EXPECT_GT(speed, 100.0f);
    w.Frames(10);
    EXPECT_GT(y(), atRelease + 10.0f);
    EXPECT_LT(scroll.velocity.y, speed);
    w.Frames(600);
    EXPECT_EQ(scroll.velocity, glm::vec2(0.0f));
    EXPECT_LE(y(), 600.5f);
    EXPECT_GE(y(), atRelease);

    // A press stops the glide.
    scroll.SetNormalizedPosition({0, 1});
    Drag(centre, {0, 200}, 3);
    Release();
    w.Frames(2);
    EXPECT_GT(scroll.velocity.y, 0.0f);
    w.MouseDown(centre);
    EXPECT_EQ(scroll.velocity, glm::vec2(0.0f));
    float held = y();
    w.Frames(5);
    EXPECT_EQ(y(), held);
    w.MouseUp(centre);
}

TEST_F(ScrollBed, ADragThatStartsOnAnItemScrollsInsteadOfClicking) {
    Button& item = CreateButton(w.engine, content.gameObject(), "Item", {0, 1}, {0, 1}, {300, -200},
                                {500, 100}, "Item");
    int clicks = 0;
    item.onClick.AddListener([&] { ++clicks; });
    glm::vec2 on = test::Centre(*item.GetComponent<RectTransform>());
    w.MouseTap(on);
    EXPECT_EQ(clicks, 1);
    Drag(on, {0, 100});
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(y(), 99.0f);

    // An item scrolled out above the view cannot be tapped where it would lie.
    content.anchoredPosition.y = 260;
    glm::vec2 hidden = test::Centre(*item.GetComponent<RectTransform>());
    EXPECT_NEAR(hidden.y, 800.0f, 1e-3f);
    EXPECT_EQ(EventSystem::Raycast(w.engine, hidden), nullptr);
}

}  // namespace
}  // namespace sk
