// Ray casts and point tests: nearest hit first, layer masks, turned and scaled boxes, misses,
// switched-off colliders, triggers and the ground plane.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace sk {
namespace {

// Places boxes in a real Engine and queries them with rays and points, at positions chosen so that
// the expected distances can be worked out by hand. Box builds an object with its collider, and
// the tests then change fields, switches or layers and query again. No frame is stepped in
// between, so the queries must see each change at once.
constexpr int kNetLayer = 9;

class PhysicsTest : public ::testing::Test {
protected:
    // The size is the full length of each side, centred on pos: depth 1 at z 10 puts the front
    // face at 9.5. The object is reached through the returned collider.
    BoxCollider& Box(const char* name, glm::vec3 pos, glm::vec3 size, int layer = 0,
                     float yawDegrees = 0.0f) {
        GameObject& go = engine.CreateObject(name);
        go.layer = layer;
        go.transform().localPosition = pos;
        go.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
        return go.AddComponent<BoxCollider>(glm::vec3(0.0f), size);
    }

    Engine engine;
};

TEST_F(PhysicsTest, NearestHitFirstAndAllHitsInOrder) {
    // The far box is created first, so the expected order cannot come from the order of creation.
    BoxCollider& far = Box("far", {0, 1, 10}, {2, 2, 1});
    BoxCollider& near = Box("near", {0, 1, 4}, {2, 2, 1});
    Ray ray{{0, 1, 0}, {0, 0, 2}};  // direction need not be unit length
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(engine, ray, 100.0f, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_EQ(hit.gameObject(), &near.gameObject());
    // Distance is in world units, not multiples of the direction: the front face is at 4 - 0.5 =
    // 3.5, although the direction has length 2.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
    EXPECT_NEAR(hit.point.z, 3.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);

    auto all = Physics::RaycastAll(engine, ray);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, &near);
    EXPECT_EQ(all[1].collider, &far);
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-5f);

    EXPECT_FALSE(Physics::Raycast(engine, ray, 3.0f, Physics::kAllLayers, hit));  // too short
}

TEST_F(PhysicsTest, LayerMaskChoosesWhatTheRaySees) {
    Box("wall", {0, 1, 3}, {4, 2, 0.5f}, 0);
    BoxCollider& net = Box("net", {0, 0.5f, 6}, {10, 1, 0.1f}, kNetLayer);
    Ray ray{{0, 0.5f, 0}, {0, 0, 1}};
    RaycastHit hit;
    // The wall at z 3 stands in front of the net, but its layer is not in the mask, so the ray
    // passes through it.
    ASSERT_TRUE(Physics::Raycast(engine, ray, 10.0f, Physics::LayerBit(kNetLayer), hit));
    EXPECT_EQ(hit.collider, &net);
    EXPECT_FALSE(Physics::Raycast(engine, ray, 10.0f, Physics::LayerBit(3), hit));
    ASSERT_TRUE(Physics::Raycast(engine, ray, 10.0f, Physics::kAllLayers, hit));
    EXPECT_NE(hit.collider, &net);
}

TEST_F(PhysicsTest, TurnedAndScaledBoxesAreHitOnTheirRealFaces) {
    // A unit box turned 45° about y shows an edge to a ray along +z: the corner sits at
    // z = 5 − √0.5.
    BoxCollider& box = Box("turned", {0, 0, 5}, {1, 1, 1}, 0, 45.0f);
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(engine, Ray{{0, 0, 0}, {0, 0, 1}}, 20.0f, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.5f), 1e-4f);
    // The turned box reaches wider than its 0.5 half-width: hit at 0.6 across, missed at 0.75.
    ASSERT_TRUE(
        Physics::Raycast(engine, Ray{{0.6f, 0.4f, 0}, {0, 0, 1}}, 20.0f, Physics::kAllLayers, hit));
    // The slanted side recedes one unit in z for each unit across, which puts the hit at about
    // 4.893.
    EXPECT_NEAR(hit.distance, 5.0f - (std::sqrt(0.5f) - 0.6f), 1e-4f);
    EXPECT_FALSE(
        Physics::Raycast(engine, Ray{{0.75f, 0, 0}, {0, 0, 1}}, 20.0f, Physics::kAllLayers, hit));
    // A face hit reports the face's turned normal (its +x face, turned toward −z).
    ASSERT_TRUE(
        Physics::Raycast(engine, Ray{{0.2f, 0, 0}, {0, 0, 1}}, 20.0f, Physics::kAllLayers, hit));
    // At x 0.2 the ray meets the side right of the corner, whose normal points half to +x and half
    // back towards the ray.
    EXPECT_NEAR(hit.normal.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-4f);

    box.transform().SetEulerAngles({0, 0, 0});
    box.transform().localScale = {4, 1, 1};
    box.center = {0.25f, 0, 0};  // in the box's own units: 1 m to the right after scaling
    ASSERT_TRUE(
        Physics::Raycast(engine, Ray{{2.9f, 0, 0}, {0, 0, 1}}, 20.0f, Physics::kAllLayers, hit));
    // The box now spans x from -1 to 3: centre 0.25 * 4 = 1, half-width 2. So 2.9 hits the front
    // face at 5 - 0.5, and -1.1 misses.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_FALSE(
        Physics::Raycast(engine, Ray{{-1.1f, 0, 0}, {0, 0, 1}}, 20.0f, Physics::kAllLayers, hit));
    // Bounds are in world space, with both scale and centre applied.
    ColliderBounds b = box.bounds();
    EXPECT_NEAR(b.min.x, -1.0f, 1e-5f);
    EXPECT_NEAR(b.max.x, 3.0f, 1e-5f);
}

