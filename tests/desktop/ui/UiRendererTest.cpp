// Pixel tests of the interface renderer: draw small canvases into an offscreen target and
// read the pixels back.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/desktop/ui/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/desktop/ui/GlTestContext.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using test::GlTestContext;
using test::OffscreenTarget;
using Pixels = OffscreenTarget::Image;

// Draws small interface trees with the real renderer into a 640 by 360 offscreen target and checks
// the pixels. The fixture creates the target, the renderer, an engine and one canvas whose units
// are pixels. Tests add boxes, images and labels, call Render, and judge the result by exact
// colours at chosen points or by counting inked pixels in a rectangle. The GL context and the test
// pictures are shared by the whole process, so GL state changed by a test has to be put back.
// Image rows count from the bottom, as the interface's y does.
constexpr int kWidth = 640, kHeight = 360;

// One channel above 40 is enough, so the faint outer pixels of smoothed edges do not count.
bool IsInk(const std::uint8_t* p) {
    return p[0] > 40 || p[1] > 40 || p[2] > 40;
}

// Counts within x0 to x1 and y0 to y1, upper ends left out. The box is cut to the image first, so
// one that sticks out is fine and an empty one gives 0.
int InkIn(const Pixels& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, img.width); ++x) n += IsInk(img.at(x, y));
    return n;
}

// The ink of the whole image less the ink in the box; 0 means that nothing spilled out.
int InkOutside(const Pixels& img, int x0, int y0, int x1, int y1) {
    return InkIn(img, 0, 0, img.width, img.height) - InkIn(img, x0, y0, x1, y1);
}

// The mean position of the inked pixels, or (-1, -1) for a black image, which is outside any box a
// test expects.
glm::vec2 InkCentroid(const Pixels& img) {
    glm::dvec2 sum(0.0);
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (IsInk(img.at(x, y))) sum += glm::dvec2(x, y), ++n;
    return n ? glm::vec2(sum / static_cast<double>(n)) : glm::vec2(-1.0f);
}

// Counts a pixel once, however many of its channels differ by more than 40; alpha is ignored. Both
// images must have the same size, as the length of the first bounds the reads of both.
int DifferentPixels(const Pixels& a, const Pixels& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        n += std::abs(a.rgba[i] - b.rgba[i]) > 40 || std::abs(a.rgba[i + 1] - b.rgba[i + 1]) > 40 ||
             std::abs(a.rgba[i + 2] - b.rgba[i + 2]) > 40;
    return n;
}

