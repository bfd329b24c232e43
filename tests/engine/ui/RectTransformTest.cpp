/*
 * Checks how canvas scale and anchored boxes are computed, on screens of different shapes. Boxes
 * are tested in canvas units, with y upwards from the bottom-left corner, and in places again in
 * pixels after multiplying by the canvas scale. A table gives each single-element case its
 * expected box as a function of the canvas size, so the same cases serve each screen size of the
 * parameterised suite. Further tests cover nesting, scaled or mirrored ancestors, nested canvases
 * and draw order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/ui/UiWorld.h"

namespace sk {
namespace {

using test::ExpectRect;
using test::UiWorld;

struct ScaleCase {
    int width, height;
    float match;
    float scale;  // expected pixels per canvas unit
};

// The expected scale is (width / 1920)^(1 - match) * (height / 1080)^match. For 2560x1080 at match
// 0.25 the height ratio is 1, which leaves (4/3)^0.75, about 1.241.
TEST(CanvasTest, ScaleFactorMatchesWidthOrHeightInLogSpace) {
    const ScaleCase cases[] = {
        {1920, 1080, 0.5f, 1.0f},
        {3840, 2160, 0.5f, 2.0f},
        {1024, 768, 0.0f, 1024.0f / 1920.0f},                                // 4:3, width
        {1024, 768, 1.0f, 768.0f / 1080.0f},                                 // 4:3, height
        {1024, 768, 0.5f, std::sqrt(1024.0f / 1920.0f * 768.0f / 1080.0f)},  // geometric mean
        {2560, 1080, 0.5f, std::sqrt(2560.0f / 1920.0f)},                    // 21:9
        {2560, 1080, 1.0f, 1.0f},
        {2560, 1080, 0.25f, std::pow(2560.0f / 1920.0f, 0.75f)},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        UiWorld w(c.width, c.height);
        auto& canvas = *CreateCanvas(w.engine, "UI").GetComponent<Canvas>();
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
        glm::vec2 size = canvas.size();
        // Canvas size and scale must multiply back to the screen in pixels. The tolerance is wider
        // because the small error in the scale is multiplied by a size in the thousands.
        EXPECT_NEAR(size.x * c.scale, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(size.y * c.scale, static_cast<float>(c.height), 1e-2f);
    }
}

TEST(CanvasTest, MatchingWidthKeepsTheReferenceWidthAtAnyAspect) {
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{2560, 1080}, std::pair{1280, 720}}) {
        UiWorld world(w, h);
        auto& canvas = *CreateCanvas(world.engine, "UI").GetComponent<Canvas>();
        // On 1024x768 the scale is then 1024 / 1920, so the canvas is 1920 wide and 1440 high. The
        // match value is changed again below without a frame in between, so the size has to follow
        // at once.
        canvas.matchWidthOrHeight = 0.0f;
        EXPECT_NEAR(canvas.size().x, 1920.0f, 1e-2f);
        canvas.matchWidthOrHeight = 1.0f;
        EXPECT_NEAR(canvas.size().y, 1080.0f, 1e-2f);
    }
}

// One element directly on the canvas; the expected box is a function of the canvas size.
struct RectCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // A plain function pointer cannot capture, so the canvas size, which differs from screen to
    // screen, comes in as the argument.
    Rect (*expected)(glm::vec2 canvas);
};

const RectCase kRectCases[] = {
    {"centred box",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {10, 20},
     [](glm::vec2 c) {
         // The anchor point plus the offset gives the pivot's position. Subtracting the pivot's
         // share of the size, half of 200 and half of 100, gives the lower-left corner.
         return Rect{c.x / 2 + 10 - 100, c.y / 2 + 20 - 50, 200, 100};
     }},
    {"top-left corner, pivot top-left",
     {0, 1},
     {0, 1},
     {0, 1},
     {300, 80},
     {40, -30},
     [](glm::vec2 c) {
         // The pivot is the box's top edge, so the box hangs down from it: 30 below the canvas
         // top, then 80 more to the bottom edge.
         return Rect{40, c.y - 30 - 80, 300, 80};
     }},
    {"bottom-right corner, pivot centre",
     {1, 0},
     {1, 0},
     {0.5f, 0.5f},
     {100, 60},
     {-70, 50},
     [](glm::vec2 c) {
         return Rect{c.x - 70 - 50, 50 - 30, 100, 60};
     }},
    {"stretched with an inset",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-40, -60},
     {0, 0},
     [](glm::vec2 c) {
         // Where the anchors are apart, the size is added to the distance between them. The
         // missing 40 and 60 are split evenly by the centre pivot, giving insets of 20 and 30.
         return Rect{20, 30, c.x - 40, c.y - 60};
     }},
    {"bottom strip",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {-100, 120},
     {0, 10},
     [](glm::vec2 c) {
         // The two axes follow different rules here: the anchors span the width, so -100 shrinks
         // it, but they meet vertically, so 120 is the height itself.
         return Rect{50, 10, c.x - 100, 120};
     }},
    {"right half, pivot on its right edge",
     {0.5f, 0},
     {1, 1},
     {1, 0.5f},
     {0, 0},
     {-10, 0},
     [](glm::vec2 c) {
         // A zero size delta keeps the full span between the anchors, half the canvas width. The
         // offset then shifts the whole box, leaving a gap of 10 at the right edge.
         return Rect{c.x / 2 - 10, 0, c.x / 2, c.y};
     }},
};

// The parameter is the screen's width and height in pixels.
class RectMath : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(RectMath, AnchorsPivotAndStretch) {
    auto [width, height] = GetParam();
    UiWorld w(width, height);
    GameObject& ui = CreateCanvas(w.engine, "UI");
    Canvas& canvas = *ui.GetComponent<Canvas>();
    glm::vec2 size = canvas.size();
    for (const RectCase& c : kRectCases) {
        SCOPED_TRACE(c.name);
        // The elements pile up on one canvas, which is harmless because each is anchored to the
        // canvas and not to its siblings.
        RectTransform& rt = CreateRect(w.engine, ui, c.name, c.anchorMin, c.anchorMax,
                                       c.anchoredPosition, c.sizeDelta, c.pivot);
        Rect want = c.expected(size);
        ExpectRect(rt.CanvasRect(), want.x, want.y, want.width, want.height);
        float s = canvas.scaleFactor();
        // Screen pixels are canvas units times the scale factor, for position and size alike, so
        // the tolerance is wider here as well.
        ExpectRect(rt.ScreenRect(), want.x * s, want.y * s, want.width * s, want.height * s, 1e-2f);
        EXPECT_EQ(rt.parentRect(), ui.GetComponent<RectTransform>());
        EXPECT_EQ(rt.canvas(), &canvas);
    }
}

TEST_P(RectMath, NestedBoxesFollowTheirParent) {
    auto [width, height] = GetParam();
    UiWorld w(width, height);
    GameObject& ui = CreateCanvas(w.engine, "UI");
    glm::vec2 c = ui.GetComponent<Canvas>()->size();
    RectTransform& half = CreateRect(w.engine, ui, "Half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform& corner = CreateRect(w.engine, half.gameObject(), "Corner", {0, 1}, {0, 1},
                                       {20, -20}, {100, 50}, {0, 1});
    // The parent covers the right half of the canvas, so its left edge is at c.x / 2 and offsets
    // start there.
    ExpectRect(corner.CanvasRect(), c.x / 2 + 20, c.y - 20 - 50, 100, 50);
    EXPECT_EQ(corner.parentRect(), &half);

    // An object without a box in between passes the parent's box through.
    GameObject& holder = w.engine.CreateObject("Holder", &half.gameObject());
    RectTransform& inHolder =
        CreateRect(w.engine, holder, "InHolder", {0, 1}, {0, 1}, {20, -20}, {100, 50}, {0, 1});
    ExpectRect(inHolder.CanvasRect(), c.x / 2 + 20, c.y - 20 - 50, 100, 50);
    EXPECT_EQ(inHolder.parentRect(), &half);
}

TEST_P(RectMath, AncestorScaleAndOffsetApplyAboutThePivot) {
    auto [width, height] = GetParam();
    UiWorld w(width, height);
    GameObject& ui = CreateCanvas(w.engine, "UI");
    glm::vec2 c = ui.GetComponent<Canvas>()->size();
    RectTransform& panel =
        CreateRect(w.engine, ui, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    panel.transform().localScale = {2.0f, 0.5f, 1.0f};
    // Scaling works about the panel's centre pivot: 400x200 becomes 800x100, reaching 400 to
    // either side and 50 up and down.
    ExpectRect(panel.CanvasRect(), c.x / 2 - 400, c.y / 2 - 50, 800, 100);
    // Pinned to the panel's top-right corner: (200, 100) from its pivot, scaled.
    RectTransform& badge = CreateRect(w.engine, panel.gameObject(), "Badge", {1, 1}, {1, 1}, {0, 0},
                                      {100, 40}, {1, 1});
    // The pivot lands at (400, 50) from the panel's centre. The badge inherits the scale and
    // measures 200x20, and it lies left of and below its pivot, so its corner is at (200, 30).
    ExpectRect(badge.CanvasRect(), c.x / 2 + 200, c.y / 2 + 30, 200, 20);
    // The badge's own scale is still 1 at this point, so its total scale equals the one it
    // inherits.
    EXPECT_NEAR(badge.canvasScale().x, 2.0f, 1e-6f);
    EXPECT_NEAR(badge.parentCanvasScale().y, 0.5f, 1e-6f);

    // Its own scale cancels the panel's; the pivot stays put.
    badge.transform().localScale = {0.5f, 2.0f, 1.0f};
    // The size is back to 100x40 while the pivot stays at (400, 50), so the corner becomes (300,
    // 10).
    ExpectRect(badge.CanvasRect(), c.x / 2 + 300, c.y / 2 + 10, 100, 40);
    // A tweened offset is in the panel's units, so it is scaled too.
    badge.transform().localPosition = {10.0f, 10.0f, 0.0f};
    // The offset of 10 counts as 20 across and 5 up. It uses the panel's scale, not the badge's
    // own.
    ExpectRect(badge.CanvasRect(), c.x / 2 + 320, c.y / 2 + 15, 100, 40);

    // A mirrored element still has a proper box.
    panel.transform().localScale = {-1.0f, 1.0f, 1.0f};
    badge.transform().localScale = {1.0f, 1.0f, 1.0f};
    badge.transform().localPosition = {0.0f, 0.0f, 0.0f};
    // Mirroring sends the pivot from x = 200 to -200 and the box from 100…200 to -200…-100. The
    // left edge must be the smaller value and the width must stay positive.
    ExpectRect(badge.CanvasRect(), c.x / 2 - 200, c.y / 2 + 60, 100, 40);
}

// One screen is narrower than the 16:9 reference and the other wider, so the scale factor is
// tested on both sides. Test names may contain only letters, digits and underscores, hence the
// plain "x".
INSTANTIATE_TEST_SUITE_P(Screens, RectMath,
                         testing::Values(std::pair{1024, 768}, std::pair{2560, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

TEST(CanvasTest, TheRootCanvasFillsTheScreenAndNestedCanvasesAreLaidOut) {
    UiWorld w(1024, 768);
    GameObject& menu = w.engine.CreateObject("Menu");
    menu.transform().localScale = {3.0f, 3.0f, 3.0f};  // a 3D root above must not matter
    GameObject& ui = CreateCanvas(w.engine, "UI", 0, &menu);
    // The root canvas takes its box from the screen, so a size set by hand must have no effect on
    // the rectangle below.
    ui.GetComponent<RectTransform>()->SetSize(10, 10);
    Canvas& root = *ui.GetComponent<Canvas>();
    glm::vec2 c = root.size();
    ExpectRect(ui.GetComponent<RectTransform>()->CanvasRect(), 0, 0, c.x, c.y);

    RectTransform& inner =
        CreateRect(w.engine, ui, "Inner", {0, 0}, {0, 0}, {0, 0}, {300, 200}, {0, 0});
    // Inside another canvas, a canvas is an ordinary box: it keeps its own 300x200 layout, and its
    // element still reports the outer canvas as the one it belongs to.
    Canvas& nested = inner.gameObject().AddComponent<Canvas>();
    EXPECT_FALSE(nested.isRootCanvas());
    EXPECT_EQ(inner.canvas(), &root);
    ExpectRect(inner.CanvasRect(), 0, 0, 300, 200);

    std::vector<Canvas*> order = Canvas::InDrawOrder(w.engine);
    // Only root canvases are listed for drawing, so the nested one does not get an entry of its
    // own.
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], &root);
}

TEST(CanvasTest, DrawOrderSortsBySortingOrderThenSceneOrder) {
    UiWorld w;
    Canvas& a = *CreateCanvas(w.engine, "A", 5).GetComponent<Canvas>();
    Canvas& b = *CreateCanvas(w.engine, "B", 0).GetComponent<Canvas>();
    Canvas& c = *CreateCanvas(w.engine, "C", 0).GetComponent<Canvas>();
    Canvas& off = *CreateCanvas(w.engine, "Off", 9).GetComponent<Canvas>();
    // Its sorting order of 9 would place it last, so its absence shows that inactive canvases are
    // left out. B and C tie at 0 and keep the order in which they were created.
    off.gameObject().SetActive(false);
    EXPECT_EQ(Canvas::InDrawOrder(w.engine), (std::vector<Canvas*>{&b, &c, &a}));
}

}  // namespace
}  // namespace sk
