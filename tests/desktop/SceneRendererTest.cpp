// The 3D renderer's pixels on a tiny window: colours as authored, blending and depth
// order, blob shadows, texture re-upload, skinned meshes following their bones, culling by
// each mesh's own box, and the same shaders under GLES 3.0.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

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
        const WindowOptions o = test::TestWindow(kW, kH, gles);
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
    // A skinned figure on an object far off screen: a red square on bone "A" at (-0.8, 0, 0)
    // and a green one sticking out 0.6 along x from bone "B", A's child at (0.2, 0, 0). Each
    // part is built round its own bone's origin.
    MeshRenderer& AddFigure() {
        auto part = [](glm::vec3 at, glm::vec4 colour) {
            auto q = Mesh::Quad(0.6f, 0.6f);
            for (auto& p : q->positions) p += at;
            q->colors.assign(q->positions.size(), colour);
            return q;
        };
        auto mesh = std::make_shared<Mesh>();
        mesh->Append(*part({0, 0, 0}, {1, 0, 0, 1}), glm::mat4(1.0f), 0);
        mesh->Append(*part({0.6f, 0, 0}, {0, 1, 0, 1}), glm::mat4(1.0f), 1);
        auto& r = Add("Figure", mesh, {1, 1, 1, 1}, {50, 0, 0});
        GameObject& a = engine.CreateObject("A");
        a.transform().localPosition = {-0.8f, 0, 0};
        GameObject& b = engine.CreateObject("B", &a);
        b.transform().localPosition = {1.0f, 0, 0};
        r.bones = {&a, &b};
        return r;
    }
    // Where a point of the z = 0 plane lands on the picture.
    static glm::ivec2 Pixel(float x, float y) {
        const float half = 5.0f * std::tan(glm::radians(20.0f));  // half height seen at z = 0
        return {static_cast<int>(kW / 2 + x / half * kH / 2),
                static_cast<int>(kH / 2 + y / half * kH / 2)};
    }
    static glm::ivec3 At(const Picture& p, float x, float y) {
        const glm::ivec2 px = Pixel(x, y);
        return p.At(px.x, px.y);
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

TEST_F(SceneRendererTest, SkinnedMeshFollowsItsBonesInOneDraw) {
    Open();
    AddCamera();
    MeshRenderer& figure = AddFigure();
    // Drawn where the bones are, not where the renderer's own object is.
    Picture p = Draw();
    EXPECT_EQ(renderer.scene().stats().drawCalls, 1);
    EXPECT_EQ(At(p, -0.8f, 0.0f), glm::ivec3(255, 0, 0));
    EXPECT_EQ(At(p, 0.8f, 0.0f), glm::ivec3(0, 255, 0));

    // B turns a quarter round z: its part now points up from B; moving A carries both.
    GameObject& b = *figure.bones[1];
    b.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    p = Draw();
    EXPECT_EQ(At(p, 0.2f, 0.6f), glm::ivec3(0, 255, 0));
    EXPECT_EQ(At(p, 0.8f, 0.0f), glm::ivec3(0, 0, 0));
    figure.bones[0]->transform().localPosition.y = -0.7f;
    p = Draw();
    EXPECT_EQ(At(p, -0.8f, -0.7f), glm::ivec3(255, 0, 0));
    EXPECT_EQ(At(p, 0.2f, -0.1f), glm::ivec3(0, 255, 0));
    EXPECT_EQ(At(p, 0.2f, 0.6f), glm::ivec3(0, 0, 0));
}

// Light turns with the bone: a tilted skinned square shades like a plain one tilted the same
// way (on the textured program too).
TEST_F(SceneRendererTest, SkinnedNormalsTurnWithTheirBone) {
    Open();
    AddCamera();
    const glm::quat tilt = glm::angleAxis(glm::radians(40.0f), glm::vec3(1, 0, 0));
    auto tex = std::make_shared<Texture>(2, 2, Color32{255, 255, 255, 255});
    auto& plain = Add("Plain", Mesh::Quad(1, 1), {0.8f, 0.6f, 0.4f, 1}, {-0.7f, 0, 0}, false);
    plain.transform().localRotation = tilt;
    auto mesh = Mesh::Quad(1, 1);
    mesh->joints.assign(mesh->positions.size(), 0);
    auto& skinned = Add("Skinned", mesh, {0.8f, 0.6f, 0.4f, 1}, {0, 0, 0}, false);
    GameObject& bone = engine.CreateObject("Bone");
    bone.transform().localPosition = {0.7f, 0, 0};
    bone.transform().localRotation = tilt;
    skinned.bones = {&bone};
    for (bool textured : {false, true}) {
        plain.sharedMaterial()->mainTexture = textured ? tex : nullptr;
        skinned.sharedMaterial()->mainTexture = textured ? tex : nullptr;
        Picture p = Draw();
        const glm::ivec3 want = At(p, -0.7f, 0.0f), got = At(p, 0.7f, 0.0f);
        EXPECT_GT(want.x, Bytes({0.8f, 0.6f, 0.4f}).x / 2) << "lit, not dark";
        EXPECT_TRUE(Near(got, want, 2)) << got << " vs " << want << (textured ? " textured" : "");
    }
}

TEST_F(SceneRendererTest, LongTurnedMeshesBesideTheViewAreCulledByTheirOwnBox) {
    Open();
    AddCamera();
    // A thin rod 16 m long along the right edge of the view, turned with it: the box on the
    // world's axes round it reaches well into the view; its own box lies wholly outside.
    const float edge = std::atan(std::tan(glm::radians(20.0f)) * kW / kH);
    const glm::vec3 along{std::sin(edge), 0, std::cos(edge)},
        out{std::cos(edge), 0, -std::sin(edge)};
    const glm::quat turn = glm::angleAxis(edge, glm::vec3(0, 1, 0));
    const glm::vec3 eye{0, 0, -5};
    for (float shift : {0.6f, -0.6f}) {  // outside, then reaching just into the view
        MeshRenderer& rod = Add("Rod", Mesh::Box({0.2f, 0.2f, 16.0f}), {1, 1, 1, 1},
                                eye + along * 10.0f + out * shift);
        rod.transform().localRotation = turn;
        Draw();
        const auto& stats = renderer.scene().stats();
        EXPECT_EQ(stats.drawCalls, shift > 0.0f ? 0 : 1) << shift;
        EXPECT_EQ(stats.culled, shift > 0.0f ? 1 : 0) << shift;
        rod.gameObject().SetActive(false);
    }
}

TEST_F(SceneRendererTest, SameShadersRunUnderGles3) {
    Open(/*gles=*/true);
    if (!window.isEs()) GTEST_SKIP() << "no GLES 3.0 context here";
    AddCamera();
    Add("Box", Mesh::Box({1, 1, 1}), {0.5f, 0.25f, 1.0f, 1.0f}, {0, 0, 0});
    AddFigure();
    Picture p = Draw();
    EXPECT_TRUE(Near(p.At(kW / 2, kH / 2), {128, 64, 255}, 1)) << window.versionName();
    EXPECT_EQ(At(p, 0.8f, 0.0f), glm::ivec3(0, 255, 0));
}

}  // namespace
}  // namespace sk
