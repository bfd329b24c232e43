// The rig's live camera, its blends on real time and its cuts.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"

namespace sk {
namespace {

// One object carries both the Camera and the CameraRig. A stands at the origin with priority 10
// and a field of view of 40, B at x = 10 with priority 5 and 60. A therefore starts live, and half
// way through a blend to B the values are x = 5 and 50.
class CameraRigTest : public ::testing::Test {
protected:
    VirtualCamera& Add(const char* name, glm::vec3 pos, int priority, float fov) {
        GameObject& g = engine.CreateObject(name);
        g.transform().localPosition = pos;
        auto& v = g.AddComponent<VirtualCamera>();
        v.priority = priority;
        v.fieldOfView = fov;
        return v;
    }
    void SetUp() override {
        GameObject& cam = engine.CreateObject("Camera");
        camera = &cam.AddComponent<Camera>();
        rig = &cam.AddComponent<CameraRig>();
        rig->defaultBlendTime = 2.0f;
        a = &Add("A", {0, 0, 0}, 10, 40.0f);
        b = &Add("B", {10, 0, 0}, 5, 60.0f);
    }
    glm::vec3 pos() const { return camera->transform().position(); }
    void Run(float seconds) {
        // Rounding rather than truncating keeps a product such as 1.1 * 60 from losing a frame
        // when it lands just under 66.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60.0f)); i < n; ++i)
            engine.Step(1.0f / 60.0f);
    }
    Engine engine;
    Camera* camera = nullptr;
    CameraRig* rig = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
};

TEST_F(CameraRigTest, FirstLiveCameraIsACutThenAPriorityChangeBlendsOnRealTime) {
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(rig->activeVirtualCamera(), a);
    EXPECT_FALSE(rig->isBlending());
    EXPECT_EQ(pos(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

    b->priority = 20;
    engine.time.timeScale = 0.0f;  // a paused game must not stall the camera
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(rig->activeVirtualCamera(), b);
    EXPECT_TRUE(rig->isBlending());
    // The frame that starts the blend must not count towards it. Sixty frames of 120 give x = 5,
    // while 61 would give about 5.125, outside the tolerance.
    Run(1.0f);  // half way: the smooth step is at its middle
    EXPECT_NEAR(pos().x, 5.0f, 0.05f);
    EXPECT_NEAR(camera->fieldOfView, 50.0f, 0.1f);
    // This makes 2.1 s against a 2 s blend, so the exact comparisons below check that the end
    // lands on B itself and not near it.
    Run(1.1f);
    EXPECT_FALSE(rig->isBlending());
    EXPECT_EQ(pos(), glm::vec3(10, 0, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
}

TEST_F(CameraRigTest, ZeroBlendTimeCutsAndSwitchingOffTheLiveCameraFallsBack) {
    engine.Step(1.0f / 60.0f);
    rig->defaultBlendTime = 0.0f;
    b->priority = 20;
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(rig->isBlending());
    EXPECT_EQ(pos(), glm::vec3(10, 0, 0));

    // B keeps its higher priority of 20, so A can only win because B is inactive. The blend time
    // is still zero, which makes the way back a cut too.
    b->gameObject().SetActive(false);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(rig->activeVirtualCamera(), a);
    EXPECT_EQ(pos(), glm::vec3(0.0f));
}

TEST_F(CameraRigTest, ATieGoesToTheCameraSwitchedOnLast) {
    // SetUp added B after A, so at equal priority B counts as the later one.
    b->priority = 10;
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(rig->activeVirtualCamera(), b);
    // Off and on again makes A the newest without touching either priority.
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(rig->activeVirtualCamera(), a);
}

TEST_F(CameraRigTest, AMidBlendSwitchStartsFromWhereTheCameraIs) {
    engine.Step(1.0f / 60.0f);
    b->priority = 20;
    Run(1.0f);
    glm::vec3 mid = pos();
    b->priority = 1;  // back to A, from the middle
    engine.Step(1.0f / 60.0f);
    // A blend that started from B's own place would jump to about x = 10 here.
    EXPECT_NEAR(pos().x, mid.x, 0.05f);
    Run(2.1f);
    EXPECT_EQ(pos(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace sk
