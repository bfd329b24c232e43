// The world's flat pictures and texts as the frame draws them on a small hidden window:
// where a sprite lands, what hides it and what it blends with, which way a picture and a
// text read, anchors, gradients, glows, and one draw per texture.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/FrameRenderer.h"
#include "engine/platform/desktop/Screenshot.h"
#include "engine/platform/desktop/ui/FontFaces.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui2d/Sprite2D.h"
#include "engine/ui2d/Text2D.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using test::Near;
using test::Picture;

// Builds small scenes in a real engine, draws them through the frame renderer on a 320 by 240
// window and checks the pixels read back. The fixture opens the window, starts the renderer and
// places a camera. A test then adds objects, calls Draw for a picture and probes it at world
// points projected through that same camera. The renderer's counters of sprites, texts, quads and
// batches show what pixels cannot, such as how the work was grouped. One engine lasts a whole
// test, so tests that loop over cases destroy their object before the next case.
constexpr int kW = 320, kH = 240;

// A resources folder with one picture: red on its left half, green on its right.
std::string PictureRoot() {
    // Static, so the picture is written on the first call and later calls in the process return
    // the same path.
    static const std::string root = [] {
        // The process id in the name keeps test programs running at the same time out of one
        // another's folder.
        const fs::path dir =
            fs::temp_directory_path() / ("world2d_test_" + std::to_string(getpid()));
        fs::create_directories(dir / "sprites");
        std::vector<std::uint8_t> rgb;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                // Columns 0 to 3 are red and 4 to 7 green, so a mirrored picture can be told from
                // an upright one.
                const bool left = x < 4;
                rgb.insert(rgb.end(),
                           {std::uint8_t(left ? 255 : 0), std::uint8_t(left ? 0 : 255), 0});
            }
        std::string error;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return a string.
        EXPECT_TRUE(WritePng((dir / "sprites/split.png").string(), 8, 4, rgb, error)) << error;
        return dir.string();
    }();
    return root;
}

// Strict on purpose: half-clear red over black gives about 128 in the first channel and does not
// count as red.
bool IsRed(glm::ivec3 c) {
    return c.x > 200 && c.y < 60 && c.z < 60;
}
// Sums the channels, so one channel above 120 is enough, and so is a dim grey of 41 in all three
// (123).
bool IsInk(glm::ivec3 c) {
    return c.x + c.y + c.z > 120;
}

