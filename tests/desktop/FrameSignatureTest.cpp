// The frame's signature decides whether the window draws and presents again: a frame that
// would look the same must sign the same, and any visible change must sign differently.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/FrameRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui2d/Text2D.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace sk {
namespace {

// The engine's screen, the test window and the pixel reads all take this one size, so ReadFrame
// covers the whole frame.
constexpr int kW = 320, kH = 240;

// Gives the engine the same screen size as the window, so that layout and drawing agree.
EngineConfig Config() {
    EngineConfig c;
    c.screenWidth = kW;
    c.screenHeight = kH;
    return c;
}

// Builds a small scene with a mesh, a texture, interface items and world text, so a test can alter
// one of them at a time. The raw pointers own nothing: they point at components held by objects
// the engine created, and are good only while those objects live.
class FrameSignatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseHeadlessDrivers();
        // A failed ASSERT in here skips the test body, but TearDown still runs, so Shutdown and
        // Close can be reached with no window open. SDL counts these inits, hence the matching
        // quit there.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        std::string error;
        ASSERT_TRUE(window.Open(test::TestWindow(kW, kH), error)) << error;
        // The renderer comes second because its GL work needs the context that the window brings.
        ASSERT_TRUE(renderer.Init(error)) << error;

        GameObject& cam = engine.CreateObject("Camera");
        cam.transform().localPosition = {0, 1, -6};
        camera = &cam.AddComponent<Camera>();

        texture = std::make_shared<Texture>(4, 4);
        material = std::make_shared<Material>("box", glm::vec4(0.8f, 0.2f, 0.2f, 1.0f));
        material->mainTexture = texture;
        mesh = Mesh::Box({1, 1, 1});
        box = &engine.CreateObject("box");
        box->AddComponent<MeshRenderer>(mesh, material);

        GameObject& canvas = CreateCanvas(engine, "Canvas");
        panel = &CreateImage(engine, canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                             {400, 200}, {0.1f, 0.3f, 0.6f, 1.0f});
        label = &CreateLabel(engine, canvas, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300},
                             {800, 120}, "PLAY", 60.0f);

        GameObject& board = engine.CreateObject("board");
        board.transform().localPosition = {0, 2, 0};
        board.transform().SetLocalEulerAngles({0, 180, 0});
        boardText = &board.AddComponent<Text2D>();
        boardText->text = "123";
        // One step up front, so the first signature is taken from a stepped scene, just as the
        // later ones are.
        engine.Step(1.0f / 60.0f);
    }
    void TearDown() override {
        // The renderer goes first, since its GL objects can be deleted only while the window's
        // context still exists.
        renderer.Shutdown();
        window.Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The size is a parameter so that a test can vary it without resizing the window.
    std::uint64_t Sign(int w = kW, int h = kH) { return renderer.Prepare(engine, w, h); }

    Engine engine{Config()};
    DesktopWindow window;
    FrameRenderer renderer;
    Camera* camera = nullptr;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Material> material;
    std::shared_ptr<Mesh> mesh;
    GameObject* box = nullptr;
    Image* panel = nullptr;
    Label* label = nullptr;
    Text2D* boardText = nullptr;
};

TEST_F(FrameSignatureTest, SameFrameSignsTheSameAndEveryVisibleChangeSignsDifferently) {
    const std::uint64_t still = Sign();
    // The step moves the engine's time on, and that alone must not reach the signature.
    engine.Step(1.0f / 60.0f);
    ASSERT_EQ(Sign(), still) << "nothing moved between the steps";

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes pile up: each one is made to the scene the previous one left, so the order
    // matters. The new mesh version has to come before the mesh is swapped, because afterwards the
    // box no longer uses the fixture's mesh, and the label's text has to change before the label
    // is hidden.
    const Case cases[] = {
        {"a moved transform", [&] { box->transform().localPosition.x += 0.01f; }},
        {"a changed label text", [&] { label->SetText("PLAY!"); }},
        {"a changed interface colour", [&] { panel->color.g = 0.31f; }},
        {"a moved interface box",
         [&] { panel->gameObject().GetComponent<RectTransform>()->anchoredPosition.x += 2.0f; }},
        {"a changed material colour", [&] { material->color.b = 0.25f; }},
        {"a new mesh version", [&] { mesh->MarkChanged(); }},
        {"a new texture version", [&] { texture->Apply(); }},
        {"another mesh",
         [&] {
             // The new box has the same dimensions as the old one, so a signature built from the
             // shape alone would miss the swap.
             box->GetComponent<MeshRenderer>()->mesh = Mesh::Box({1, 1, 1});
         }},
        {"a camera that turned",
         [&] {
             camera->transform().SetLocalEulerAngles({0, 1, 0});
         }},
        {"a camera's clear colour", [&] { camera->backgroundColor.r = 0.5f; }},
        {"a changed world text", [&] { boardText->text = "124"; }},
        {"a hidden label", [&] { label->gameObject().SetActive(false); }},
    };
    std::uint64_t before = still;
    for (const Case& c : cases) {
        c.change();
        engine.Step(1.0f / 60.0f);
        const std::uint64_t after = Sign();
        EXPECT_NE(after, before) << c.what;
        // No step lies between these two calls, so signing must not alter what it signs.
        EXPECT_EQ(Sign(), after) << c.what << ": the changed frame is stable again";
        // The next case is compared with this frame, not with the first one, so an earlier change
        // cannot hide a missed one.
        before = after;
    }
    EXPECT_NE(Sign(kW, kH + 10), before) << "another window size";
}