TEST_F(PhysicsTest, MissesSwitchedOffBoxesInsideStartsAndZeroRays) {
    BoxCollider& box = Box("box", {0, 0, 5}, {2, 2, 2});
    RaycastHit hit;
    // The box lies behind the start; a ray does not reach backwards.
    EXPECT_FALSE(
        Physics::Raycast(engine, Ray{{0, 0, 0}, {0, 0, -1}}, 100.0f, Physics::kAllLayers, hit));
    EXPECT_FALSE(
        Physics::Raycast(engine, Ray{{0, 3, 0}, {0, 0, 1}}, 100.0f, Physics::kAllLayers, hit));
    // A ray that starts inside a box does not hit that box.
    EXPECT_FALSE(
        Physics::Raycast(engine, Ray{{0, 0, 5}, {0, 0, 1}}, 100.0f, Physics::kAllLayers, hit));
    // A zero direction cannot be normalized, and a start that is not a number has no position;
    // both must count as misses.
    EXPECT_FALSE(
        Physics::Raycast(engine, Ray{{0, 0, 0}, {0, 0, 0}}, 100.0f, Physics::kAllLayers, hit));
    EXPECT_FALSE(
        Physics::Raycast(engine, Ray{{NAN, 0, 0}, {0, 0, 1}}, 100.0f, Physics::kAllLayers, hit));

    Ray ray{{0, 0, 0}, {0, 0, 1}};
    // Two separate switches, the component's own and its object's; either one being off hides the
    // box.
    box.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(engine, ray, 100.0f, Physics::kAllLayers, hit));
    box.SetEnabled(true);
    box.gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(engine, ray, 100.0f, Physics::kAllLayers, hit));
    box.gameObject().SetActive(true);
    box.isTrigger = true;
    // Triggers are hit by default, and a caller that wants only solid boxes has to ask for Ignore.
    EXPECT_TRUE(Physics::Raycast(engine, ray, 100.0f, Physics::kAllLayers, hit));
    EXPECT_FALSE(
        Physics::Raycast(engine, ray, 100.0f, Physics::kAllLayers, hit, QueryTriggers::Ignore));
    // Takes effect without waiting for the end of a frame. The box reference must not be used
    // after this.
    engine.DestroyImmediate(&box.gameObject());
    EXPECT_FALSE(Physics::Raycast(engine, ray, 100.0f, Physics::kAllLayers, hit));
}

TEST_F(PhysicsTest, OverlapPointFindsTheNetBox) {
    // Spans x -6 to 6, y 0 to 1 and z -0.5 to 0.5, so the point at y 1.2 is above it.
    BoxCollider& net = Box("net_detection", {0, 0.5f, 0}, {12, 1, 1}, kNetLayer);
    net.isTrigger = true;
    EXPECT_EQ(Physics::OverlapPoint(engine, {3, 0.9f, 0.4f}), &net);
    EXPECT_EQ(Physics::OverlapPoint(engine, {6, 1.0f, 0.5f}), &net);  // on the surface
    EXPECT_EQ(Physics::OverlapPoint(engine, {3, 1.2f, 0}), nullptr);
    EXPECT_EQ(Physics::OverlapPoint(engine, {3, 0.9f, 0.4f}, Physics::LayerBit(0)), nullptr);
    EXPECT_TRUE(net.bounds().Contains({-5.9f, 0.1f, -0.4f}));
}

TEST_F(PhysicsTest, GroundPlaneOnItsLayer) {
    constexpr int kGround = 8;
    Physics::SetGroundPlane(engine, true, 0.0f, kGround);
    // A ray from a camera down onto the court, as a click does.
    Ray ray{{0, 10, -20}, {0, -10, 10}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(engine, ray, 100.0f, Physics::LayerBit(kGround), hit));
    EXPECT_TRUE(hit.ground);
    // The plane has no collider, so callers need to look at ground before using the pointer.
    EXPECT_EQ(hit.collider, nullptr);
    // The ray drops one unit for each unit forward: falling from y 10 to 0 brings z from -20 to
    // -10.
    EXPECT_NEAR(hit.point.z, -10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(hit.point.y, 0.0f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-6f);
    EXPECT_FALSE(Physics::Raycast(engine, ray, 100.0f, Physics::LayerBit(0), hit));
    // The way to the ground is 10 * √2, about 14.14, which is beyond the limit of 10.
    EXPECT_FALSE(Physics::Raycast(engine, ray, 10.0f, Physics::LayerBit(kGround), hit));
    // A box in front of the ground is hit first.
    Box("blocker", {0, 5, -15}, {4, 4, 1}, kGround);
    // The ray passes through the blocker's centre at y 5, z -15, halfway to the ground.
    ASSERT_TRUE(Physics::Raycast(engine, ray, 100.0f, Physics::kAllLayers, hit));
    EXPECT_FALSE(hit.ground);
    EXPECT_EQ(Physics::RaycastAll(engine, ray).size(), 2u);
    Physics::SetGroundPlane(engine, false);
    // With the plane off, only the blocker is left of the two hits.
    EXPECT_EQ(Physics::RaycastAll(engine, ray).size(), 1u);
}

}  // namespace
}  // namespace sk