class World2DRendererTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp and the test's body is skipped, but GoogleTest still runs
    // TearDown.
    void SetUp() override {
        // Has to come before SDL starts video, since SDL picks its driver at that moment.
        test::UseHeadlessDrivers();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Gles() is virtual and is asked here rather than in the constructor, where a derived
        // fixture's override would not be reached yet.
        const WindowOptions o = test::TestWindow(kW, kH, Gles());
        std::string error;
        ASSERT_TRUE(window.Open(o, error)) << error;
        ASSERT_TRUE(renderer.Init(error)) << error;
        // In front of the origin, looking back down -z: it sees the pictures' faces, and
        // the screen's right is the world's -x.
        GameObject& g = engine.CreateObject("Camera");
        g.transform().localPosition = {0, 0, 5};
        g.transform().SetLocalEulerAngles({0, 180, 0});
        camera = &g.AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        camera->fieldOfView = 40.0f;
    }
    virtual bool Gles() const { return false; }
    // Undoes SetUp in reverse, so the renderer lets go of its resources while the window is still
    // open. The engine is a member and goes later, with the fixture.
    void TearDown() override {
        renderer.Shutdown();
        window.Close();
        // SDL counts the starts of a subsystem, so this balances the one start in SetUp.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Returns the component so that a test can set the pivot, picture name or state before it
    // calls Draw. The size is in the object's own units, before its scale.
    Sprite2D& AddSprite(const std::string& name, glm::vec4 colour, glm::vec3 pos,
                        glm::vec2 size = {1, 1}) {
        GameObject& g = engine.CreateObject(name);
        g.transform().localPosition = pos;
        auto& s = g.AddComponent<Sprite2D>();
        s.color = colour;
        s.size = size;
        return s;
    }
    Text2D& AddText(const std::string& text, glm::vec3 pos, Text2D::Anchor anchor) {
        GameObject& g = engine.CreateObject("text");
        g.transform().localPosition = pos;
        auto& t = g.AddComponent<Text2D>();
        t.text = text;
        // The pixel counts and row ranges in the text tests depend on this size.
        t.characterSize = 0.8f;
        t.anchor = anchor;
        return t;
    }
    void AddBox(glm::vec4 colour, glm::vec3 pos, glm::vec3 size) {
        auto m = std::make_shared<Material>("box", colour);
        // Unlit, so a wall shows its plain colour: one test expects pure blue to within 1.
        m->unlit = true;
        GameObject& g = engine.CreateObject("box");
        g.transform().localPosition = pos;
        g.AddComponent<MeshRenderer>(Mesh::Box(size), m);
    }
    // Screen pixel (from the bottom left) of a world point.
    glm::ivec2 Screen(glm::vec3 world) const {
        // Uses the camera as it stands now, so the camera must not move between Draw and a probe
        // of its picture. The casts drop the fraction: 160.7 becomes column 160.
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }
    glm::ivec3 At(const Picture& p, glm::vec3 world) const {
        const glm::ivec2 s = Screen(world);
        return p.At(s.x, s.y);
    }
    // Draws one whole frame and reads it back. The counters in stats() describe the latest call,
    // so tests read them straight after it.
    Picture Draw() {
        renderer.Draw(engine, kW, kH);
        return Picture{kW, kH, ReadFramebufferRgb(kW, kH)};
    }
    static bool FontsLoaded() { return FontFaces::Shared().loaded(FontFaces::Regular); }

    // Runs while the engine member is being initialised, before the window, renderer and camera
    // members exist. It may use only the constants and the picture folder.
    EngineConfig Config() {
        EngineConfig c;
        c.screenWidth = kW;
        c.screenHeight = kH;
        c.resourcesDir = PictureRoot();
        return c;
    }
    // Declared first and therefore destroyed last, after the renderer and the window.
    Engine engine{Config()};
    DesktopWindow window;
    FrameRenderer renderer;
    // Owned by the engine through its object; set at the end of SetUp.
    Camera* camera = nullptr;
};