// Times are passed in, so nothing waits on a clock. Draws happen at 0.0, 0.3, 0.4 and the last
// call, skips at 0.1, 0.2 and 0.5, which gives the 4 and 3 counted at the end.
TEST_F(FrameSignatureTest, AStillFrameIsDrawnOnlyWhenChangedForcedOrDue) {
    EXPECT_TRUE(renderer.DrawIfChanged(engine, kW, kH, 0.0)) << "the first frame";
    EXPECT_FALSE(renderer.DrawIfChanged(engine, kW, kH, 0.1));
    EXPECT_FALSE(renderer.DrawIfChanged(engine, kW, kH, 0.2));
    EXPECT_TRUE(renderer.DrawIfChanged(engine, kW, kH, 0.3, true)) << "forced (exposed, shot)";
    label->SetText("QUIT");
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(renderer.DrawIfChanged(engine, kW, kH, 0.4)) << "changed";
    EXPECT_FALSE(renderer.DrawIfChanged(engine, kW, kH, 0.5));
    // The last draw was at 0.4, so this is 0.01 past due. Were the wait counted from the skip at
    // 0.5, it would be too early, so a skip must not put the safety redraw off.
    EXPECT_TRUE(renderer.DrawIfChanged(engine, kW, kH, 0.41 + FrameRenderer::kRedrawEvery))
        << "the safety redraw";
    EXPECT_EQ(renderer.drawnFrames(), 4);
    EXPECT_EQ(renderer.skippedFrames(), 3);
}

// Reads the framebuffer now bound for reading, bottom row first. At four bytes a pixel a row is
// 320 * 4 = 1280 bytes, which needs no padding under any pack alignment.
std::vector<unsigned char> ReadFrame() {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(kW) * kH * 4);
    glFinish();
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

TEST_F(FrameSignatureTest, AStillSceneIsCopiedBackUnderAMovingInterface) {
    renderer.Draw(engine, kW, kH);
    renderer.Draw(engine, kW, kH);  // the second alike keeps the scene
    EXPECT_EQ(renderer.sceneReusedFrames(), 0);
    label->SetText("QUIT");
    engine.Step(1.0f / 60.0f);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);  // nothing of the last frame may show through
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.Draw(engine, kW, kH);
    EXPECT_EQ(renderer.sceneReusedFrames(), 1) << "only the interface changed";
    // Has to be read now, because the fresh renderer below draws into the same window.
    const std::vector<unsigned char> reused = ReadFrame();

    // The same frame drawn whole by a renderer that kept nothing.
    FrameRenderer fresh;
    std::string error;
    ASSERT_TRUE(fresh.Init(error)) << error;
    fresh.Draw(engine, kW, kH);
    EXPECT_EQ(fresh.sceneReusedFrames(), 0);
    const std::vector<unsigned char> whole = ReadFrame();
    fresh.Shutdown();
    // Counts a pixel once however many of its channels differ. Alpha is left out of the
    // comparison, and the colours must match exactly.
    int differing = 0;
    for (std::size_t i = 0; i < whole.size(); i += 4)
        differing +=
            whole[i] != reused[i] || whole[i + 1] != reused[i + 1] || whole[i + 2] != reused[i + 2];
    EXPECT_EQ(differing, 0);

    // A moved box or world text draws the scene again.
    box->transform().localPosition.x += 0.1f;
    // Each change gets its own step and draw, so a count still at 1 after both shows that neither
    // frame reused the kept scene.
    engine.Step(1.0f / 60.0f);
    renderer.Draw(engine, kW, kH);
    boardText->text = "124";
    engine.Step(1.0f / 60.0f);
    renderer.Draw(engine, kW, kH);
    EXPECT_EQ(renderer.sceneReusedFrames(), 1);
}

}  // namespace
}  // namespace sk