::testing::AssertionResult ColourNear(const Pixels& img, int x, int y, int r, int g, int b,
                                      int tolerance = 3) {
    // The result carries the pixel's place and colours, so a failure says what was found. The
    // coordinates must lie inside the image.
    const std::uint8_t* p = img.at(x, y);
    if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
        std::abs(p[2] - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << int(p[0]) << ", " << int(p[1]) << ", "
           << int(p[2]) << "), expected (" << r << ", " << g << ", " << b << ")";
}

// Pictures the tests load: a 2x2 picture with one colour per quadrant and a green icon.
class Pictures {
public:
    // Written on first use and removed when the process ends.
    static Pictures& Get() {
        static Pictures pictures;
        return pictures;
    }
    const std::string& root() const { return root_; }
    const std::string& quadrants() const { return quadrants_; }

private:
    Pictures() {
        root_ =
            (fs::temp_directory_path() / ("ui_renderer_test_" + std::to_string(getpid()))).string();
        fs::create_directories(fs::path(root_) / "sprites" / "icons");
        // Rows top down: red, green / blue, white.
        const unsigned char quad[16] = {255, 0, 0,   255, 0,   255, 0,   255,
                                        0,   0, 255, 255, 255, 255, 255, 255};
        quadrants_ = root_ + "/sprites/quadrants.png";
        // The last argument is the row length in bytes: two pixels of four bytes.
        stbi_write_png(quadrants_.c_str(), 2, 2, 4, quad, 8);
        unsigned char green[8 * 8 * 4];
        for (int i = 0; i < 64; ++i)
            green[i * 4] = 0, green[i * 4 + 1] = 255, green[i * 4 + 2] = 0, green[i * 4 + 3] = 255;
        // The number in the file name is the icon's index: the text tag for sprite 0 shows this
        // picture.
        stbi_write_png((root_ + "/sprites/icons/0.png").c_str(), 8, 8, 4, green, 32);
    }
    ~Pictures() {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not let out.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string root_, quadrants_;
};

class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlTestContext& gl = GlTestContext::Get();
        // Skipping leaves SetUp here, before the target and the engine exist; TearDown still runs.
        if (!gl.ok()) GTEST_SKIP() << "no OpenGL context: " << gl.error();
        // Made before the first draw, since its constructor binds the framebuffer that the
        // renderer draws into.
        target_ = std::make_unique<OffscreenTarget>(kWidth, kHeight);
        ASSERT_TRUE(target_->complete());
        ASSERT_TRUE(renderer.Init());
        EngineConfig config;
        config.seed = 1;
        config.screenWidth = kWidth;
        config.screenHeight = kHeight;
        config.resourcesDir = Pictures::Get().root();
        engine = std::make_unique<Engine>(std::move(config));
        canvas = &MakeCanvas("Canvas", 0);
    }
    void TearDown() override {
        // The renderer lets go first and the target last; the shared context outlives them all.
        renderer.Shutdown();
        engine.reset();
        target_.reset();
    }

    // A canvas whose units are screen pixels.
    GameObject& MakeCanvas(const std::string& name, int sortingOrder) {
        GameObject& obj = engine->CreateObject(name);
        Canvas& c = obj.AddComponent<Canvas>();
        // The reference size equals the screen, so the canvas is not scaled and tests can use
        // pixel numbers directly.
        c.referenceResolution = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
        c.sortingOrder = sortingOrder;
        obj.AddComponent<RectTransform>();
        return obj;
    }
    // An element covering [x, x + w) x [y, y + h) of its parent, from the lower-left corner.
    GameObject& Box(GameObject& parent, float x, float y, float w, float h,
                    const std::string& name = "box") {
        GameObject& obj = engine->CreateObject(name, &parent);
        RectTransform& rt = obj.AddComponent<RectTransform>();
        // Both anchors and the pivot sit in the parent's lower-left corner. The position is then
        // the offset of the box's own lower-left corner, and sizeDelta is its full size.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {w, h};
        return obj;
    }
    Image& ImageBox(GameObject& parent, float x, float y, float w, float h, glm::vec4 colour) {
        Image& img = Box(parent, x, y, w, h, "image").AddComponent<Image>();
        img.color = colour;
        return img;
    }
    Label& LabelBox(GameObject& parent, float x, float y, float w, float h, const std::string& text,
                    float fontSize = 40.0f) {
        Label& label = Box(parent, x, y, w, h, "label").AddComponent<Label>();
        label.fontSize = fontSize;
        label.SetText(text);
        return label;
    }
    // Clears, draws and reads in one go. It relies on the fixture's target being the bound
    // framebuffer, so it must not follow a second target within a test.
    Pixels Render() {
        target_->Clear();
        renderer.Draw(*engine, kWidth, kHeight);
        return target_->Read();
    }
    // Only this label in a fresh canvas, drawn white on black.
    Pixels RenderText(const std::string& text, float fontSize = 40.0f) {
        // Destroying the canvas takes its children along and leaves the old pointer dangling, so
        // the pointer is replaced at once.
        engine->DestroyImmediate(canvas);
        canvas = &MakeCanvas("Canvas", 0);
        // The box runs from (100, 100) to (540, 260), so its centre is (320, 180). The label tests
        // use these numbers.
        LabelBox(*canvas, 100, 100, 440, 160, text, fontSize);
        return Render();
    }

    UiRenderer renderer;
    std::unique_ptr<Engine> engine;
    // Owned by the engine; replaced whenever a test wants an empty canvas.
    GameObject* canvas = nullptr;

private:
    std::unique_ptr<OffscreenTarget> target_;
};

TEST_F(UiRendererTest, ImageFillsExactlyItsBox) {
    ImageBox(*canvas, 100, 100, 100, 50, {1, 0, 0, 1});
    Pixels img = Render();
    EXPECT_TRUE(ColourNear(img, 150, 125, 255, 0, 0));
    // The first and last covered pixels: a box from 100 with width 100 fills columns 100 to 199,
    // and 200 is already outside.
    EXPECT_TRUE(ColourNear(img, 100, 100, 255, 0, 0));
    EXPECT_TRUE(ColourNear(img, 199, 149, 255, 0, 0));
    EXPECT_TRUE(ColourNear(img, 99, 125, 0, 0, 0));
    EXPECT_TRUE(ColourNear(img, 200, 125, 0, 0, 0));
    EXPECT_TRUE(ColourNear(img, 150, 150, 0, 0, 0));
    EXPECT_EQ(InkOutside(img, 100, 100, 200, 150), 0);
}