// Each case draws one red sprite and probes two points given in the sprite's own coordinates. Both
// go through the object's transform and then the camera, so position, turn and scale act on the
// probes just as they should on the sprite.
TEST_F(World2DRendererTest, SpriteCoversItsTransformedRectangleAndNoMore) {
    struct Case {
        const char* what;
        glm::vec3 position, euler, scale;
        glm::vec2 size;
        glm::vec2 inside, outside;  // sprite-local points, before the object's scale
        // The point of the picture that sits on the object, as the reader sees it: x from left to
        // right, y from bottom to top. Since the reader's right is the object's -x, a pivot of {1,
        // 0} with size 1 covers 0 to 1 on both of the object's axes.
        glm::vec2 pivot{0.5f, 0.5f};
    };
    // In the stretched case the inside point x 0.45 times scale 3 lands at 1.35, within the half
    // width of 1.5, while y 0.7 is past the half height of 0.5. In the turned case the bar is 2 by
    // 0.2, so x 0.9 is within its half length of 1 and y 0.4 is past its half thickness of 0.1.
    const Case cases[] = {
        {"at its centre", {0.3f, -0.2f, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1}, {0, 0}, {0.7f, 0}},
        {"stretched by its scale", {0, 0, 0}, {0, 0, 0}, {3, 1, 1}, {1, 1}, {0.45f, 0}, {0, 0.7f}},
        {"turned on its plane", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {2, 0.2f}, {0.9f, 0}, {0, 0.4f}},
        {"lying flat, seen at a slant",
         {0, -0.5f, 0},
         {60, 0, 0},
         {1, 1, 1},
         {2, 1},
         {0.9f, 0.4f},
         {1.2f, 0}},
        // Held by the reader's bottom right it spreads over the object's +x and +y only.
        {"held by its bottom right",
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 1},
         {1, 1},
         {0.8f, 0.8f},
         {-0.2f, 0.5f},
         {1, 0}},
        {"held by its bottom right, nothing below",
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 1},
         {1, 1},
         {0.2f, 0.2f},
         {0.5f, -0.2f},
         {1, 0}},
        {"held by its top left",
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 1},
         {1, 1},
         {-0.8f, -0.8f},
         {0.2f, -0.5f},
         {0, 1}},
        {"held by a corner, lying flat and scaled",
         {-1, -0.6f, 0},
         {60, 0, 0},
         {3, 2, 1},
         {0.5f, 0.5f},
         {0.45f, 0.45f},
         {-0.05f, 0.25f},
         {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite2D& s = AddSprite("sprite", {1, 0, 0, 1}, c.position, c.size);
        s.pivot = c.pivot;
        Transform& t = s.transform();
        t.SetLocalEulerAngles(c.euler);
        t.localScale = c.scale;
        const Picture p = Draw();
        // TransformPoint applies the object's scale too, which is why the points in the table are
        // written before it.
        const glm::ivec3 in = At(p, t.TransformPoint(glm::vec3(c.inside, 0)));
        const glm::ivec3 out = At(p, t.TransformPoint(glm::vec3(c.outside, 0)));
        EXPECT_TRUE(IsRed(in)) << in;
        EXPECT_FALSE(IsRed(out)) << out;
        // Without this the sprite would still be drawn in the next case and could turn its outside
        // point red.
        engine.DestroyImmediate(&s.gameObject());
    }
}

TEST_F(World2DRendererTest, SceneInFrontHidesASpriteAndHalfAlphaBlendsWithWhatIsBehind) {
    // Left of the screen: a blue wall behind a half-clear red sprite. Right: a red sprite
    // behind a blue wall.
    AddBox({0, 0, 1, 1}, {1, 0, -1}, {1.2f, 1.2f, 0.1f});
    // The camera stands at z 5 and looks down -z, so this sprite at z 0 is nearer than the wall at
    // z -1.
    AddSprite("front", {1, 0, 0, 0.5f}, {1, 0, 0});
    AddBox({0, 0, 1, 1}, {-1, 0, 0}, {1.2f, 1.2f, 0.1f});
    // The line of sight through the wall's middle meets z -1 at x -1.2, inside this sprite's span
    // of -1.5 to -0.5. It would show there if depth were ignored.
    AddSprite("behind", {1, 0, 0, 1}, {-1, 0, -1});
    const Picture p = Draw();
    const glm::ivec3 blended = At(p, {1, 0, 0}), hidden = At(p, {-1, 0, 0});
    // Half of red 255 and half of blue 255 make about 128 and 127.
    EXPECT_TRUE(Near(blended, {128, 0, 127}, 3)) << blended;
    EXPECT_TRUE(Near(hidden, {0, 0, 255}, 1)) << hidden;
    // The hidden sprite is counted as well: it is left out pixel by pixel through depth, not
    // dropped beforehand.
    EXPECT_EQ(renderer.world2d().stats().sprites, 2);
}

