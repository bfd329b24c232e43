// The demo scene runs headless like the game: its ball bounces, its lines are batched,
// its camera rig picks the wide shot, and its button clicks.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/CameraRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/RectTransform.h"
#include "game/demo/DemoScene.h"

namespace sk {
namespace {

TEST(DemoSceneTest, RunsHeadlessAndItsButtonClicks) {
    Engine engine;
    RegisterDemoScene(engine);
    engine.LoadScene(kDemoScene);
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);

    EXPECT_EQ(engine.Find("Demo/Lines"), nullptr);
    GameObject* lines = engine.Find("Demo/grouped_mesh_1");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->GetComponent<MeshRenderer>()->sharedMaterial()->name, "CourtLine");
    auto* rig = engine.Find("Demo/MainCamera")->GetComponent<CameraRig>();
    ASSERT_NE(rig->activeVirtualCamera(), nullptr);
    EXPECT_EQ(rig->activeVirtualCamera()->gameObject().name, "vcBaseline");
    EXPECT_GE(engine.store().GetInt("demo.bounces"), 1);

    GameObject* button = engine.Find("Demo/UI/ClickButton");
    ASSERT_NE(button, nullptr);
    // Fed from the input stage of the frame, as a backend does.
    glm::vec2 at = button->GetComponent<RectTransform>()->ScreenRect().center();
    int frame = 0;
    engine.AddInputHook([&](Engine& e) {
        if (frame == 0) e.input.PointerDown(at);
        if (frame == 1) e.input.PointerUp(at);
        ++frame;
    });
    engine.Step(1.0f / 60.0f);
    engine.Step(1.0f / 60.0f);
    ASSERT_FALSE(engine.audio.played().empty());
    EXPECT_EQ(engine.audio.played().back(), "sounds/click");
}

}  // namespace
}  // namespace sk