// Two nested groups around a white image on black, so a channel reads 255 times the alpha that is
// left: 0.5 times 0.5 gives 64. When the inner group ignores its parents only its own 0.5 counts,
// which gives 128.
TEST_F(UiRendererTest, CanvasGroupAlphaScalesTheColour) {
    struct Case {
        float outer, inner;
        bool innerIgnoresParents;
        bool outerEnabled;
        int expected;
    } cases[] = {
        {0.5f, 1.0f, false, true, 128},  {0.5f, 0.5f, false, true, 64},
        {0.25f, 0.5f, true, true, 128},   // the inner group starts afresh
        {0.5f, 1.0f, false, false, 255},  // a switched-off group has no say
        {0.0f, 1.0f, false, true, 0},
    };
    for (const Case& c : cases) {
        engine->DestroyImmediate(canvas);
        canvas = &MakeCanvas("Canvas", 0);
        GameObject& outer = Box(*canvas, 0, 0, kWidth, kHeight);
        CanvasGroup& g1 = outer.AddComponent<CanvasGroup>();
        g1.alpha = c.outer;
        // The alpha stays set while the component is off, so full white shows that a disabled
        // group is skipped.
        g1.SetEnabled(c.outerEnabled);
        GameObject& inner = Box(outer, 0, 0, kWidth, kHeight);
        CanvasGroup& g2 = inner.AddComponent<CanvasGroup>();
        g2.alpha = c.inner;
        g2.ignoreParentGroups = c.innerIgnoresParents;
        ImageBox(inner, 200, 100, 100, 100, {1, 1, 1, 1});
        Pixels img = Render();
        EXPECT_TRUE(ColourNear(img, 250, 150, c.expected, c.expected, c.expected, 3))
            << "outer " << c.outer << " inner " << c.inner;
    }
}

TEST_F(UiRendererTest, SpritePictureIsUprightTintedAndGreyable) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "quadrants";
    sprite->file = Pictures::Get().quadrants();
    // The two by two picture is stretched over 100 pixels, so the middles of its quadrants lie 25
    // pixels in from the edges. Smooth filtering does not mix in a neighbour's colour there.
    Image& image = ImageBox(*canvas, 100, 100, 100, 100, {1, 1, 1, 1});
    image.sprite = sprite;
    Pixels img = Render();
    EXPECT_TRUE(ColourNear(img, 125, 175, 255, 0, 0, 8));  // top left
    EXPECT_TRUE(ColourNear(img, 175, 175, 0, 255, 0, 8));  // top right
    EXPECT_TRUE(ColourNear(img, 125, 125, 0, 0, 255, 8));  // bottom left
    EXPECT_TRUE(ColourNear(img, 175, 125, 255, 255, 255, 8));

    image.color = {1, 1, 1, 0.5f};
    img = Render();
    // The white quadrant at half alpha over black.
    EXPECT_TRUE(ColourNear(img, 175, 125, 128, 128, 128, 8));

    image.color = {1, 1, 1, 1};
    image.greyscale = true;
    img = Render();
    const std::uint8_t* red = img.at(125, 175);
    // Grey is weighted by brightness and red has a weight of about 0.3, so 255 becomes 76. A plain
    // average would give 85.
    EXPECT_NEAR(red[0], 76, 8);
    EXPECT_NEAR(red[1], red[0], 2);
    EXPECT_NEAR(red[2], red[0], 2);
}

TEST_F(UiRendererTest, RoundedCornersCutOnlyTheCorners) {
    Image& image = ImageBox(*canvas, 100, 100, 100, 100, {1, 1, 1, 1});
    // The lower-left arc has its centre at (130, 130). The pixel (101, 101) is about 41 away and
    // cut off, while (110, 110) is about 28 away and stays.
    image.cornerRadius = 30.0f;
    Pixels img = Render();
    EXPECT_TRUE(ColourNear(img, 150, 150, 255, 255, 255));
    EXPECT_TRUE(ColourNear(img, 101, 101, 0, 0, 0, 10));  // in each corner's cut
    EXPECT_TRUE(ColourNear(img, 198, 198, 0, 0, 0, 10));
    EXPECT_TRUE(ColourNear(img, 100, 150, 255, 255, 255, 10));  // straight edges untouched
    EXPECT_TRUE(ColourNear(img, 150, 199, 255, 255, 255, 10));
    EXPECT_TRUE(ColourNear(img, 110, 110, 255, 255, 255, 10));  // inside the arc
}