TEST_F(World2DRendererTest, PictureReadsLeftToRightFromInFront) {
    Sprite2D& s = AddSprite("split", {1, 1, 1, 1}, {0, 0, 0}, {2, 1});
    // The name is relative to the resources folder and carries no ending; the file on disk is
    // sprites/split.png. The white tint leaves its colours as they are.
    s.spriteName = "sprites/split";
    const Picture p = Draw();
    // The reader's left is the object's +x.
    const glm::ivec2 centre = Screen({0, 0, 0});
    // These columns are counted on the screen and not projected from the world, so the check does
    // not lean on which way the world's x runs.
    const glm::ivec3 left = p.At(centre.x - 30, centre.y), right = p.At(centre.x + 30, centre.y);
    EXPECT_TRUE(Near(left, {255, 0, 0}, 2)) << left;
    EXPECT_TRUE(Near(right, {0, 255, 0}, 2)) << right;

    // Held by its bottom right it lies wholly on the object's +x, still read the same way.
    s.pivot = {1, 0};
    const Picture q = Draw();
    // With pivot {1, 0} and size 2 by 1 the picture covers x 0 to 2 and its colours meet at x 1.
    // So 1.5 is the red half, 0.5 the green half and -0.5 lies off the picture.
    const glm::ivec3 held[] = {At(q, {1.5f, 0.5f, 0}), At(q, {0.5f, 0.5f, 0}),
                               At(q, {-0.5f, 0.5f, 0})};
    EXPECT_TRUE(Near(held[0], {255, 0, 0}, 2)) << held[0];
    EXPECT_TRUE(Near(held[1], {0, 255, 0}, 2)) << held[1];
    EXPECT_EQ(held[2], glm::ivec3(0, 0, 0));
}

TEST_F(World2DRendererTest, GlowFadesToItsRimWhereAPlainSpriteStaysFull) {
    struct Case {
        const char* object;
        const char* spriteName;
        bool glow;
    };
    // The same red square throughout. It stays plain with an ordinary name and no picture, and
    // becomes a glow through its object's name, through the picture's name, or when the named
    // picture has no file.
    const Case cases[] = {
        {"panel", "", false},
        {"sprBallGlow", "", true},
        {"panel", "effects/BallGlow", true},
        {"panel", "sprites/missing", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " / " + c.spriteName);
        Sprite2D& s = AddSprite(c.object, {1, 0, 0, 1}, {0, 0, 0}, {2, 2});
        s.spriteName = c.spriteName;
        const Picture p = Draw();
        // The square reaches 1 from its centre. The point {0.9, 0.9} is about 1.27 away, so it is
        // inside the square but beyond a round glow's rim.
        const glm::ivec3 centre = At(p, {0, 0, 0}), nearCorner = At(p, {0.9f, 0.9f, 0});
        EXPECT_TRUE(IsRed(centre)) << centre;
        if (c.glow)
            EXPECT_LT(nearCorner.x, 10) << nearCorner;
        else
            EXPECT_TRUE(IsRed(nearCorner)) << nearCorner;
        engine.DestroyImmediate(&s.gameObject());
    }
}

// Three ways of being invisible: an inactive object, a disabled component and a colour with zero
// alpha.
TEST_F(World2DRendererTest, SwitchedOffOrClearSpritesLeaveNoMark) {
    Sprite2D& inactive = AddSprite("inactive", {1, 0, 0, 1}, {0.8f, 0, 0});
    inactive.gameObject().SetActive(false);
    AddSprite("disabled", {1, 0, 0, 1}, {0, 0, 0}).SetEnabled(false);
    AddSprite("clear", {1, 0, 0, 0}, {-0.8f, 0, 0});
    const Picture p = Draw();
    for (float x : {0.8f, 0.0f, -0.8f}) EXPECT_EQ(At(p, {x, 0, 0}), glm::ivec3(0, 0, 0)) << x;
    // Zero batches means that the clear sprite is left out altogether, not drawn and blended to
    // nothing.
    EXPECT_EQ(renderer.world2d().stats().batches, 0);
}

