// Trails, particles, blob shadows and the texture's pixel access: the data the renderer
// draws, checked without drawing.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

namespace sk {
namespace {

// Lifetimes below are counted in these frames: 30 of them make half a second.
constexpr float kStep = 1.0f / 60.0f;

TEST(EffectsTest, TrailLaysPointsAsItMovesAndDropsOldOnes) {
    Engine engine;
    GameObject& g = engine.CreateObject("Ball");
    auto& trail = g.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.1f;
    // The ten frames run from x = 0 to 0.45 in steps of 0.05. With a minimum distance of 0.1,
    // points fall at 0, 0.1, 0.2, 0.3 and 0.4, which makes five, and none is yet 0.5 s old.
    for (int i = 0; i < 10; ++i) {
        g.transform().localPosition.x =
            static_cast<float>(i) * 0.05f;  // every other frame far enough
        engine.Step(kStep);
    }
    EXPECT_EQ(trail.positionCount(), 5);
    for (int i = 0; i < 40; ++i) engine.Step(kStep);  // standing still: the tail runs out
    EXPECT_EQ(trail.positionCount(), 0);
    g.transform().localPosition.x = 3.0f;
    // An empty trail lays its first point at the new place, so the jump to x = 3 gives one point
    // and no segment from the old path.
    engine.Step(kStep);
    EXPECT_EQ(trail.positionCount(), 1);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
}

TEST(EffectsTest, ParticlesAgeFadeAndRespectTheCapWithoutTouchingTheGameRandom) {
    EngineConfig config;
    config.seed = 7;
    Engine engine(std::move(config));
    // The twin has the same seed and emits nothing. If emitting drew from the engine's random
    // numbers, the next numbers of the two would differ.
    EngineConfig twinConfig;
    twinConfig.seed = 7;
    Engine twin(std::move(twinConfig));
    GameObject& g = engine.CreateObject("Dust");
    auto& e = g.AddComponent<ParticleEmitter>();
    e.maxParticles = 5;
    e.startLifetime = 0.5f;
    e.Emit(8);
    EXPECT_EQ(e.particleCount(), 5);
    EXPECT_EQ(engine.random.NextU32(), twin.random.NextU32());

    e.Clear();
    e.Emit(ParticleEmitter::EmitParams{{0, 1, 0}, {0, 0, 1}, 0.2f, 1.0f, {1, 1, 1, 0.5f}});
    // Half of the one-second life passes: at speed 1 the particle has moved 0.5 along z, and its
    // alpha has faded from 0.5 to 0.25.
    for (int i = 0; i < 30; ++i) engine.Step(kStep);
    ASSERT_EQ(e.particleCount(), 1);
    EXPECT_NEAR(e.particles()[0].position.z, 0.5f, 1e-3f);
    EXPECT_NEAR(e.CurrentColor(e.particles()[0]).a, 0.25f, 1e-3f);
    // That is 61 frames in all, one more than the lifetime, so rounding in the summed steps cannot
    // keep the particle alive.
    for (int i = 0; i < 31; ++i) engine.Step(kStep);
    EXPECT_EQ(e.particleCount(), 0);
}

TEST(EffectsTest, BlobShadowLiesOnTheGroundAndPalesWithHeight) {
    Engine engine;
    GameObject& g = engine.CreateObject("Ball");
    g.transform().localPosition = {1, 0, 2};
    auto& s = g.AddComponent<BlobShadow>();
    s.radius = 0.2f;
    s.opacity = 0.6f;
    s.fadeHeight = 2.0f;
    EXPECT_FLOAT_EQ(s.currentOpacity(), 0.6f);
    // The height now equals fadeHeight: the shadow stays at y = 0 below the ball, its radius
    // halves from 0.2 to 0.1, and its opacity falls below half.
    g.transform().localPosition.y = 2.0f;
    EXPECT_EQ(s.center(), glm::vec3(1, 0, 2));
    EXPECT_FLOAT_EQ(s.currentRadius(), 0.1f);
    EXPECT_LT(s.currentOpacity(), 0.6f * 0.5f);

    // Switched off, it leaves the list the renderer draws from.
    EXPECT_EQ(RenderRegistry::Of(engine).shadows.size(), 1u);
    s.SetEnabled(false);
    EXPECT_EQ(RenderRegistry::Of(engine).shadows.size(), 0u);
}

TEST(EffectsTest, MaterialCopyIsPrivateToItsRenderer) {
    Engine engine;
    auto shared = std::make_shared<Material>("Ball", glm::vec4(1));
    auto& a = engine.CreateObject("A").AddComponent<MeshRenderer>(Mesh::Sphere(1), shared);
    auto& b = engine.CreateObject("B").AddComponent<MeshRenderer>(Mesh::Sphere(1), shared);
    // Asking for material() gives this renderer its own copy, so the shared alpha stays 1 and B
    // still points at the shared material.
    a.material()->color.a = 0.5f;
    EXPECT_EQ(shared->color.a, 1.0f);
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_EQ(a.material(), a.material());  // copied once
    EXPECT_EQ(a.sharedMaterial()->name, "Ball");
}

TEST(EffectsTest, TexturePixelsRoundTripAndApplyMarksAnUpload) {
    Texture t(4, 2, {0, 0, 0, 255});
    t.SetPixel(3, 1, {1.0f, 0.5f, 0.0f, 1.0f});
    // 0.5 * 255 is 127.5, which has to round up to 128.
    EXPECT_EQ(t.GetPixel32(3, 1), (Color32{255, 128, 0, 255}));
    // Rows are four pixels wide, so (3, 1) is at index 1 * 4 + 3 = 7.
    EXPECT_EQ(t.GetPixels32()[7], (Color32{255, 128, 0, 255}));  // bottom row first
    // Column 4 is one past the edge: reading there gives transparent black, not a neighbouring
    // pixel.
    EXPECT_EQ(t.GetPixel32(4, 0), (Color32{0, 0, 0, 0}));
    t.SetPixel32(-1, 0, {1, 2, 3, 4});  // ignored
    // A 4 by 2 texture needs eight pixels, so a list of three is refused.
    EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(3)));
    auto v = t.version();
    t.Apply();
    EXPECT_GT(t.version(), v);
}

}  // namespace
}  // namespace sk
