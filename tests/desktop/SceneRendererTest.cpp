// The 3D renderer's pixels on a tiny window: colours as authored, blending and depth
// order, blob shadows, texture re-upload, and the same shaders under GLES 3.0.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/platform/desktop/FrameRenderer.h"
#include "engine/platform/desktop/Screenshot.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace sk {
namespace {

using test::Bytes;
using test::Near;
using test::Picture;

constexpr int kW = 160, kH = 120;

class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseHeadlessDrivers();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        renderer.Shutdown();
        window.Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void Open(bool gles = false) {
        WindowOptions o;
        o.width = kW;
        o.height = kH;
        o.hidden = true;
        o.vsync = false;
        o.preferGles = gles;
        std::string error;
        ASSERT_TRUE(window.Open(o, error)) << error;
        ASSERT_TRUE(renderer.Init(error)) << error;
    }
    // A camera at z = -5 looking at the origin, a black sky.
    void AddCamera() {
        GameObject& g = engine.CreateObject("Camera");
        g.transform().localPosition = {0, 0, -5};
        auto& cam = g.AddComponent<Camera>();
        cam.backgroundColor = {0, 0, 0, 1};
        cam.fieldOfView = 40.0f;
    }
    MeshRenderer& Add(const char* name, std::shared_ptr<Mesh> mesh, glm::vec4 colour, glm::vec3 pos,
                      bool unlit = true, bool transparent = false) {
        auto m = std::make_shared<Material>(name, colour);
        m->unlit = unlit;
        m->transparent = transparent;
        GameObject& g = engine.CreateObject(name);
        g.transform().localPosition = pos;
        return g.AddComponent<MeshRenderer>(std::move(mesh), m);
    }
    Picture Draw() {
        renderer.Draw(engine, kW, kH);
        return Picture{kW, kH, ReadFramebufferRgb(kW, kH)};
    }

    EngineConfig Config() {
        EngineConfig c;
        c.screenWidth = kW;
        c.screenHeight = kH;
        return c;
    }
    Engine engine{Config()};
    DesktopWindow window;
    FrameRenderer renderer;
};

TEST_F(SceneRendererTest, UnlitColourIsExactAndTheSkyIsTheCameraBackground) {
    Open();
    AddCamera();
    Add("Box", Mesh::Box({1, 1, 1}), {0.5f, 0.25f, 1.0f, 1.0f}, {0, 0, 0});
    Picture p = Draw();
    EXPECT_TRUE(Near(p.At(kW / 2, kH / 2), {128, 64, 255}, 1)) << p.At(kW / 2, kH / 2);
    EXPECT_EQ(p.At(2, 2), glm::ivec3(0, 0, 0));
}

TEST_F(SceneRendererTest, TransparentBlendsOverNearerOpaqueAndHidesBehindIt) {
    Open();
    AddCamera();
    // Left: a half-clear green quad in front of red. Right: the same behind an opaque red.
    Add("RedL", Mesh::Quad(1, 1), {1, 0, 0, 1}, {-0.6f, 0, 1});
    Add("GreenL", Mesh::Quad(1, 1), {0, 1, 0, 0.5f}, {-0.6f, 0, 0}, true, true);
    Add("RedR", Mesh::Quad(1, 1), {1, 0, 0, 1}, {0.6f, 0, 0});
    Add("GreenR", Mesh::Quad(1, 1), {0, 1, 0, 0.5f}, {0.6f, 0, 1}, true, true);
    Picture p = Draw();
    // Screen x grows with world x (the camera looks down +z).
    glm::ivec3 left = p.At(kW / 2 - 22, kH / 2), right = p.At(kW / 2 + 22, kH / 2);
    EXPECT_TRUE(Near(left, {128, 128, 0}, 2)) << left;
    EXPECT_TRUE(Near(right, {255, 0, 0}, 1)) << right;
}

TEST_F(SceneRendererTest, BlobShadowDarkensTheGroundUnderItsObject) {
    Open();
    GameObject& cg = engine.CreateObject("Camera");
    cg.transform().localPosition = {0, 6, 0};
    cg.transform().LookAt({0, 0, 0}, {0, 0, 1});
    cg.AddComponent<Camera>();
    Add("Ground", Mesh::Plane(20, 20), {0.8f, 0.8f, 0.8f, 1}, {0, 0, 0});
    GameObject& ball = engine.CreateObject("Ball");
    ball.transform().localPosition = {0, 0.5f, 0};
    auto& s = ball.AddComponent<BlobShadow>();
    s.radius = 1.0f;
    s.opacity = 0.5f;
    Picture p = Draw();
    glm::ivec3 centre = p.At(kW / 2, kH / 2), far = p.At(5, 5);
    EXPECT_TRUE(Near(far, Bytes({0.8f, 0.8f, 0.8f}), 1)) << far;
    EXPECT_TRUE(Near(centre, Bytes({0.4f, 0.4f, 0.4f}), 3)) << centre;
}

TEST_F(SceneRendererTest, LitFacesAreShadedAndTexturesReuploadAfterApply) {
    Open();
    AddCamera();
    auto tex = std::make_shared<Texture>(2, 2, Color32{255, 0, 0, 255});
    tex->mipmaps = false;
    auto& quad = Add("Quad", Mesh::Quad(2, 2), {1, 1, 1, 1}, {0, 0, 0});
    quad.sharedMaterial()->mainTexture = tex;
    EXPECT_TRUE(Near(Draw().At(kW / 2, kH / 2), {255, 0, 0}, 1));
    tex->Fill({0, 0, 255, 255});
    EXPECT_TRUE(Near(Draw().At(kW / 2, kH / 2), {255, 0, 0}, 1)) << "changed pixels wait for Apply";
    tex->Apply();
    EXPECT_TRUE(Near(Draw().At(kW / 2, kH / 2), {0, 0, 255}, 1));

    // The default light comes from above and behind the camera: a lit face is brighter
    // than ambient alone and never brighter than its colour allows.
    quad.sharedMaterial()->unlit = false;
    quad.sharedMaterial()->mainTexture = nullptr;
    glm::ivec3 lit = Draw().At(kW / 2, kH / 2);
    EXPECT_GT(lit.x, 102);
    EXPECT_LE(lit.x, 255);
}

TEST_F(SceneRendererTest, SameShadersRunUnderGles3) {
    Open(/*gles=*/true);
    if (!window.isEs()) GTEST_SKIP() << "no GLES 3.0 context here";
    AddCamera();
    Add("Box", Mesh::Box({1, 1, 1}), {0.5f, 0.25f, 1.0f, 1.0f}, {0, 0, 0});
    Picture p = Draw();
    EXPECT_TRUE(Near(p.At(kW / 2, kH / 2), {128, 64, 255}, 1)) << window.versionName();
}

}  // namespace
}  // namespace sk