TEST_F(World2DRendererTest, SpritesSwitchedOnLaterOrRenamedAreFoundAndDestroyedOnesGo) {
    Sprite2D& later = AddSprite("later", {1, 0, 0, 1}, {0.8f, 0, 0});
    // Switched off before the first Draw, so the renderer meets this object while it is inactive
    // and has to find it later.
    later.gameObject().SetActive(false);
    Sprite2D& gone = AddSprite("gone", {1, 0, 0, 1}, {-0.8f, 0, 0});
    Picture p = Draw();
    EXPECT_EQ(At(p, {0.8f, 0, 0}), glm::ivec3(0, 0, 0));
    EXPECT_TRUE(IsRed(At(p, {-0.8f, 0, 0})));
    later.gameObject().SetActive(true);
    engine.DestroyImmediate(&gone.gameObject());
    p = Draw();
    EXPECT_TRUE(IsRed(At(p, {0.8f, 0, 0})));
    EXPECT_EQ(At(p, {-0.8f, 0, 0}), glm::ivec3(0, 0, 0));
    // One sprite is left: the destroyed one is no longer counted and the one switched on is.
    EXPECT_EQ(renderer.world2d().stats().sprites, 1);
    // A plain box given a picture's name later shows the picture (its own batch).
    later.spriteName = "sprites/split";
    // The picture is not needed, but the counters change only when a frame is drawn.
    Draw();
    EXPECT_EQ(renderer.world2d().stats().batches, 1);
    EXPECT_EQ(renderer.world2d().stats().sprites, 1);
    // Unnamed again, it is a plain box until its object is called a glow.
    later.spriteName.clear();
    // The sprite is centred on x 0.8 with a half size of 0.5. This point is about 0.64 from the
    // centre: inside the square, outside a glow's circle.
    const glm::vec3 nearCorner{0.8f + 0.45f, 0.45f, 0};
    EXPECT_TRUE(IsRed(At(Draw(), nearCorner)));
    // Only the name changes between the two frames, so the choice of glow cannot be settled once
    // when the sprite is first seen.
    later.gameObject().name = "BallGlow";
    EXPECT_LT(At(Draw(), nearCorner).x, 10);
}

TEST_F(World2DRendererTest, TextInksWhereItsAnchorPutsItAndReadsFromInFront) {
    if (!FontsLoaded()) GTEST_SKIP() << "no text face on this machine";
    struct Case {
        Text2D::Anchor anchor;
        bool inkLeft, inkRight;  // of the object's place on the screen
    };
    const Case cases[] = {{Text2D::Anchor::Left, false, true},
                          {Text2D::Anchor::Center, true, true},
                          {Text2D::Anchor::Right, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        Text2D& t = AddText("EEE", {0, 0, 0}, c.anchor);
        const Picture p = Draw();
        const glm::ivec2 o = Screen({0, 0, 0});
        int left = 0, right = 0;
        // Counts inked pixels on both sides of the object's column, within 20 rows of it. The two
        // columns next to it on either side are left out, so an edge that touches the anchor
        // counts for neither side.
        for (int y = o.y - 20; y <= o.y + 20; ++y)
            for (int x = 0; x < kW; ++x) {
                if (!IsInk(p.At(x, y))) continue;
                if (x < o.x - 2)
                    ++left;
                else if (x > o.x + 2)
                    ++right;
            }
        // More than 20 pixels are asked for, so a few soft edge pixels do not count as text.
        EXPECT_EQ(left > 20, c.inkLeft) << left;
        EXPECT_EQ(right > 20, c.inkRight) << right;
        EXPECT_EQ(renderer.world2d().stats().texts, 1);
        engine.DestroyImmediate(&t.gameObject());
    }
}

TEST_F(World2DRendererTest, GradientRunsFromColourAtTheTopToColour2AtTheBottom) {
    if (!FontsLoaded()) GTEST_SKIP() << "no text face on this machine";
    Text2D& t = AddText("H", {0, 0, 0}, Text2D::Anchor::Center);
    t.color = {1, 0, 0, 1};
    t.color2 = {0, 0, 1, 1};
    t.useGradient = true;
    const Picture p = Draw();
    // The stem of the H: the highest and lowest inked pixels of the picture.
    int top = -1, bottom = kH;
    // The starting values lie outside the picture, so the first inked pixel sets both ends. Rows
    // count up from the bottom, so the largest y is the top.
    glm::ivec3 topInk{0}, bottomInk{0};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const glm::ivec3 c = p.At(x, y);
            // Red and blue trade places along the gradient and their sum stays near 255 where the
            // glyph covers the pixel fully. Fainter edge pixels fall under 200 and are passed
            // over.
            if (c.x + c.z < 200) continue;
            if (y > top) top = y, topInk = c;
            if (y < bottom) bottom = y, bottomInk = c;
        }
    // With no ink top is still -1 and bottom 240, so this fails before the colours are compared.
    ASSERT_GT(top, bottom + 10) << "the H is missing";
    EXPECT_GT(topInk.x, topInk.z) << topInk;
    EXPECT_GT(bottomInk.z, bottomInk.x) << bottomInk;
}

