// Screen points and world points through the camera: the middle of the screen is straight
// ahead, right is +x, up is +y, and the two directions undo each other.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace sk {
namespace {

TEST(CameraTest, ScreenAndWorldPointsAgree) {
    EngineConfig config;
    config.screenWidth = 1280;
    config.screenHeight = 720;
    Engine engine(std::move(config));
    GameObject& g = engine.CreateObject("Cam");
    g.transform().localPosition = {0, 2, -10};
    g.transform().LookAt({0, 0, 0});
    auto& cam = g.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(engine), &cam);

    glm::vec3 centre = cam.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 640.0f, 0.01f);
    EXPECT_NEAR(centre.y, 360.0f, 0.01f);
    EXPECT_NEAR(centre.z, glm::length(glm::vec3(0, 2, -10)), 1e-3f);
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 0}).x, 640.0f);
    EXPECT_GT(cam.WorldToScreenPoint({0, 1, 0}).y, 360.0f);

    Ray r = cam.ScreenPointToRay({640, 360});
    EXPECT_NEAR(glm::dot(r.direction, g.transform().forward()), 1.0f, 1e-4f);
    glm::vec3 p{1.5f, 0.3f, 2.0f};
    glm::vec3 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p));
    EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);

    g.tag = "MainCamera";
    GameObject& other = engine.CreateObject("Other");
    other.AddComponent<Camera>().depth = -5;
    EXPECT_EQ(Camera::main(engine), &cam);
}

}  // namespace
}  // namespace sk
