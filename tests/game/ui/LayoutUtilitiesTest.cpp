// Layout fixers and small motion behaviours.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CriticalAspectRatioScaler.h"
#include "game/ui/DestroyOnAwake.h"
#include "game/ui/DisableLG.h"
#include "game/ui/DynamicSizeButton.h"
#include "game/ui/Ext.h"
#include "game/ui/FreezeRotation.h"
#include "game/ui/MyStopwatch.h"
#include "game/ui/PingPongScaler.h"
#include "game/ui/PlayAnimOnEnable.h"
#include "game/ui/RadialLayout.h"
#include "game/ui/SetWidthOfObject.h"

namespace sk {
namespace {

// Exercises layout fixers, small motion behaviours, screen-to-world helpers and animation replay,
// with a separate engine for each test and, in the aspect ratio test, for each screen size. Some
// components act as soon as they are added or shown and are checked without a step; others need
// frames, which this helper runs at a sixtieth of a second. Expected sizes and angles follow from
// the inputs set up in each test.
void Frames(Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.Step(1 / 60.f);
}

TEST(CriticalAspectRatioScalerTest, ShrinksOnlyNarrowScreensAboutTheCentre) {
    struct Case {
        int w, h;
        float scale;
    };
    // The aspect ratios are 1.333, 1.778 and 1.4. The first shrinks to 1.333 / 1.778 = 0.75, yet
    // 1.4 keeps full size, so scaling sets in below a cut-off between 1.333 and 1.4 instead of
    // growing gradually from 16:9.
    for (Case c : {Case{1024, 768, 0.75f}, Case{1920, 1080, 1.0f}, Case{1400, 1000, 1.0f}}) {
        SCOPED_TRACE(c.w);
        EngineConfig config;
        config.screenWidth = c.w;
        config.screenHeight = c.h;
        Engine engine(std::move(config));
        GameObject& g = engine.CreateObject("cupButtons");
        auto& rt = g.AddComponent<RectTransform>();
        rt.SetSize(1000.0f, 800.0f);
        // A corner pivot makes the centre check meaningful: scaling 1000 x 800 by 0.75 about the
        // top left corner would move the centre 125 units left and 100 up.
        rt.pivot = {0.0f, 1.0f};
        Rect before = rt.CanvasRect();
        auto& scaler = g.AddComponent<CriticalAspectRatioScaler>();
        // No frame has run, so the component must resize itself while it is being added.
        EXPECT_FLOAT_EQ(g.transform().localScale.x, c.scale);
        EXPECT_FLOAT_EQ(g.transform().localScale.y, c.scale);
        EXPECT_EQ(rt.pivot, glm::vec2(0.0f, 1.0f));  // pivot restored
        Rect after = rt.CanvasRect();
        EXPECT_NEAR(after.center().x, before.center().x, 1e-3);
        EXPECT_NEAR(after.center().y, before.center().y, 1e-3);
        EXPECT_NEAR(after.width, before.width * c.scale, 1e-3);
        scaler.Resize();  // asked again: same result, no drift
        EXPECT_FLOAT_EQ(g.transform().localScale.x, c.scale);
        EXPECT_NEAR(rt.CanvasRect().center().x, before.center().x, 1e-3);
    }
}

TEST(RadialLayoutTest, SixteenSegments) {
    Engine engine;
    GameObject& wheel = engine.CreateObject("wheel");
    for (int k = 0; k < 16; ++k) engine.CreateObject("segment", &wheel);
    wheel.AddComponent<RadialLayout>().Order();
    EXPECT_NEAR(wheel.GetChild(0)->transform().localEulerAngles().z, 0.0f, 1e-3);
    // 360 / 16 gives 22.5 degrees a segment, so the last one stands at 337.5.
    glm::quat expected = EulerToQuat({0.0f, 0.0f, 15 * 22.5f});
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1. Euler angles could come back as -22.5 instead of 337.5.
    EXPECT_NEAR(std::abs(glm::dot(wheel.GetChild(15)->transform().localRotation, expected)), 1.0f,
                1e-5);
}

TEST(DynamicSizeButtonTest, WidthFollowsItsLabel) {
    Engine engine;
    GameObject& g = engine.CreateObject("button");
    g.AddComponent<RectTransform>().SetSize(10.0f, 90.0f);
    GameObject& caption = engine.CreateObject("caption", &g);
    Label& label = caption.AddComponent<Label>();
    label.fontSize = 40.0f;
    label.SetText("<b>TEN</b> CHARS!");  // 10 characters of 40 units: 200 units wide
    // The tags don't count: only "TEN CHARS!" is measured, at half the font size per character.
    EXPECT_FLOAT_EQ(DynamicSizeButton::TextWidth(label), 200.0f);
    g.AddComponent<DynamicSizeButton>();
    Frames(engine, 1);
    // The button adds 100 units to the text width: 200 + 100 here, and 16 * 20 + 100 = 420 for the
    // longer text below.
    EXPECT_FLOAT_EQ(g.GetComponent<RectTransform>()->rect().width, 300.0f);
    EXPECT_FLOAT_EQ(g.GetComponent<RectTransform>()->rect().height, 90.0f);
    // A new text is picked up on the next frame number divisible by 30.
    label.SetText("LONGER TEXT HERE");  // 16 characters
    while (engine.time.frameCount % 30 != 29) Frames(engine, 1);
    // The frame number is now one short of a multiple of 30, so the old width must still stand;
    // the next step triggers the update.
    EXPECT_FLOAT_EQ(g.GetComponent<RectTransform>()->rect().width, 300.0f);
    Frames(engine, 1);
    EXPECT_FLOAT_EQ(g.GetComponent<RectTransform>()->rect().width, 420.0f);
}

TEST(SetWidthOfObjectTest, ShareOfTheReferenceWidthWhenShown) {
    Engine engine;
    GameObject& ref = engine.CreateObject("ref");
    ref.AddComponent<RectTransform>().SetSize(600.0f, 50.0f);
    GameObject& g = engine.CreateObject("bar");
    // The object is switched off while rt and divident are filled in, because the width is
    // computed at the moment it is shown.
    g.SetActive(false);
    auto& rt = g.AddComponent<RectTransform>();
    rt.SetSize(10.0f, 30.0f);
    auto& s = g.AddComponent<SetWidthOfObject>();
    s.rt = ref.GetComponent<RectTransform>();
    s.divident = 3.0f;
    g.SetActive(true);
    // A third of 600 is 200, and the component makes the bar 5.5 units wider than that share.
    EXPECT_FLOAT_EQ(rt.rect().width, 205.5f);
    EXPECT_FLOAT_EQ(rt.rect().height, 30.0f);
}

TEST(SmallBehavioursTest, PingPongFreezeDisableLayoutDestroyAndStopwatch) {
    EXPECT_FLOAT_EQ(PingPongScaler::PingPong(0.0f, 0.1f), 0.0f);
    EXPECT_FLOAT_EQ(PingPongScaler::PingPong(0.1f, 0.1f), 0.1f);
    // The value rises to the length and falls back: 0.15 is 0.05 past the peak of 0.1, leaving
    // 0.05, and 0.2 completes the cycle at 0.
    EXPECT_NEAR(PingPongScaler::PingPong(0.15f, 0.1f), 0.05f, 1e-6);
    EXPECT_NEAR(PingPongScaler::PingPong(0.2f, 0.1f), 0.0f, 1e-6);

    Engine engine;
    GameObject& pulse = engine.CreateObject("pulse");
    pulse.AddComponent<PingPongScaler>();
    Frames(engine, 120);
    float s = pulse.transform().localScale.x;
    // The small margin absorbs float rounding at the ends of the 0.95 to 1.05 range.
    EXPECT_GE(s, 0.95f - 1e-4f);
    EXPECT_LE(s, 1.05f + 1e-4f);

    GameObject& spinner = engine.CreateObject("spinner");
    GameObject& upright = engine.CreateObject("upright", &spinner);
    upright.AddComponent<FreezeRotation>().rot = 10.0f;
    spinner.transform().SetLocalEulerAngles({0.0f, 0.0f, 77.0f});
    Frames(engine, 1);
    glm::quat expected = EulerToQuat({0.0f, 0.0f, 10.0f});
    // World rotation is compared, not local: the child must stay at 10 degrees although its parent
    // turned by 77.
    EXPECT_NEAR(std::abs(glm::dot(upright.transform().rotation(), expected)), 1.0f, 1e-5);

    GameObject& list = engine.CreateObject("list");
    list.AddComponent<VerticalLayoutGroup>();
    list.AddComponent<ContentSizeFitter>();
    list.AddComponent<DisableLG>();
    Frames(engine, 3);
    EXPECT_NE(list.GetComponent<LayoutGroup>(), nullptr);
    // After 9 frames in all, the layout components are gone and DisableLG has removed itself too,
    // while after 3 the group was still there to arrange its children.
    Frames(engine, 6);
    EXPECT_EQ(list.GetComponent<LayoutGroup>(), nullptr);
    EXPECT_EQ(list.GetComponent<ContentSizeFitter>(), nullptr);
    EXPECT_EQ(list.GetComponent<DisableLG>(), nullptr);

    engine.CreateObject("editorOnly").AddComponent<DestroyOnAwake>();
    Frames(engine, 1);
    EXPECT_EQ(engine.Find("editorOnly"), nullptr);

    Log::ClearRecent();
    MyStopwatch::Start();
    MyStopwatch::Stop("load");
    // Only the fixed start of the message is matched, because the measured time differs between
    // runs.
    EXPECT_TRUE(Log::Contains("*************[load] took :    "));
}

TEST(ExtTest, ScreenEdgesInTheWorldOfTheMainCamera) {
    Engine engine;                               // 1920 x 1080
    EXPECT_EQ(Ext::ScreenToWorldX(0.0f), 0.0f);  // no camera yet
    GameObject& g = engine.CreateObject("camera");
    // The tag and the Camera component are both in place before Init looks for the main camera.
    g.tag = "MainCamera";
    g.transform().localPosition = {2.0f, 1.0f, -10.0f};
    Camera& cam = g.AddComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 5.0f;
    Ext::Init();
    EXPECT_EQ(Ext::cam(), &cam);
    EXPECT_NEAR(Ext::ScreenToWorldX(960.0f), 2.0f, 1e-3);
    // orthographicSize is half the visible height, so half the width is 5 * 1920 / 1080 = 8.89
    // units from the camera's x of 2.
    EXPECT_NEAR(std::abs(Ext::ScreenToWorldX(1920.0f) - 2.0f), 5.0f * 1920.0f / 1080.0f, 1e-3);
    EXPECT_NEAR(Ext::ScreenToWorldY(540.0f), 1.0f, 1e-3);
    // The top edge lies half a height above the camera: 1 + 5 = 6.
    EXPECT_NEAR(Ext::ScreenToWorldY(1080.0f), 6.0f, 1e-3);
}

TEST(PlayAnimOnEnableTest, EachShowingReplaysTheDefaultState) {
    Engine engine;
    auto controller = AnimatorController::Parse(R"(<controller name="pop">
      <layer name="Base" default="Pop">
        <state name="Pop" clip="pop" length="0.5"/>
        <state name="Other" clip="other" length="1" loop="true"/>
      </layer></controller>)",
                                                "test");
    // A failed parse ends the test here, before the controller is handed to the Animator.
    ASSERT_TRUE(controller);
    GameObject& g = engine.CreateObject("badge");
    g.AddComponent<PlayAnimOnEnable>();
    Animator& a = g.AddComponent<Animator>();
    a.SetController(controller);
    // Playing the state that is not the default makes the return to Pop below proof of a replay.
    a.Play("Other");
    for (int i = 0; i < 20; ++i) engine.Step(1 / 60.f);
    g.SetActive(false);
    g.SetActive(true);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Pop"));
    // No frame runs after the object is shown again, so the replayed state must sit exactly at its
    // start.
    EXPECT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.0f);
}

}  // namespace
}  // namespace sk