TEST_F(World2DRendererTest, TextOnAnObjectItsMeshDrawsIsLeftToTheMesh) {
    if (!FontsLoaded()) GTEST_SKIP() << "no text face on this machine";
    Text2D& t = AddText("8", {0, 0, 0}, Text2D::Anchor::Center);
    auto m = std::make_shared<Material>("dot", glm::vec4(0, 0, 0, 1));
    // The box is a thousandth of a unit and black, so pixels would say little; the counters below
    // decide the test.
    t.gameObject().AddComponent<MeshRenderer>(Mesh::Box({0.001f, 0.001f, 0.001f}), m);
    Draw();
    EXPECT_EQ(renderer.world2d().stats().texts, 0);
    EXPECT_EQ(renderer.world2d().stats().quads, 0);
}

TEST_F(World2DRendererTest, OneDrawPerTexture) {
    if (!FontsLoaded()) GTEST_SKIP() << "no text face on this machine";
    // Plain boxes share the glyphs' texture; the glow and a picture have their own.
    AddSprite("a", {1, 0, 0, 1}, {1, 0.8f, 0}, {0.3f, 0.3f});
    AddSprite("b", {0, 1, 0, 1}, {-1, 0.8f, -1}, {0.3f, 0.3f});
    AddText("12", {0, -0.6f, 0}, Text2D::Anchor::Center);
    Draw();
    // The two boxes and the text lie at different places and depths, yet one batch holds them
    // because they share a texture.
    EXPECT_EQ(renderer.world2d().stats().batches, 1);
    AddSprite("glow", {1, 1, 0, 1}, {1, -0.8f, 0.5f}, {0.3f, 0.3f});
    AddSprite("picture", {1, 1, 1, 1}, {-1, -0.8f, 0.5f}, {0.3f, 0.3f}).spriteName =
        "sprites/split";
    AddSprite("glow2", {1, 1, 0, 1}, {0, 0.8f, 0.2f}, {0.3f, 0.3f});
    Draw();
    EXPECT_EQ(renderer.world2d().stats().sprites, 5);
    // One batch for boxes and glyphs, one for the two glows and one for the picture, although the
    // glows were not added one after the other.
    EXPECT_EQ(renderer.world2d().stats().batches, 3);
}

// The phones' profile runs the same shaders.
class World2DRendererGlesTest : public World2DRendererTest {
protected:
    bool Gles() const override { return true; }
};

TEST_F(World2DRendererGlesTest, SpritesAndTextDrawUnderGles) {
    AddSprite("sprite", {1, 0, 0, 0.5f}, {0.5f, 0, 0});
    AddSprite("glow", {0, 1, 0, 1}, {-0.5f, 0, 0});
    const Picture p = Draw();
    EXPECT_TRUE(window.isEs());
    // Half-clear red over the black background gives about 128.
    EXPECT_TRUE(Near(At(p, {0.5f, 0, 0}), {128, 0, 0}, 3)) << At(p, {0.5f, 0, 0});
    EXPECT_GT(At(p, {-0.5f, 0, 0}).y, 200) << At(p, {-0.5f, 0, 0});
    // Returns instead of skipping, so the sprite checks above still count on a machine without the
    // face.
    if (!FontsLoaded()) return;
    AddText("7", {0, -0.8f, 0}, Text2D::Anchor::Center);
    Draw();
    EXPECT_EQ(renderer.world2d().stats().texts, 1);
    // The two sprites make a quad each, so a third has to come from the text.
    EXPECT_GT(renderer.world2d().stats().quads, 2);
}

}  // namespace
}  // namespace sk