TEST_F(UiRendererTest, FillAmountsShowTheRightPart) {
    using M = Image::FillMethod;
    // For straight fills origin 0 starts at the left or bottom and 1 at the opposite side. Radial
    // fills turn clockwise: a quarter from origin 0, the top, covers just the top-right quadrant,
    // and a half from origin 1, the right, covers the two lower ones.
    struct Case {
        M method;
        int origin;
        float amount;
        bool filled[4];  // quadrants: bottom-left, bottom-right, top-left, top-right
    } cases[] = {
        {M::Horizontal, 0, 0.5f, {true, false, true, false}},
        {M::Horizontal, 1, 0.5f, {false, true, false, true}},
        {M::Vertical, 0, 0.5f, {true, true, false, false}},
        {M::Vertical, 1, 0.5f, {false, false, true, true}},
        {M::Radial360, 0, 0.25f, {false, false, false, true}},  // clockwise from the top
        {M::Radial360, 0, 0.5f, {false, true, false, true}},
        {M::Radial360, 1, 0.5f, {true, true, false, false}},  // from the right
        {M::Radial360, 3, 0.75f, {false, true, true, true}},  // from the left
        {M::Radial360, 2, 1.0f, {true, true, true, true}},
        {M::Horizontal, 0, 0.0f, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        engine->DestroyImmediate(canvas);
        canvas = &MakeCanvas("Canvas", 0);
        Image& image = ImageBox(*canvas, 100, 100, 100, 100, {1, 1, 1, 1});
        image.type = Image::Type::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        Pixels img = Render();
        // The middles of the quadrants in the order of the filled array, well away from the edges
        // of the fills.
        const int xs[4] = {125, 175, 125, 175}, ys[4] = {125, 125, 175, 175};
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(IsInk(img.at(xs[q], ys[q])), c.filled[q])
                << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount "
                << c.amount << " quadrant " << q;
    }
}

TEST_F(UiRendererTest, MaskClipsItsSubtreeOnly) {
    GameObject& masked = Box(*canvas, 100, 100, 200, 100);
    masked.AddComponent<Image>().color = {1, 0, 0, 1};
    // The mask's own red picture is hidden but still clips, so red must not show where blue is
    // expected.
    masked.AddComponent<Mask>().showMaskGraphic = false;
    // Covers 50 to 350 by 50 to 250, while the mask is 100 to 300 by 100 to 200.
    ImageBox(masked, -50, -50, 300, 200, {0, 0, 1, 1});   // spills past the mask on every side
    ImageBox(*canvas, 400, 100, 100, 100, {0, 1, 0, 1});  // a sibling after the mask
    Pixels img = Render();
    EXPECT_TRUE(ColourNear(img, 200, 150, 0, 0, 255));
    EXPECT_TRUE(ColourNear(img, 100, 100, 0, 0, 255));
    EXPECT_TRUE(ColourNear(img, 299, 199, 0, 0, 255));
    // The sibling lies outside the mask by design, so its ink is taken off; what remains would be
    // blue that escaped.
    EXPECT_EQ(InkOutside(img, 100, 100, 300, 200) - InkIn(img, 400, 100, 500, 200), 0);
    EXPECT_TRUE(ColourNear(img, 450, 150, 0, 255, 0));

    // Nested masks leave the overlap of both boxes.
    GameObject& inner = Box(masked, 150, 50, 200, 100);
    // This box runs from (250, 150) to (450, 250). Cut by the outer mask it leaves 250 to 300 by
    // 150 to 200. It has no Image, so a mask works without one.
    inner.AddComponent<Mask>();
    ImageBox(inner, -100, -100, 400, 400, {1, 1, 0, 1});
    img = Render();
    EXPECT_TRUE(ColourNear(img, 275, 175, 255, 255, 0));
    EXPECT_TRUE(ColourNear(img, 275, 125, 0, 0, 255));  // below the inner mask
    EXPECT_TRUE(ColourNear(img, 320, 175, 0, 0, 0));    // inside the inner box, past the outer
}

TEST_F(UiRendererTest, LaterElementsAndHigherCanvasesDrawOnTop) {
    // The canvas made first sorts above the one made later.
    GameObject& top = MakeCanvas("Top", 5);
    ImageBox(top, 300, 100, 100, 100, {1, 0, 0, 1});
    // Overlaps the red box from 350 to 400 and belongs to the canvas made first, which sorts below
    // the other.
    ImageBox(*canvas, 350, 100, 100, 100, {0, 1, 0, 1});
    GameObject& parent = Box(*canvas, 50, 50, 200, 200);
    parent.AddComponent<Image>().color = {0, 0, 1, 1};
    ImageBox(parent, 0, 0, 100, 100, {1, 1, 0, 1});
    // Yellow covers 50 to 150 on the screen and cyan 100 to 200, so both claim (125, 125) and the
    // later one must win.
    ImageBox(parent, 50, 50, 100, 100, {0, 1, 1, 1});
    Pixels img = Render();
    EXPECT_TRUE(ColourNear(img, 375, 150, 255, 0, 0));
    EXPECT_TRUE(ColourNear(img, 425, 150, 0, 255, 0));
    EXPECT_TRUE(ColourNear(img, 75, 75, 255, 255, 0));    // child over parent
    EXPECT_TRUE(ColourNear(img, 125, 125, 0, 255, 255));  // later sibling over earlier
    EXPECT_TRUE(ColourNear(img, 225, 225, 0, 0, 255));
}

TEST_F(UiRendererTest, SwitchedOffElementsAreNotDrawn) {
    ImageBox(*canvas, 100, 100, 50, 50, {1, 1, 1, 1}).SetEnabled(false);
    Image& hidden = ImageBox(*canvas, 200, 100, 50, 50, {1, 1, 1, 1});
    hidden.gameObject().SetActive(false);
    GameObject& other = MakeCanvas("Off", 1);
    ImageBox(other, 300, 100, 50, 50, {1, 1, 1, 1});
    // Only the Canvas component is switched off; the image under it stays enabled, so it has to
    // vanish with its canvas.
    other.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(InkIn(Render(), 0, 0, kWidth, kHeight), 0);
}

TEST_F(UiRendererTest, RotationTurnsAboutThePivot) {
    Image& bar = ImageBox(*canvas, 220, 170, 200, 20, {1, 1, 1, 1});
    RectTransform* rt = bar.GetComponent<RectTransform>();
    // Moving the pivot to the middle would shift the bar, so its position is set again to the
    // bar's centre, (320, 180). A quarter turn about it makes the bar cover 310 to 330 by 80 to
    // 280.
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {320, 180};
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    Pixels img = Render();
    EXPECT_TRUE(IsInk(img.at(320, 260)));
    EXPECT_TRUE(IsInk(img.at(320, 100)));
    EXPECT_FALSE(IsInk(img.at(400, 180)));
    EXPECT_FALSE(IsInk(img.at(240, 180)));
}

TEST_F(UiRendererTest, ScaledElementsAndDenserFramebuffersKeepTheLayout) {
    GameObject& half = Box(*canvas, 100, 100, 200, 200);
    // Halves the sizes under it: the red image becomes 100 to 200 by 100 to 150, and the label's
    // box 100 to 300 by 150 to 200.
    half.transform().localScale = {0.5f, 0.5f, 1.0f};  // about its lower-left pivot
    ImageBox(half, 0, 0, 200, 100, {1, 0, 0, 1});
    Label& label = LabelBox(half, 0, 100, 400, 100, "Small");
    label.alignment = Label::Align::Left;
    Pixels img = Render();
    EXPECT_TRUE(ColourNear(img, 150, 120, 255, 0, 0));
    EXPECT_TRUE(ColourNear(img, 205, 120, 0, 0, 0));
    EXPECT_GT(InkIn(img, 100, 150, 300, 200), 50);
    EXPECT_EQ(InkOutside(img, 100, 100, 300, 200), 0);

    // A framebuffer twice the screen (a dense display) gets the same picture, twice as big.
    OffscreenTarget dense(2 * kWidth, 2 * kHeight);
    // The new target is bound and has set its own viewport, so the next draw goes there and not to
    // the fixture's target.
    dense.Clear();
    renderer.Draw(*engine, 2 * kWidth, 2 * kHeight);
    Pixels big = dense.Read();
    // The pixel (150, 120) of the first picture, doubled.
    EXPECT_TRUE(ColourNear(big, 300, 240, 255, 0, 0));
    EXPECT_TRUE(ColourNear(big, 410, 240, 0, 0, 0));
    EXPECT_EQ(InkOutside(big, 200, 200, 600, 400), 0);
    // Twice the size means four times the area. Three quarters of that is enough, as smoothed
    // edges make up a different share of the ink.
    EXPECT_GT(InkIn(big, 200, 300, 600, 400), 4 * InkIn(img, 100, 150, 300, 200) * 3 / 4);
}

TEST_F(UiRendererTest, LabelDrawsInsideItsBox) {
    Pixels img = RenderText("Hello, world");
    EXPECT_GT(InkIn(img, 100, 100, 540, 260), 300);
    EXPECT_EQ(InkOutside(img, 100, 100, 540, 260), 0);
    // Centred: the ink sits about the middle of the box.
    const glm::vec2 c = InkCentroid(img);
    // The letters are not symmetric, so their ink may sit a little away from the box's centre.
    EXPECT_NEAR(c.x, 320.0f, 12.0f);
    EXPECT_NEAR(c.y, 180.0f, 12.0f);
}

TEST_F(UiRendererTest, AlignmentPlacesTheTextInItsBox) {
    using A = Label::Align;
    struct Case {
        A align;
        int column, row;  // -1 left / bottom, 0 middle, 1 right / top
    } cases[] = {{A::TopLeft, -1, 1},     {A::Top, 0, 1},     {A::TopRight, 1, 1},
                 {A::Left, -1, 0},        {A::Center, 0, 0},  {A::Right, 1, 0},
                 {A::BottomLeft, -1, -1}, {A::Bottom, 0, -1}, {A::BottomRight, 1, -1}};
    for (const Case& c : cases) {
        engine->DestroyImmediate(canvas);
        canvas = &MakeCanvas("Canvas", 0);
        LabelBox(*canvas, 100, 100, 440, 160, "Ab").alignment = c.align;
        Pixels img = Render();
        EXPECT_EQ(InkOutside(img, 100, 100, 540, 260), 0);
        const glm::vec2 centre = InkCentroid(img);
        const float dx = centre.x - 320.0f, dy = centre.y - 180.0f;
        // Multiplying by the column turns left into the same test as right: for -1 the ink must
        // lie more than 150 pixels left of the centre. Rows work alike with 40.
        EXPECT_TRUE(c.column == 0 ? std::abs(dx) < 15 : dx * static_cast<float>(c.column) > 150)
            << "alignment " << static_cast<int>(c.align) << " dx " << dx;
        EXPECT_TRUE(c.row == 0 ? std::abs(dy) < 15 : dy * static_cast<float>(c.row) > 40)
            << "alignment " << static_cast<int>(c.align) << " dy " << dy;
    }
}

TEST_F(UiRendererTest, CyrillicHasItsOwnGlyphs) {
    // Malformed bytes and characters the face lacks share the replacement glyph.
    const Pixels replacement = RenderText("\xFF\xFF");
    // Two characters, to match the two bad bytes above, which give a replacement each. Both
    // pictures then hold the same glyphs at the same places.
    const Pixels missing = RenderText("\xF4\x8F\xBF\xBD\xF4\x8F\xBF\xBD");  // U+10FFFD twice
    const Pixels cyrillic = RenderText("Жж");
    const Pixels latin = RenderText("Ab");
    EXPECT_GT(InkIn(replacement, 0, 0, kWidth, kHeight), 50);
    EXPECT_EQ(DifferentPixels(replacement, missing), 0);
    EXPECT_GT(InkIn(cyrillic, 0, 0, kWidth, kHeight), 50);
    EXPECT_GT(DifferentPixels(cyrillic, replacement), 50);
    EXPECT_GT(DifferentPixels(latin, replacement), 50);
    EXPECT_GT(DifferentPixels(RenderText("Щастя"), RenderText("Счастье")), 50);
}

TEST_F(UiRendererTest, RunStylesChangeWeightColourAndUnderline) {
    // The ink of the plain word, against which the heavier ones are measured: bold has to add more
    // than a tenth.
    const int plain = InkIn(RenderText("Weight"), 0, 0, kWidth, kHeight);
    EXPECT_GT(InkIn(RenderText("<b>Weight</b>"), 0, 0, kWidth, kHeight), plain * 11 / 10);
    EXPECT_GT(InkIn(RenderText("<font-weight=800>Weight</font-weight>"), 0, 0, kWidth, kHeight),
              plain * 11 / 10);
    // An exact match, since weight 500 uses the same regular glyphs.
    EXPECT_EQ(InkIn(RenderText("<font-weight=500>Weight</font-weight>"), 0, 0, kWidth, kHeight),
              plain);

    Pixels red = RenderText("<color=#FF0000>Red</color>");
    int reds = 0, others = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* p = red.at(x, y);
            // On black the soft edges of red letters are only darker red, so an inked pixel with
            // much green or blue would be a wrong colour.
            if (!IsInk(p)) continue;
            (p[1] < 30 && p[2] < 30 ? reds : others)++;
        }
    EXPECT_GT(reds, 50);
    EXPECT_EQ(others, 0);

    // The underline is one long stroke under the word.
    const Pixels underlined = RenderText("<u>under</u>");
    const Pixels bare = RenderText("under");
    int longest = 0;
    for (int y = 0; y < kHeight; ++y) {
        int run = 0;
        for (int x = 0; x < kWidth; ++x) {
            // Counts pixels inked only in the underlined picture, so the letters cancel out and
            // the stroke remains. A gap sets the run back to 0.
            run = (IsInk(underlined.at(x, y)) && !IsInk(bare.at(x, y))) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    EXPECT_GT(longest, 60);
}

TEST_F(UiRendererTest, InlineIconsUseTheirPictureOrADot) {
    Pixels img = RenderText("<sprite=0>");
    int green = 0;
    for (std::size_t i = 0; i < img.rgba.size(); i += 4)
        green += img.rgba[i + 1] > 200 && img.rgba[i] < 40 && img.rgba[i + 2] < 40;
    // A full square would be about 2200 pixels, so 400 leaves plenty of room.
    EXPECT_GT(green, 400);  // a square of the line height, about 47 pixels

    // Without a picture: a round dot in the text colour, its square's corners empty.
    img = RenderText("<sprite=7>");
    const int ink = InkIn(img, 0, 0, kWidth, kHeight);
    EXPECT_GT(ink, 800);
    const glm::vec2 c = InkCentroid(img);
    EXPECT_NEAR(c.x, 320.0f, 3.0f);
    int x0 = kWidth, x1 = 0;
    // The row through the dot's centre gives its leftmost and rightmost pixels, and half their
    // distance is the radius.
    for (int x = 0; x < kWidth; ++x)
        if (IsInk(img.at(x, static_cast<int>(c.y)))) x0 = std::min(x0, x), x1 = std::max(x1, x);
    const int r = (x1 - x0) / 2;
    // Two pixels in from the corner of the square around the dot: inked for a square, empty for a
    // circle.
    EXPECT_FALSE(IsInk(img.at(static_cast<int>(c.x) - r + 2, static_cast<int>(c.y) - r + 2)));
    // The ink must match the area of a circle of that radius to within 15 percent, which rules out
    // a ring or a square.
    EXPECT_NEAR(static_cast<float>(ink), 3.14159f * r * r, 0.15f * 3.14159f * r * r);
}

TEST_F(UiRendererTest, AutoSizeKeepsLongTextInItsBox) {
    const std::string text = "A rather long line of text that cannot fit in a small box";
    engine->DestroyImmediate(canvas);
    canvas = &MakeCanvas("Canvas", 0);
    Label& label = LabelBox(*canvas, 200, 150, 240, 60, text, 40.0f);
    label.wrap = false;
    // Shows that the text really is too long at size 40, so staying inside later is the work of
    // the automatic size.
    EXPECT_GT(InkOutside(Render(), 200, 150, 440, 210), 0);
    label.autoSize = true;
    // A low floor, since the size does not shrink below it and the text might then still spill
    // out.
    label.fontSizeMin = 4.0f;
    Pixels img = Render();
    EXPECT_EQ(InkOutside(img, 200, 150, 440, 210), 0);
    EXPECT_GT(InkIn(img, 200, 150, 440, 210), 100);
    // Wrapped over several lines it still stays inside.
    label.wrap = true;
    img = Render();
    EXPECT_EQ(InkOutside(img, 200, 150, 440, 210), 0);
}

TEST_F(UiRendererTest, SteadyFramesRasteriseNothingAndBatchByShader) {
    for (int i = 0; i < 20; ++i)
        ImageBox(*canvas, 10.0f + 30 * i, 10, 20, 20, {1, 1, 1, 1}).cornerRadius = 5;
    for (int i = 0; i < 5; ++i)
        LabelBox(*canvas, 10, 50.0f + 50 * i, 600, 40, "Line " + std::to_string(i), 24);
    Render();
    // A running total: an equal number after the second frame means that every glyph came from the
    // atlas.
    const int rasterised = renderer.stats().glyphsRasterised;
    EXPECT_GT(rasterised, 0);
    Render();
    EXPECT_EQ(renderer.stats().glyphsRasterised, rasterised);
    // The boxes need no texture, the text needs the atlas: one batch each.
    EXPECT_EQ(renderer.stats().batches, 2);
    EXPECT_EQ(renderer.stats().quads, 20 + 5 * 5);

    // Pictures and boxes that overlap nothing drawn between them join the earlier batch of
    // their kind: one more batch for the picture, however they alternate.
    auto sprite = std::make_shared<Sprite>();
    sprite->file = Pictures::Get().quadrants();
    ImageBox(*canvas, 10, 320, 20, 20, {1, 1, 1, 1}).sprite = sprite;
    ImageBox(*canvas, 40, 320, 20, 20, {1, 1, 1, 1});
    ImageBox(*canvas, 70, 320, 20, 20, {1, 1, 1, 1}).sprite = sprite;
    Render();
    // Boxes, text and the picture. The plain box between the two pictures does not split them, as
    // nothing there overlaps.
    EXPECT_EQ(renderer.stats().batches, 3);
}

TEST_F(UiRendererTest, OverlappingBatchesKeepTheirOrder) {
    // Red box, the picture over it, a green box over both, then a blue box apart from
    // everything that may join the red one's batch: each keeps what lies on top.
    auto sprite = std::make_shared<Sprite>();
    sprite->file = Pictures::Get().quadrants();
    // Red covers columns 100 to 200, the picture 150 to 250 and green 200 to 300, so neighbours
    // overlap by 50 at most.
    ImageBox(*canvas, 100, 100, 100, 100, {1, 0, 0, 1});
    ImageBox(*canvas, 150, 100, 100, 100, {1, 1, 1, 1}).sprite = sprite;
    ImageBox(*canvas, 200, 100, 100, 100, {0, 1, 0, 1}).cornerRadius = 10;
    LabelBox(*canvas, 100, 100, 200, 100, "Mixed", 40).color = {0, 0, 0, 1};
    ImageBox(*canvas, 400, 100, 50, 50, {0, 0, 1, 1});
    const Pixels img = Render();
    EXPECT_TRUE(ColourNear(img, 120, 190, 255, 0, 0));  // red only
    EXPECT_TRUE(ColourNear(img, 160, 190, 255, 0, 0));  // the picture's red quadrant
    EXPECT_TRUE(ColourNear(img, 160, 110, 0, 0, 255));  // the picture's blue quadrant
    EXPECT_TRUE(ColourNear(img, 240, 110, 0, 255, 0));  // green over the picture
    EXPECT_TRUE(ColourNear(img, 425, 125, 0, 0, 255));
    // The text lies over them all, and the boxes under it do not merge past it.
    EXPECT_LT(InkIn(img, 110, 130, 290, 170), (180 * 40) * 9 / 10);
    // Red box, picture, green box and text. The green box cannot join the red one past the picture
    // it covers, while the blue one overlaps nothing and adds no batch.
    EXPECT_EQ(renderer.stats().batches, 4);
}

TEST_F(UiRendererTest, LeavesTheGlStateAsItFoundIt) {
    ImageBox(*canvas, 100, 100, 100, 100, {1, 1, 1, 1});
    // Together the image, the mask and the text make the renderer use clipping, blending and a
    // texture, the state checked below.
    GameObject& masked = Box(*canvas, 0, 0, 50, 50);
    masked.AddComponent<Mask>();
    ImageBox(masked, 0, 0, 100, 100, {1, 1, 1, 1});
    LabelBox(*canvas, 300, 100, 200, 100, "Text");
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Values that differ from what drawing the interface needs, so a setting that is not put back
    // shows up.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glScissor(1, 2, 3, 4);
    glBlendFunc(GL_ONE, GL_ZERO);
    // Calls Draw directly, because Render clears first and that switches the scissor test off by
    // itself.
    renderer.Draw(*engine, kWidth, kHeight);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    GLint value = 0, box[4] = {};
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(static_cast<GLuint>(value), texture);
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    // No program was in use before the draw, so none may be left behind.
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_BLEND_SRC_RGB, &value);
    EXPECT_EQ(value, GL_ONE);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    // The box comes back as x, y, width and height, so index 2 is the width of 3 set above.
    EXPECT_EQ(box[2], 3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The context is shared with the tests that follow, so the settings made here are undone by
    // hand.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
}

}  // namespace
}  // namespace sk
